/*
 * Checks the date conversions, the trading calendar and the clock stamps against fixed day
 * numbers. Tables of cases cover the edges of the century window and of the 16-bit range, and one
 * loop ties formatDate and parseDate together over each day the window and the type share. The
 * calendar tests pass their own holiday tables, and the stamp tests pass fixed clock readings, so
 * no result depends on the current day.
 */
#include "common/store/market_date.h"

#include <gtest/gtest.h>

#include "platform/testing/table_cases.h"

namespace store {
namespace {

using platform::testing::forEachCase;

// All entries are 0, and weekdayOf skips those.
const HolidayTable kNoHolidays{};

// The expected day is an int, so a value outside 16 bits in the table would show as a mismatch
// instead of being narrowed. An empty text leaves day, month and year 0, which rolls back from
// January 2000 to 30 November 1999, day 7274.
TEST(ParseDate, TextsAndTheCenturyWindow) {
    struct Case {
        const char* text;
        int date;
    } cases[] = {
        {"12/31/79", 0},      {"01/01/80", 1},      {"06/15/90", 3819},  {"12/31/99", 7305},
        {"01/01/00", 7306},   {"01/01/100", 7306},  {"6/15/90", 3819},   {"06-15-90", 3819},
        {"06 15 90", 3819},   {"06/15/1990", 3819}, {"06/15", 7472},     {"02/30/90", 3714},
        {"02/29/00", 7365},   {"09/16/69", 32767},  {"01/01/70", -3651}, {"01/01/1900", -29218},
        {"12/31/79/99", 0},   {"", 7274},           {"a/b/c", 7274},     {"09/16/2069", 32767},
        {"04/13/1890", 5833},  // 1890 is below 1900: 3790
    };
    forEachCase(cases, [](const Case& c) { EXPECT_EQ(parseDate(c.text), c.date) << c.text; });
    // 06/15 has year 0, which the window reads as 2000.
    EXPECT_EQ(parseDate("06/15"), parseDate("06/15/2000"));
    EXPECT_EQ(parseDate("15.06.90", "DMY."), 3819);
}

// No result is compared; the calls only have to return. The long groups exceed 32 bits and wrap,
// and month 13 with day 45 rolls into February of the year 10000.
TEST(ParseDate, AbsurdNumbersNeverFail) {
    for (const char* t : {"99999999999/99999999999/99999999999", "13/45/9999", "//", "1/2/3/4/5"})
        (void)parseDate(t);
}

// Day −3652 is the last one before the window and needs four year digits, since 69 would read back
// as 2069.
TEST(FormatDate, TwoDigitYearsInsideTheWindowFourOutside) {
    struct Case {
        int date;
        const char* text;
    } cases[] = {{7306, "01/01/00"},  {3819, "06/15/90"},    {0, "12/31/79"},
                 {-3651, "01/01/70"}, {-3652, "12/31/1969"}, {-29218, "01/01/1900"},
                 {32767, "09/16/69"}};
    forEachCase(cases, [](const Case& c) {
        EXPECT_EQ(formatDate(static_cast<MarketDate>(c.date)), c.text) << c.date;
    });
    EXPECT_EQ(formatDate(3819, "DMY-"), "15-06-90");
}

TEST(FormatDate, RoundTripsEveryDayOfTheWindow) {
    // The window's last day a market date can hold is 16 September 2069.
    for (int d = parseDate("01/01/70"); d <= 32767; ++d) {
        // The counter is an int because a 16-bit one could never pass 32767 and end the loop.
        std::string text = formatDate(static_cast<MarketDate>(d));
        // Eight characters prove the two-digit year; ASSERT stops at the first bad day instead of
        // reporting thousands.
        ASSERT_EQ(text.size(), 8u) << d;
        ASSERT_EQ(parseDate(text), d) << text;
    }
}

TEST(Calendar, WeekdaysAndTradingDayIndexes) {
    EXPECT_EQ(weekdayOf(0, kNoHolidays), 0);
    EXPECT_EQ(weekdayOf(-1, kNoHolidays), 6);
    EXPECT_EQ(weekdayOf(5, kNoHolidays), 5);
    // Days 5, 6 and 7 share slot 5: the weekend takes the slot of the Monday after it. The
    // negative cases check the rounding down, for example −8, a Sunday, in week −2: −10 + 5 = −5.
    struct Case {
        int date, index;
    } cases[] = {{4, 4},   {5, 5},   {6, 5},   {7, 5},    {-1, 0},          {0, 0},        {-3, -1},
                 {-7, -5}, {-8, -5}, {-9, -5}, {-10, -6}, {-32768, -23405}, {32767, 23405}};
    forEachCase(cases, [](const Case& c) {
        EXPECT_EQ(marketIndex(static_cast<MarketDate>(c.date)), c.index) << c.date;
    });
}

TEST(Calendar, HolidaysAreNoTradingDaysButKeepTheirIndex) {
    HolidayTable h{};
    h[3] = 9;   // Wednesday 9 January 1980
    h[4] = -2;  // negative entries are empty
    EXPECT_EQ(weekdayOf(9, h), 7);
    // Day 9 is the Wednesday of week 1: 5 · 1 + 2 = 7, holiday or not.
    EXPECT_EQ(marketIndex(9), 7);
    EXPECT_EQ(weekdayOf(-2, h), 5);
    EXPECT_EQ(weekdayOf(0, h), 0);  // an entry of 0 never marks day 0
    // Starts on a Tuesday and passes over the holiday to Thursday.
    EXPECT_EQ(nextTradingDay(8, h), 10);
    EXPECT_EQ(tradingDayOnOrBefore(9, h), 8);
    EXPECT_EQ(nextTradingDay(4, h), 7);        // Friday to Monday
    EXPECT_EQ(tradingDayOnOrBefore(6, h), 4);  // Sunday back to Friday
    EXPECT_EQ(tradingDayOnOrBefore(4, h), 4);
}

TEST(Stamps, TwoDigitFields) {
    platform::DateTime t{2026, 3, 7, 9, 5, 0};
    EXPECT_EQ(dateStamp(t), "03/07/26");
    EXPECT_EQ(timeStamp(t), "09:05:00");
    // The two-digit stamp and the four-digit text must lead to the same day.
    EXPECT_EQ(todayOf(t), parseDate("03/07/2026"));
    EXPECT_EQ(dateStamp(platform::DateTime{1999, 12, 31, 23, 59, 58}), "12/31/99");
}

}  // namespace
}  // namespace store
