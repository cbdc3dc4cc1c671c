#include <gtest/gtest.h>

#include <set>

#include "plotmod/screen/chart_drawing.h"
#include "plotmod/screen/date_axis_text.h"
#include "plotmod/testing/chart_drawing_fixture.h"

namespace plotmod {
namespace {

using testing::DrawingFixture;

// Trading days (Monday to Friday) for every slot, slot 200 on `firstVisible`.
void tradingDates(SeriesWindow& w, store::MarketDate firstVisible) {
    store::MarketDate d = firstVisible;
    for (int s = slotOf(kFirstVisible); s < kWindowSlots; ++s) {
        w.date[static_cast<std::size_t>(s)] = d;
        d = static_cast<store::MarketDate>(d + (((d % 7) + 7) % 7 == 4 ? 3 : 1));
    }
}

// The x of every ink pixel on one row of the axis band.
std::set<int> inkColumns(const DrawingFixture& f, int y) {
    std::set<int> xs;
    for (int x = 0; x <= 510; ++x) {
        if (f.at(x, y) > 0) xs.insert(x);
    }
    return xs;
}

TEST(DateAxis, WeeklyTicksFromTheFirstMondayAndMonthMarks) {
    const store::MarketDate monday = store::marketDateOf(2022, 10, 3);
    for (int weekday = 0; weekday < 5; ++weekday) {
        SCOPED_TRACE(weekday);
        DrawingFixture f(5, true);
        SeriesWindow w = testing::syntheticWindow(18);
        tradingDates(w, static_cast<store::MarketDate>(monday + weekday));
        drawDateAxis(f.screen, w);
        const int axis = 316;
        std::set<int> expected;
        const int first = weekday == 0 ? 43 : 58 - 3 * weekday;
        for (int x = first; x <= 480; x += 15)
            expected.insert(x);
        // Month marks: the first visible month, then every change of month, 16 slots on.
        std::set<int> months;
        int last = 0;
        for (int s = 200; 3 * s - 554 < 480;) {
            const int m = store::civilDate(w.date[static_cast<std::size_t>(s)]).month;
            if (m == last) {
                ++s;
                continue;
            }
            months.insert(3 * s - 554);
            last = m;
            s += 16;
        }
        std::set<int> both = expected;
        both.insert(months.begin(), months.end());
        EXPECT_EQ(inkColumns(f, axis + 2), both);
        EXPECT_EQ(inkColumns(f, axis + 1), both);
        for (int x : months)
            EXPECT_EQ(f.at(x, axis + 4), f.screen.colours.label) << x;
        // Below the weekly ticks only the month numbers, right of their ticks.
        for (int x : expected) {
            bool besideMonth = false;
            for (int m : months)
                besideMonth = besideMonth || (x >= m && x <= m + 10);
            if (!besideMonth) {
                EXPECT_EQ(f.at(x, axis + 3), 0) << x;
            }
        }
        EXPECT_EQ(f.count(42, axis, 480, axis, f.screen.colours.label), 439);
        // The first and last dates, nine rows under the line.
        EXPECT_GT(f.ink(1, axis + 9, 40, axis + 13), 20);
        EXPECT_EQ(f.ink(0, axis + 9, 0, axis + 13), 0);
        EXPECT_GT(f.ink(470, axis + 9, 510, axis + 13), 20);
    }
}

TEST(DateAxis, DatesReadMonthDayYear) {
    EXPECT_EQ(axisDateText(store::marketDateOf(2023, 3, 7)), "03-07-23");
    EXPECT_EQ(axisDateText(store::marketDateOf(1999, 12, 31)), "12-31-99");
}

}  // namespace
}  // namespace plotmod
