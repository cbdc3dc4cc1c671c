#include "analysis/window_shift.h"

#include <gtest/gtest.h>

namespace plotmod {
namespace {

using store::marketDateOf;

TEST(WindowShift, BackGoesFromTheEarlierDateToATradingDay) {
    const store::HolidayTable none{};
    // 120 days before Friday 06/15/90 is Thursday 02/15/90.
    const store::MarketDate friday = marketDateOf(1990, 6, 15);
    EXPECT_EQ(shiftBackDate(friday, friday, none), marketDateOf(1990, 2, 15));
    // The window's last day is earlier than the end date: the shift starts there.
    EXPECT_EQ(shiftBackDate(friday, marketDateOf(1990, 6, 13), none), marketDateOf(1990, 2, 13));
    // 120 days before Monday 06/18/90 is Sunday 02/18/90: forward to Monday, and past a
    // holiday on that Monday to Tuesday.
    const store::MarketDate monday = marketDateOf(1990, 6, 18);
    EXPECT_EQ(shiftBackDate(monday, monday, none), marketDateOf(1990, 2, 19));
    store::HolidayTable presidents{};
    presidents[0] = marketDateOf(1990, 2, 19);
    EXPECT_EQ(shiftBackDate(monday, monday, presidents), marketDateOf(1990, 2, 20));
}

TEST(WindowShift, ForwardStopsAtTheLaunchersDate) {
    const store::HolidayTable none{};
    const store::MarketDate launch = marketDateOf(1990, 6, 15);
    EXPECT_FALSE(shiftForwardDate(launch, launch, none).has_value());
    EXPECT_EQ(shiftForwardDate(marketDateOf(1990, 5, 1), launch, none), launch);
    // 02/02/90 + 120 is Saturday 06/02/90: back to Friday.
    EXPECT_EQ(shiftForwardDate(marketDateOf(1990, 2, 2), launch, none), marketDateOf(1990, 6, 1));
    // A launcher's date on a Sunday is itself moved back to the Friday.
    const store::MarketDate sunday = marketDateOf(1990, 6, 17);
    EXPECT_EQ(shiftForwardDate(marketDateOf(1990, 6, 1), sunday, none), launch);
}

TEST(WindowShift, EnteredDateIsLimitedAndMovedBack) {
    store::HolidayTable july4{};
    july4[0] = marketDateOf(1989, 7, 4);
    const store::MarketDate launch = marketDateOf(1990, 6, 15);
    EXPECT_EQ(enteredEndDate(marketDateOf(1991, 1, 1), launch, july4), launch);
    EXPECT_EQ(enteredEndDate(marketDateOf(1989, 7, 4), launch, july4), marketDateOf(1989, 7, 3));
    EXPECT_EQ(enteredEndDate(marketDateOf(1989, 7, 9), launch, july4), marketDateOf(1989, 7, 7));
}

TEST(WindowShift, StaysWithinTheCalendarsEnds) {
    const store::HolidayTable none{};
    const store::MarketDate earliest = -32768;
    EXPECT_GE(shiftBackDate(earliest + 5, earliest + 5, none), earliest);
    const store::MarketDate latest = 32767;
    const auto forward = shiftForwardDate(latest - 3, latest, none);
    ASSERT_TRUE(forward.has_value());
    EXPECT_LE(*forward, latest);
}

TEST(WindowShift, ATypedDateNeedsAllSixDigits) {
    EXPECT_TRUE(isCompleteDate("06/15/90"));
    for (const char* text : {"", "06/15/9", "06/ 5/90", "  /  /  ", "0a/15/90"})
        EXPECT_FALSE(isCompleteDate(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace plotmod
