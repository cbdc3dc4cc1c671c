// The daily price entry where its screen and its file could part: a write the price file
// refuses, a field left by a move, the next day offered but not used.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/store/market_date.h"
#include "common/store/price_file.h"
#include "datamod/datamod.h"
#include "datamod/screen_support.h"
#include "datamod/testing/operation_test_fixture.h"
#include "platform/testing/child_process.h"
#include "platform/testing/table_cases.h"

namespace datamod {
namespace {

using platform::testing::forEachCase;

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

// Whether any of `rows` holds `text`.
bool anyRowHas(const std::vector<std::string>& rows, std::string_view text) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

// A refused write is said on the prompt line and the value typed stays in its field, so that
// it can be accepted again.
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

// A move leaves its field unsaved, so the field shows again what the day holds: the date the
// volume goes to, the high that stays stored.
TEST_F(PriceEntryScreen, AFieldLeftByAMoveShowsWhatTheDayHolds) {
    struct MoveCase {
        const char* keys;
        int row;             // the row looked at
        const char* prompt;  // when the last edit with this prompt asks for its first key
        const char* shown;   // what stands at column 27 then
        int day;             // a day of January 1990 and what its record holds afterwards
        store::DailyRecord stored;
    };
    const MoveCase cases[] = {
        // After 01/02/90 the date offered is 01/03/90; 01/05 is typed over it, then PgDn.
        {"MOVE<Enter>010290<PgDn>1<Enter>0105<PgDn>999<Enter><Esc><Esc>",
         7,
         "Enter volume in hundreds.",
         "01/03/90",
         3,
         {12.5f, 12.0f, 12.25f, 999}},
        {"MOVE<Enter>01029060<Down>5<Enter><Esc><Esc><Esc>",
         8,
         "Enter the day's Low Price.",
         "12 1/2    ",
         2,
         {12.5f, 5.0f, 12.25f, 100}},
    };
    const store::MarketDate first = store::marketDateOf(1990, 1, 1);
    forEachCase(cases, &MoveCase::keys, [&](const MoveCase& c) {
        std::filesystem::remove("MOVE.DAT");  // each row starts from a new file
        int handle = store::createPriceFile("", "MOVE", "MOVES", first, "", "", "", "");
        ASSERT_GT(handle, 0);
        for (int day = 1; day <= 4; ++day)
            store::writeDailyRecord(handle, first, static_cast<store::MarketDate>(first + day),
                                    {12.5f, 12.0f, 12.25f, 100});
        store::closePriceFile(handle);
        store.lastMarketDate = store::marketDateOf(1990, 1, 31);
        notes = {};
        start(c.keys, c.row);
        runDailyPriceEntry(d);
        EXPECT_EQ(notes.readsPastEnd, 0);

        std::size_t at = notes.asked.size();
        for (std::size_t i = 0; i < notes.asked.size(); ++i)
            if (notes.asked[i].find(c.prompt) != std::string::npos &&
                (i == 0 || notes.asked[i - 1].find(c.prompt) == std::string::npos))
                at = i;
        ASSERT_LT(at, notes.askedNoted.size());
        EXPECT_EQ(notes.askedNoted[at].substr(27, std::string_view(c.shown).size()), c.shown);

        store::PriceFileHeader header;
        handle = store::openPriceFile("", "MOVE", header);
        store::PriceFileCaches caches;
        store::DailyRecord got = store::readDailyRecord(caches, true, handle, first,
                                                        store::marketDateOf(1990, 1, c.day));
        store::closePriceFile(handle);
        EXPECT_FLOAT_EQ(got.high, c.stored.high);
        EXPECT_FLOAT_EQ(got.low, c.stored.low);
        EXPECT_FLOAT_EQ(got.close, c.stored.close);
        EXPECT_EQ(got.volume, c.stored.volume);
    });
}

// The date moves on past the file's last slot after the volume; leaving the security then
// reads nothing, so the file does not grow.
TEST_F(PriceEntryScreen, TheNextDayOfferedIsNotReadUntilItIsUsed) {
    const store::MarketDate first = store::marketDateOf(1990, 1, 1);
    int handle = store::createPriceFile("", "GROW", "GROWTH", first, "", "", "", "");
    ASSERT_GT(handle, 0);
    store::closePriceFile(handle);
    store.lastMarketDate = store::marketDateOf(1990, 7, 20);

    // 07/09/90 is the last slot of the new file's four record blocks; 07/10/90 follows it.
    start("GROW<Enter>070990<PgDn>5<Enter><Esc><Esc>");
    runDailyPriceEntry(d);
    EXPECT_EQ(notes.readsPastEnd, 0);
    EXPECT_EQ(std::filesystem::file_size("GROW.DAT"),
              std::uintmax_t{store::kNewPriceFileBlocks * store::kBlockSize});
}

// Looking at days past the end of the file reads them as empty and never grows it.
TEST_F(PriceEntryScreen, ADayPastTheEndReadsEmptyAndTheFileStays) {
    const int handle = store::createPriceFile("", "LOOK", "LOOKER", 3654, "", "", "", "");
    ASSERT_GT(handle, 0);
    store::closePriceFile(handle);
    const std::vector<std::uint8_t> before = platform::testing::readBytes("LOOK.DAT");
    store.lastMarketDate = store::marketDateOf(1991, 7, 20);
    start("LOOK<Enter>070191<Esc><Esc><Esc>", 8);
    runDailyPriceEntry(d);
    EXPECT_EQ(notes.readsPastEnd, 0);
    EXPECT_EQ(platform::testing::readBytes("LOOK.DAT"), before);
}

// TEMP.DAT holding a history its own file lacks is named at the start, and that security is
// not opened: days typed into its partial file would be lost on the recovery. Others are.
TEST_F(PriceEntryScreen, ASecurityWhoseHistoryIsInTheScratchFileIsNotOpened) {
    const store::MarketDate first = store::marketDateOf(1990, 1, 1);
    for (const char* ticker : {"ACME", "BOLT"}) {
        const int handle = store::createPriceFile("", ticker, ticker, first, "", "", "", "");
        ASSERT_GT(handle, 0);
        EXPECT_EQ(store::writeDailyRecord(handle, first, first, {12, 10, 11, 100}), 512);
        store::closePriceFile(handle);
    }
    std::filesystem::rename("ACME.DAT", "TEMP.DAT");
    const int partial = store::createPriceFile("", "ACME", "ACME", first + 7, "", "", "", "");
    store::closePriceFile(partial);
    const std::vector<std::uint8_t> acme = platform::testing::readBytes("ACME.DAT");
    store.lastMarketDate = store::marketDateOf(1990, 1, 31);
    start("<Enter>ACME<Enter><Enter>BOLT<Enter>010290<Esc><Esc><Esc>", 23);
    runDailyPriceEntry(d);
    EXPECT_EQ(notes.readsPastEnd, 0);
    const auto told =
        std::count_if(notes.askedNoted.begin(), notes.askedNoted.end(), [](const std::string& row) {
            return row.find("TEMP.DAT holds prices of ACME") != std::string::npos;
        });
    EXPECT_EQ(told, 2);
    EXPECT_EQ(platform::testing::readBytes("ACME.DAT"), acme);
    EXPECT_NE(cells(4, 27, 4), "ACME");
    EXPECT_TRUE(anyRowHas(notes.asked, "Enter the day's High Price."));  // BOLT was opened
}

// The suite's own files open as no price file: the list is never shown or written as days.
TEST_F(PriceEntryScreen, TheListsOwnFileIsNoTicker) {
    const std::vector<std::uint8_t> list(700, 'L');
    platform::testing::writeBytes("SECLIST.DAT", list);
    store.lastMarketDate = store::marketDateOf(1990, 1, 31);
    start("SECLIST<Enter>010290<Enter>5<Enter><Esc><Esc>", 4);
    runDailyPriceEntry(d);
    EXPECT_EQ(platform::testing::readBytes("SECLIST.DAT"), list);
    for (const std::string& row : notes.askedNoted)
        EXPECT_EQ(row.find("LLLL"), std::string::npos);
}

// A read-only folder can be looked at: the days are shown, and a value typed is refused with a
// line that says the file cannot be written.
TEST_F(PriceEntryScreen, AReadOnlyFolderShowsTheDaysAndSavesNone) {
    const store::MarketDate first = store::marketDateOf(1990, 1, 1);
    const int handle = store::createPriceFile("", "SHOW", "SHOWN ONLY", first, "", "", "", "");
    ASSERT_GT(handle, 0);
    EXPECT_EQ(store::writeDailyRecord(handle, first, first + 1, {12.5f, 10, 11, 100}), 512);
    store::closePriceFile(handle);
    const std::vector<std::uint8_t> before = platform::testing::readBytes("SHOW.DAT");
    store.lastMarketDate = store::marketDateOf(1990, 1, 31);
    platform::testing::ReadOnlyFolder readOnly(dir.path());
    const int status = platform::testing::inChildWithoutPrivilege([&] {
        start("<Enter>SHOW<Enter>010290<Enter>13<Enter>x<Esc><Esc><Esc>", 8);
        runDailyPriceEntry(d);
        EXPECT_EQ(notes.readsPastEnd, 0);
        EXPECT_TRUE(anyRowHas(notes.askedNoted, "12 1/2"));
        EXPECT_TRUE(anyRowHas(notes.asked, kReadOnlyDayText));
        return 0;
    });
    if (status == platform::testing::kNoUnprivilegedUser)
        GTEST_SKIP() << "no user without privilege";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(platform::testing::readBytes("SHOW.DAT"), before);
}

}  // namespace
}  // namespace datamod
