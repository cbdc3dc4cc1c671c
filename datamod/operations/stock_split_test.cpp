/*
 * Checks the stock split at three levels: the arithmetic of a single day, the typed dialogue on
 * its screen, and the rewrite of a whole file cut short at one disk change after another. The
 * arithmetic runs over a table of days passed straight to splitRecord. The screen tests make a
 * small price file, feed keystrokes through start, call runStockSplit and then look at the
 * captured screen rows or the file. The last test goes past the screen to rewriteForSplit and
 * compares whole files byte for byte. In the screen tests the price file must be ready before the
 * run, because the ticker step opens it.
 */
#include "datamod/operations/stock_split.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/store/binary_fields.h"
#include "common/store/block_io.h"
#include "common/store/market_date.h"
#include "common/store/price_file.h"
#include "datamod/operations/split_rewrite.h"
#include "datamod/testing/operation_test_fixture.h"
#include "platform/testing/child_process.h"
#include "platform/testing/table_cases.h"

namespace datamod {
namespace {

using platform::testing::forEachCase;

struct SplitCase {
    store::DailyRecord before;
    float factor;
    store::DailyRecord after;
};

TEST(SplitRecord, DividesPricesAndMultipliesTheVolumeInSinglePrecision) {
    // 1001 × 1.5 is 1501.5 and is cut to 1501, not rounded up. 8,388,610 × 2 is 16,777,220, just
    // past the limit of 16,777,215, so the limit is stored. The last product, about 1.7 million
    // million, is also beyond a 32-bit integer, which shows that the limit must be applied before
    // the conversion.
    const SplitCase cases[] = {
        {{50.5f, 49.75f, 50.0f, 1200}, 2.0f, {25.25f, 24.875f, 25.0f, 2400}},
        {{10.0f, 10.0f, 10.0f, 1000}, 3.0f, {10.0f / 3.0f, 10.0f / 3.0f, 10.0f / 3.0f, 3000}},
        {{10.5f, 9.0f, 6.0f, 1001}, 1.5f, {7.0f, 6.0f, 4.0f, 1501}},
        // In single precision 1000 × 0.7 is 700; the product in double falls just short.
        {{7.0f, 7.0f, 7.0f, 1000}, 0.7f, {10.0f, 10.0f, 10.0f, 700}},
        {{20.0f, 20.0f, 20.0f, 8'388'610}, 2.0f, {10.0f, 10.0f, 10.0f, 16'777'215}},
        {{20.0f, 20.0f, 20.0f, 16'777'215},
         99999.0f,
         {20.0f / 99999.0f, 20.0f / 99999.0f, 20.0f / 99999.0f, 16'777'215}},
    };
    forEachCase(cases, [](const SplitCase& c) {
        store::DailyRecord got = splitRecord(c.before, c.factor);
        SCOPED_TRACE(::testing::Message()
                     << "factor " << c.factor << " volume " << c.before.volume);
        // Prices are compared within a few units of the last place, since quotients such as 10 / 3
        // are not exact in binary. The volume is a whole number once cut and limited, so it has to
        // match exactly.
        EXPECT_FLOAT_EQ(got.high, c.after.high);
        EXPECT_FLOAT_EQ(got.low, c.after.low);
        EXPECT_FLOAT_EQ(got.close, c.after.close);
        EXPECT_EQ(got.volume, c.after.volume);
    });
}

class StockSplitScreen : public testing::OperationTest {};

TEST_F(StockSplitScreen, ShowsWorkingAndTheDateBeingProcessedWhileItAdjusts) {
    const store::MarketDate first = store::marketDateOf(1990, 1, 1);
    int handle = store::createPriceFile("", "SPLT", "SPLIT TEST", first, "", "", "", "");
    ASSERT_GT(handle, 0);
    // Ten calendar days, Monday 1 January to Wednesday 10 January 1990, hold the same values, so a
    // day that was adjusted stands out from one that was not.
    for (int day = 0; day < 10; ++day)
        store::writeDailyRecord(handle, first, static_cast<store::MarketDate>(first + day),
                                {12.0f, 10.0f, 11.0f, 100});
    store::closePriceFile(handle);
    // The header's last date is the first date: make room for an effective date after it.
    {
        store::PriceFileHeader header;
        handle = store::openPriceFile("", "SPLT", header);
        std::array<std::uint8_t, store::kBlockSize> block{};
        ASSERT_EQ(store::readBlock(handle, 1, block), 512);
        // first + 11 is 12 January. Without it acceptDate would find 8 January later than the
        // file's last date and refuse it, and the keys that follow would land in the wrong field.
        store::writeSigned16(block, 49, static_cast<store::MarketDate>(first + 11));
        ASSERT_EQ(store::writeBlock(handle, 1, block), 512);
        store::closePriceFile(handle);
    }

    // No Enter follows the six digits of the date: 010890 fills that field and the 2 after it is
    // already the factor. Y starts the adjustment, the form returns to the ticker step, and Esc
    // ends it there.
    start("SPLT<Enter>0108902<Enter>Y<Esc>");
    runStockSplit(d);

    // The editors poll too (their flush); the adjustment's first poll shows its first day.
    auto working = std::find_if(notes.polled.begin(), notes.polled.end(), [](const auto& row) {
        return row.find("Working...") != std::string::npos;
    });
    ASSERT_NE(working, notes.polled.end());
    // The word starts at column 10 and the date at column 26, so ten characters, six blanks and an
    // eight-character date make the 24 compared.
    EXPECT_EQ(working->substr(10, 24), "Working...      01/01/90");
    EXPECT_EQ(notes.readsPastEnd, 0);

    store::PriceFileHeader header;
    handle = store::openPriceFile("", "SPLT", header);
    store::PriceFileCaches caches;
    // Friday 5 January and Monday 8 January lie on either side of the limit. Friday is adjusted,
    // 11 / 2 = 5.5 and 100 × 2 = 200, while Monday must keep 11 and 100.
    store::DailyRecord friday = store::readDailyRecord(caches, true, handle, first, first + 4);
    store::DailyRecord monday = store::readDailyRecord(caches, true, handle, first, first + 7);
    store::closePriceFile(handle);
    EXPECT_FLOAT_EQ(friday.close, 5.5f);
    EXPECT_EQ(friday.volume, 200);
    EXPECT_FLOAT_EQ(monday.close, 11.0f);  // the effective date itself stays
    EXPECT_EQ(monday.volume, 100);
}

// A reverse split (a factor below 1) can make whole dollars beyond their 16-bit field: every
// day is checked before any changes, and the first one that would not fit is named.
TEST_F(StockSplitScreen, APriceBeyondItsFieldRefusesTheSplitBeforeAnyChange) {
    const store::MarketDate first = store::marketDateOf(1990, 1, 1);
    int handle = store::createPriceFile("", "RVRS", "REVERSE SPLIT", first, "", "", "", "");
    ASSERT_GT(handle, 0);
    for (int day = 0; day < 10; ++day)
        store::writeDailyRecord(handle, first, static_cast<store::MarketDate>(first + day),
                                {day == 3 ? 400.0f : 12.0f, 10.0f, 11.0f, 100});
    store::closePriceFile(handle);
    std::vector<std::uint8_t> before = platform::testing::readBytes("RVRS.DAT");
    // The later last date goes into the bytes in memory, which are then written back, so the
    // vector equals the file the split starts from and can be compared whole afterwards.
    store::writeSigned16(before, 49, static_cast<store::MarketDate>(first + 11));
    platform::testing::writeBytes("RVRS.DAT", before);

    // 400 / 0.01 is 40000 dollars; 12 / 0.01 is 1200 and fits.
    start("RVRS<Enter>0108900.01<Enter>Y<Enter><Esc>", 23);
    // The Enter after Y answers the refusal notice; the Esc then leaves the form at its ticker
    // step.
    runStockSplit(d);
    EXPECT_EQ(notes.readsPastEnd, 0);
    EXPECT_EQ(platform::testing::readBytes("RVRS.DAT"), before);
    const auto notice = std::find_if(
        notes.askedNoted.begin(), notes.askedNoted.end(),
        [](const std::string& row) { return row.find("Not split") != std::string::npos; });
    ASSERT_NE(notice, notes.askedNoted.end());
    // Offset 3 is 4 January, after three days that fit. Of that day's prices the high alone fails:
    // the low becomes 1000 and the close 1100.
    EXPECT_NE(notice->find("Not split: the high of 01/04/90 would be 40000,"), std::string::npos)
        << *notice;
}

// The maintenance program changes nothing in a folder it may not write.
TEST_F(StockSplitScreen, AReadOnlyFolderIsRefusedWithANotice) {
    const int handle = store::createPriceFile("", "SPLT", "SPLIT TEST", 3654, "", "", "", "");
    ASSERT_GT(handle, 0);
    store::closePriceFile(handle);
    platform::testing::ReadOnlyFolder readOnly(dir.path());
    // A privileged user can write in spite of the folder's permissions, so the screen runs in a
    // child process without privilege. The keys are set up and the notices read inside the child.
    const int status = platform::testing::inChildWithoutPrivilege([&] {
        start("<Enter><Esc>", 23);
        runStockSplit(d);
        EXPECT_NE(std::find_if(notes.askedNoted.begin(), notes.askedNoted.end(),
                               [](const std::string& row) {
                                   return row.find("is read-only: nothing can be changed") !=
                                          std::string::npos;
                               }),
                  notes.askedNoted.end());
        return 0;
    });
    if (status == platform::testing::kNoUnprivilegedUser)
        GTEST_SKIP() << "no user without privilege";
    EXPECT_EQ(status, 0);
}

// Sixteen years of history split 2 for 1 at its end: killed at every change the rewrite makes,
// the file is either as it was or wholly split, never half, so the split run again applies the
// factor once.
TEST(StockSplitKilled, EachDayIsOldOrNewAndARerunSplitsOnce) {
    platform::testing::ScratchDir dir;
    std::filesystem::create_directory("DATA");
    const store::MarketDate first = store::marketDateOf(1980, 1, 2);
    const store::MarketDate last = store::marketDateOf(1995, 12, 29);
    const store::HolidayTable holidays{};
    int handle = store::createPriceFile("DATA\\", "LONG", "LONG HISTORY", first, "", "", "", "");
    ASSERT_GE(handle, 0);
    store::PriceFileCaches caches;
    for (int x = first; x <= last; ++x) {
        const auto day = static_cast<store::MarketDate>(x);
        // Closes run from 20 to 21.875 in steps of an eighth, so neighbouring days differ and
        // their halves are still exact in binary.
        const float close = 20.0f + static_cast<float>(x % 16) * 0.125f;
        if (store::isTradingDay(day, holidays))
            store::copyDailyRecord(caches, handle, first, day, {close + 1, close - 1, close, 300});
    }
    ASSERT_EQ(store::copyDailyRecord(caches, handle, 0, 0, {}), 0);
    const std::filesystem::path pristine = dir.path() / "pristine.dat";
    std::filesystem::copy_file("DATA/LONG.DAT", pristine);
    const std::vector<std::uint8_t> old = platform::testing::readBytes(pristine.string());
    // The effective date is the last day of the history, so that day keeps its values and the
    // trading days before it are halved.
    const SplitRequest request{"DATA\\", "LONG", first, last, 2.0f, holidays};
    auto split = [&] {
        SplitProblem problem;
        EXPECT_EQ(rewriteForSplit(request, problem, {}), SplitOutcome::kSplit);
    };
    // Counting carries out the split for real, so the file read right after it is the finished
    // result that the reruns have to reproduce.
    const int changes = platform::testing::countDiskChanges(split);
    const std::vector<std::uint8_t> halved = platform::testing::readBytes("DATA/LONG.DAT");
    // Guards the loop below against passing with hardly any points to stop at.
    ASSERT_GE(changes, 100);
    for (int at = 1; at <= changes; ++at) {
        SCOPED_TRACE("killed at change " + std::to_string(at) + " of " + std::to_string(changes));
        std::filesystem::copy_file(pristine, "DATA/LONG.DAT",
                                   std::filesystem::copy_options::overwrite_existing);
        EXPECT_EQ(platform::testing::killedAtChange(at, split), platform::testing::kKilled);
        EXPECT_EQ(platform::testing::readBytes("DATA/LONG.DAT"), old);
        split();
        // A close of 20 must end as 10. A factor applied twice would give 5 and differ from the
        // expected bytes.
        EXPECT_EQ(platform::testing::readBytes("DATA/LONG.DAT"), halved);
        EXPECT_FALSE(std::filesystem::exists("DATA/WORKFILE.TMP"));
        if (::testing::Test::HasFailure()) break;  // one point's story is enough
    }
}

}  // namespace
}  // namespace datamod
