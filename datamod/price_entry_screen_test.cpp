// The daily price entry when the price file refuses a write: the failure is said on the prompt
// line and the value typed stays in its field, so that it can be accepted again.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include "common/store/market_date.h"
#include "common/store/price_file.h"
#include "datamod/datamod.h"
#include "datamod/operation_test_fixture.h"
#include "datamod/screen_support.h"

namespace datamod {
namespace {

// While it lives, no file of the process may grow beyond `bytes`: a full disk, as far as the
// price file can tell.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);  // a write past it fails instead of killing
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*signal_)(int) = SIG_DFL;
};

class PriceEntryScreen : public testing::OperationTest {};

TEST_F(PriceEntryScreen, AFailedWriteIsReportedAndTheTypedPriceKept) {
    const store::MarketDate first = store::marketDateOf(1990, 1, 1);
    int handle = store::createPriceFile("", "FULL", "FULL DISK", first, "", "", "", "");
    ASSERT_GT(handle, 0);
    store::closePriceFile(handle);

    // 07/10/90 lies in block 6, beyond the new file's five blocks.
    store.lastMarketDate = store::marketDateOf(1990, 7, 20);
    start("FULL<Enter>0710905<Enter>x<Esc><Esc><Esc>", 8);
    {
        FileSizeLimit full(store::kNewPriceFileBlocks * store::kBlockSize);
        runDailyPriceEntry(d);
    }

    auto failed = std::find_if(notes.asked.begin(), notes.asked.end(), [](const auto& row) {
        return row.find(kWriteFailedText) != std::string::npos;
    });
    ASSERT_NE(failed, notes.asked.end());
    EXPECT_EQ(notes.readsPastEnd, 0);
    // The key after the message: the high field again, still holding the typed price.
    const auto next = static_cast<std::size_t>(failed - notes.asked.begin()) + 1;
    ASSERT_LT(next, notes.askedNoted.size());
    EXPECT_EQ(notes.askedNoted[next].substr(27, 10), "5         ");
    EXPECT_EQ(notes.asked[next].find("Enter the day's High Price."), 26u);
}

}  // namespace
}  // namespace datamod
