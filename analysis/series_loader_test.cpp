/*
 * Checks how loadSeriesWindow turns one security's price file into the 346 slots of a
 * SeriesWindow. Typically a test writes a file into DATA with writeFile, spoils it where the case
 * needs that, calls load, and then looks at the returned status and at the window `w`, which later
 * loads in the same test reuse. Expected dates are worked out here from plain day numbers,
 * independently of the loader. The later tests turn to what a load must refuse or leave untouched.
 */
#include "analysis/series_loader.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/store/binary_fields.h"
#include "common/store/block_io.h"
#include "common/store/price_file.h"
#include "platform/testing/child_process.h"
#include "platform/testing/scratch_dir.h"

namespace plotmod {
namespace {

using store::MarketDate;

// 3654 is 522 × 7, so a remainder of 0 modulo 7 is a Monday, which weekday() and the offsets in
// the tests build on.
constexpr MarketDate kMonday1990 = 3654;  // Monday 1 January 1990
constexpr float kPaneUnit = 18;

struct Day {
    MarketDate date;
    store::DailyRecord record;
};

// Remainders 0 to 4 are Monday to Friday. In C++ the remainder of a negative number is negative,
// so 7 is added and the remainder taken again: day −1 gives −1, then 6, a Sunday. The tests near
// −32768 need this.
bool weekday(int d) {
    return ((d % 7) + 7) % 7 < 5;
}

// Every weekday from `from` to `to` with a price that moves a little from day to day.
std::vector<Day> tradingDays(int from, int to) {
    std::vector<Day> days;
    for (int d = from; d <= to; ++d) {
        if (!weekday(d)) continue;
        // Closes stay above zero for negative days too: d % 13 is at least −12, which gives 17. A
        // zero close would make the loader skip the day.
        const float close = 20.0f + static_cast<float>(d % 13) * 0.25f;
        days.push_back({static_cast<MarketDate>(d), {close + 1, close - 1, close, 100 + d % 50}});
    }
    return days;
}

// Members are constructed before the constructor body runs, so `dir` exists by the time DATA is
// created relative to the current directory. `caches` and `w` live for one test and are shared by
// its loads.
struct LoaderFixture : ::testing::Test {
    platform::testing::ScratchDir dir;
    store::PriceFileCaches caches;
    store::HolidayTable holidays{};
    SeriesWindow w;
    const std::string data = "DATA\\";

    LoaderFixture() { std::filesystem::create_directory("DATA"); }

    // Creates the file, writes the given records and then sets the last date in the header by
    // hand. Header and records are therefore independent: a test can claim a span of dates that
    // has no records. The ASSERT macros need a void function and leave only this helper, not the
    // calling test.
    void writeFile(const std::string& ticker, MarketDate first, MarketDate last,
                   const std::vector<Day>& days) {
        const int h = store::createPriceFile(data, ticker, "TEST SECURITY", first, "", "", "", "");
        ASSERT_GE(h, 0);
        for (const Day& d : days)
            store::writeDailyRecord(h, first, d.date, d.record);
        // The whole header block is read, changed in one field and written back, so that what
        // createPriceFile put there is kept.
        std::array<std::uint8_t, store::kBlockSize> header{};
        ASSERT_EQ(store::readBlock(h, 1, header), 512);
        store::writeSigned16(header, 49, last);
        ASSERT_EQ(store::writeBlock(h, 1, header), 512);
        store::closePriceFile(h);
    }

    // Overwrites the record of `date` with blanks, as a record typed over with spaces.
    void blankRecord(const std::string& ticker, MarketDate first, MarketDate date) {
        store::PriceFileHeader header;
        const int h = store::openPriceFile(data, ticker, header);
        ASSERT_GE(h, 0);
        const store::PriceSlot at = store::priceSlotOf(first, date);
        std::array<std::uint8_t, store::kBlockSize> block{};
        ASSERT_EQ(store::readBlock(h, at.block, block), 512);
        // Two spaces read as a 16-bit number give 32 × 256 + 32 = 8224, so a blanked record looks
        // like a very high price unless the loader recognises it.
        for (std::size_t i = 0; i < store::kDailyRecordSize; ++i)
            block[at.offset + i] = ' ';
        ASSERT_EQ(store::writeBlock(h, at.block, block), 512);
        store::closePriceFile(h);
    }

    LoadResult load(std::string_view ticker, MarketDate end) {
        return loadSeriesWindow(caches, data, holidays, ticker, end, kPaneUnit, w);
    }
};

TEST(LoadMessages, OneMessagePerFailureInStatusOrder) {
    EXPECT_STREQ(loadMessage(kNotOnFile), "Symbol not on file. Please enter again.");
    EXPECT_STREQ(loadMessage(kNoDataForDate), "No data for this market date.");
    EXPECT_STREQ(loadMessage(kNoDataForSecurity), "No data for this security.");
    EXPECT_STREQ(loadMessage(kLoaded), "");
    EXPECT_STREQ(loadMessage(-4), "");
}

// The file holds more weekdays than the window has slots, so no slot may be empty. It runs on to
// day 700, past the Saturday asked for, so the end date and not the file's end must limit the
// window.
TEST_F(LoaderFixture, FullHistoryFillsConsecutiveTradingDaysFromTheEndDate) {
    const int last = kMonday1990 + 700;
    writeFile("ABC", kMonday1990, static_cast<MarketDate>(last), tradingDays(kMonday1990, last));
    // tradingDays knows no holidays, so the file does hold a record for this day; only the table
    // can make the loader pass over it.
    holidays[0] = static_cast<MarketDate>(kMonday1990 + 646);  // a Wednesday
    const auto saturday = static_cast<MarketDate>(kMonday1990 + 656);

    const LoadResult r = load("abc", saturday);
    ASSERT_EQ(r.status, kLoaded);
    EXPECT_EQ(r.firstDate, kMonday1990);
    // The result keeps the Saturday that was asked for, while the last slot holds the Friday
    // before it.
    EXPECT_EQ(r.lastDate, saturday);
    EXPECT_EQ(r.name, "TEST SECURITY");
    EXPECT_EQ(w.date[kLastSlot], saturday - 1);  // the Friday
    for (int s = kLastSlot; s > 0; --s) {
        const auto i = static_cast<std::size_t>(s);
        // Going back from each slot, the slot before it must hold the nearest earlier weekday that
        // is not the holiday, so a gap or a repeated day fails here.
        int before = w.date[i] - 1;
        while (!weekday(before) || before == holidays[0])
            --before;
        ASSERT_EQ(w.date[i - 1], before) << s;
        ASSERT_GT(w.close[i], 0) << s;
    }
    // The Friday is day 3654 + 655 = 4309. 4309 % 13 is 6, so the close is 21.5 and the high 22.5;
    // 4309 % 50 is 9, so the volume is 109.
    const float close = 20.0f + static_cast<float>((saturday - 1) % 13) * 0.25f;
    EXPECT_EQ(w.close[kLastSlot], close);
    EXPECT_EQ(w.high[kLastSlot], close + 1);
    EXPECT_EQ(w.volume[kLastSlot], 100 + (saturday - 1) % 50);

    // A listed holiday as the end date ends the window on the day before it.
    EXPECT_EQ(load("ABC", holidays[0]).status, kLoaded);
    EXPECT_EQ(w.date[kLastSlot], holidays[0] - 1);
}

// The 20 trading days take slots 326 to 345. The slots before them still carry weekday dates, but
// zero prices and volume, because the security has no earlier history.
TEST_F(LoaderFixture, ShortHistoryLeavesEmptyWeekdaysBeforeIt) {
    const int first = kMonday1990 + 7;
    const int end = first + 27;  // four weeks: 20 trading days
    writeFile("NEW", static_cast<MarketDate>(first), static_cast<MarketDate>(end),
              tradingDays(first, end));
    ASSERT_EQ(load("NEW", static_cast<MarketDate>(end)).status, kLoaded);
    EXPECT_EQ(w.date[kLastSlot - 19], first);
    const std::size_t emptySlot = kLastSlot - 20;
    EXPECT_EQ(w.date[emptySlot], first - 3);  // the Friday before
    EXPECT_EQ(w.close[emptySlot], 0);
    EXPECT_EQ(w.high[emptySlot], 0);
    EXPECT_EQ(w.volume[emptySlot], 0);
    EXPECT_TRUE(w.isEmpty(0));
}

// Two kinds of missing day are told apart. A record with a close of zero gets no slot, so its
// neighbours move together; a record of blanks keeps its date in a slot that counts as empty.
TEST_F(LoaderFixture, ZeroCloseSkipsTheDayAndBlankRecordTakesAnEmptySlot) {
    const int last = kMonday1990 + 598;  // a Thursday
    std::vector<Day> days = tradingDays(kMonday1990, last);
    const int zeroDay = last - 2;  // a weekday never entered
    const int blankDay = last - 7;
    ASSERT_TRUE(weekday(zeroDay) && weekday(blankDay));
    for (Day& d : days) {
        if (d.date == zeroDay) d.record = {5, 4, 0, 10};
    }
    writeFile("GAP", kMonday1990, static_cast<MarketDate>(last), days);
    blankRecord("GAP", kMonday1990, static_cast<MarketDate>(blankDay));

    ASSERT_EQ(load("GAP", static_cast<MarketDate>(last)).status, kLoaded);
    // Zero can stand for "not found" because the blank day lies close to the end: counting back
    // from slot 345 and leaving out the zero day, it falls in slot 341.
    std::size_t blankSlot = 0;
    for (std::size_t s = 0; s < kWindowSlots; ++s) {
        EXPECT_NE(w.date[s], zeroDay);
        if (w.date[s] == blankDay) blankSlot = s;
    }
    ASSERT_NE(blankSlot, 0u);
    EXPECT_TRUE(w.isEmpty(static_cast<int>(blankSlot)));
    EXPECT_EQ(w.high[blankSlot], 0);
    EXPECT_EQ(w.volume[blankSlot], 0);
    EXPECT_LT(w.priceCeiling, 100);  // the blanks' 8224 dollars never reach the scale
}

TEST_F(LoaderFixture, PriceScaleOfTheVisibleDays) {
    const int last = kMonday1990 + 600;
    std::vector<Day> days = tradingDays(kMonday1990, last);
    for (Day& d : days)
        d.record = {15, 12, 13, 200};
    days.back().record = {20, 0, 14, 900};  // a zero low does not lower the floor
    days[days.size() - 2].record = {16, 10, 11, 300};
    // There are 430 weekdays in the file and 346 slots, so this day is outside the window
    // altogether. Its high of 90, low of 1 and volume of 5000 must not show in the scale.
    days.front().record = {90, 1, 50, 5000};  // long before the visible days
    writeFile("SCL", kMonday1990, static_cast<MarketDate>(last), days);

    ASSERT_EQ(load("SCL", static_cast<MarketDate>(last)).status, kLoaded);
    EXPECT_EQ(w.priceFloor, 10.0f);
    EXPECT_EQ(w.priceCeiling, 21.5f);  // 20 + (20 − 10) × 0.1 + 0.5
    // The step is the range from floor to ceiling, 21.5 − 10, divided by the pane unit of 18.
    EXPECT_EQ(w.priceStep, static_cast<float>(11.5 / 18));
    EXPECT_EQ(w.maxVolume, 900);
}

// LATE claims to start at `first` but has records only from 20 days later. A date before the
// file's start and a date within its span but before the first record give the same status.
TEST_F(LoaderFixture, FailuresAndTheirStatuses) {
    const int first = kMonday1990 + 100;
    writeFile("LATE", static_cast<MarketDate>(first), static_cast<MarketDate>(first + 30),
              tradingDays(first + 20, first + 30));
    // The header's first and last dates are equal and there are no records. Asked for a later
    // date, this is reported as a security without data, not as a date without data.
    writeFile("NONE", static_cast<MarketDate>(first), static_cast<MarketDate>(first), {});

    EXPECT_EQ(load("MISSING", 5000).status, kNotOnFile);
    EXPECT_EQ(load("LATE", static_cast<MarketDate>(first - 1)).status, kNoDataForDate);
    EXPECT_EQ(load("LATE", static_cast<MarketDate>(first + 10)).status, kNoDataForDate);
    EXPECT_EQ(load("LATE", static_cast<MarketDate>(first + 30)).status, kLoaded);
    EXPECT_EQ(load("NONE", static_cast<MarketDate>(first + 30)).status, kNoDataForSecurity);
}

TEST_F(LoaderFixture, TypedTickerNeverBecomesAPath) {
    writeFile("ABC", kMonday1990, static_cast<MarketDate>(kMonday1990 + 30),
              tradingDays(kMonday1990, kMonday1990 + 30));
    // The data folder passed below is empty, so typed text joined to it as it stands would name
    // the real DATA\ABC file and load it. The ticker itself has to be refused.
    for (const char* typed : {"DATA\\ABC", "..\\DATA\\ABC", "C:ABC", "", "."}) {
        EXPECT_EQ(loadSeriesWindow(caches, "", holidays, typed, 9000, kPaneUnit, w).status,
                  kNotOnFile)
            << typed;
    }
}

// The header covers the whole 16-bit range of dates. A backward walk that wrapped from −32768 to
// 32767 would still be inside that span and would never end.
TEST_F(LoaderFixture, HeaderSpanningEveryDateWithoutRecordsEnds) {
    writeFile("WIDE", -32768, 32767, {});
    EXPECT_EQ(load("WIDE", 32767).status, kNoDataForDate);
}

// The history has 15 weekdays and only five more lie before it in the calendar, far fewer than the
// 331 slots left to fill.
TEST_F(LoaderFixture, WalkStopsAtTheEarliestMarketDate) {
    const int first = -32760;
    writeFile("OLD", static_cast<MarketDate>(first), static_cast<MarketDate>(first + 20),
              tradingDays(first, first + 20));
    ASSERT_EQ(load("OLD", static_cast<MarketDate>(first + 20)).status, kLoaded);
    EXPECT_GT(w.close[kLastSlot], 0);
    // The date stays at the lowest 16-bit value, although that day is a Sunday, rather than
    // wrapping to a late date.
    EXPECT_EQ(w.date[0], -32768);
    EXPECT_TRUE(w.isEmpty(0));
}

// The chart only reads: a file cut inside a block is shown as far as it goes and never
// changed, even where the window reaches past its end.
TEST_F(LoaderFixture, ALoadNeverWritesNotEvenToAFileCutShort) {
    const int last = kMonday1990 + 400;
    writeFile("CUT", kMonday1990, static_cast<MarketDate>(last), tradingDays(kMonday1990, last));
    std::vector<std::uint8_t> cut = platform::testing::readBytes("DATA/CUT.DAT");
    // The header at the front still claims dates up to `last`, so it promises records that are no
    // longer there.
    cut.resize(cut.size() - 300);  // the last block ends in the middle of a day
    platform::testing::writeBytes("DATA/CUT.DAT", cut);
    ASSERT_EQ(load("CUT", static_cast<MarketDate>(last + 200)).status, kLoaded);
    EXPECT_GT(w.close[kLastSlot], 0);
    EXPECT_EQ(platform::testing::readBytes("DATA/CUT.DAT"), cut);
}

// Tickers of the suite's own files and files that are no price files are not on file; the list
// the ticker names is neither read as prices nor touched.
TEST_F(LoaderFixture, TheSuitesOwnFilesAndDamagedOnesAreNotOnFile) {
    const std::vector<std::uint8_t> list(700, 'L');
    platform::testing::writeBytes("DATA/SECLIST.DAT", list);
    // 2560 bytes are exactly five blocks of 512, so the length alone does not give the file away
    // as damaged.
    std::vector<std::uint8_t> damaged(2560, 0);
    platform::testing::writeBytes("DATA/BAD.DAT", damaged);
    for (const char* ticker : {"SECLIST", "seclist", "TEMP", "BAD"})
        EXPECT_EQ(load(ticker, 5000).status, kNotOnFile) << ticker;
    EXPECT_EQ(platform::testing::readBytes("DATA/SECLIST.DAT"), list);
    EXPECT_EQ(platform::testing::readBytes("DATA/BAD.DAT"), damaged);
}

// An interrupted reduction of an older program left a security's history in TEMP.DAT: the chart
// says where it is rather than show the partial file; a partial copy there is no obstacle.
TEST_F(LoaderFixture, AHistoryLeftInTheScratchFileIsToldOf) {
    const int last = kMonday1990 + 400;
    writeFile("ABC", kMonday1990, static_cast<MarketDate>(last), tradingDays(kMonday1990, last));
    std::filesystem::copy_file("DATA/ABC.DAT", "DATA/TEMP.DAT");
    EXPECT_EQ(load("ABC", static_cast<MarketDate>(last)).status, kLoaded);  // a copy only

    std::filesystem::remove("DATA/ABC.DAT");
    // ABC now has only its last three weeks, while TEMP.DAT still holds the 400 days copied above.
    // The load must report this although ABC.DAT itself can be read.
    writeFile("ABC", static_cast<MarketDate>(last - 20), static_cast<MarketDate>(last),
              tradingDays(last - 20, last));
    const LoadResult r = load("abc", static_cast<MarketDate>(last));
    EXPECT_EQ(r.status, kPricesInScratch);
    EXPECT_EQ(loadMessage(r), "Prices of ABC are in TEMP.DAT: rename it to ABC.DAT.");
    // With no ABC.DAT at all the answer is the same, not kNotOnFile.
    std::filesystem::remove("DATA/ABC.DAT");
    EXPECT_EQ(load("ABC", static_cast<MarketDate>(last)).status, kPricesInScratch);
}

// A suite that may only be read is shown all the same.
TEST_F(LoaderFixture, AReadOnlyFolderIsShown) {
    const int last = kMonday1990 + 400;
    writeFile("ABC", kMonday1990, static_cast<MarketDate>(last), tradingDays(kMonday1990, last));
    // The price file has to be written before the folder becomes read-only.
    platform::testing::ReadOnlyFolder readOnly("DATA");
    // A privileged user can write in spite of the folder's permissions, which would hide a load
    // that needs write access. The load therefore runs in a child process without privilege, and
    // the test is skipped where there is no such user.
    const int status = platform::testing::inChildWithoutPrivilege([&] {
        EXPECT_EQ(load("ABC", static_cast<MarketDate>(last)).status, kLoaded);
        return 0;
    });
    if (status == platform::testing::kNoUnprivilegedUser)
        GTEST_SKIP() << "no user without privilege";
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace plotmod
