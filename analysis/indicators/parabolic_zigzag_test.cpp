/*
 * Checks the parabolic stops and the ZigZag line against values worked out by hand. Most tests
 * start from a flat window, change a few days by display index, run the computation and compare
 * single entries of the output series. The parabolic tests name days through dates, since the
 * settings hold dates that computeParabolic turns back into indexes. Those indexes stay in the
 * IndicatorSet between calls, so a test uses a fresh set unless it is checking that memory. Series
 * are often prefilled with a marker to prove that the computation overwrites them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "analysis/indicators/indicators.h"
#include "analysis/testing/indicator_test_windows.h"
#include "platform/testing/table_cases.h"

namespace plotmod {
namespace {

using platform::testing::forEachCase;

using namespace plotmod::fixtures;

// Prices by display index.
void setFrameDay(SeriesWindow& w, int k, float high, float low, float close) {
    // The last argument is the same for each day, since the stops and the ZigZag read nothing but
    // dates and prices.
    setDay(w, slotOf(k), high, low, close, 100);
}

// Turns a display index into the date stored in its slot, the form in which the settings name a
// day.
store::MarketDate dateOf(const SeriesWindow& w, int k) {
    return w.date[at(slotOf(k))];
}

// The long stop starts at the low of day lowestLow and is first shown on day entrance.
ParabolicSettings longFrom(const SeriesWindow& w, int lowestLow, int entrance) {
    ParabolicSettings s;
    s.paraSide = 'L';
    s.paraLowestLowDate = dateOf(w, lowestLow);
    s.paraLongEntryDate = dateOf(w, entrance);
    // computeParabolic follows both sides whatever paraSide holds. An entrance on day 165 leaves
    // the short side with a single entry and no steps.
    s.paraHighestHighDate = s.paraShortEntryDate = dateOf(w, 165);
    return s;
}

// Mirror of longFrom: the short stop starts at the high of day highestHigh, and the long side is
// parked on day 165.
ParabolicSettings shortFrom(const SeriesWindow& w, int highestHigh, int entrance) {
    ParabolicSettings s;
    s.paraSide = 'S';
    s.paraHighestHighDate = dateOf(w, highestHigh);
    s.paraShortEntryDate = dateOf(w, entrance);
    s.paraLowestLowDate = s.paraLongEntryDate = dateOf(w, 165);
    return s;
}

// Each of the four dates must come back as the display index it was taken from, and a date that is
// not found must leave its index alone.
TEST(Parabolic, DatesMapToDisplayIndexes) {
    const SeriesWindow w = flatWindow(11, 10, 10.5f, 100);
    ParabolicSettings s = longFrom(w, 95, 100);
    s.paraHighestHighDate = dateOf(w, 3);
    s.paraShortEntryDate = dateOf(w, 0);
    IndicatorSet out;
    computeParabolic(w, s, 120, out);
    EXPECT_EQ(out.parabolicIndexes.longEntry, 100);
    EXPECT_EQ(out.parabolicIndexes.lowestLow, 95);
    EXPECT_EQ(out.parabolicIndexes.highestHigh, 3);
    EXPECT_EQ(out.parabolicIndexes.shortEntry, 0);

    // A window shifted past the dates keeps the indexes found before.
    SeriesWindow later = w;
    // The new dates must not contain any of the four dates in the settings. The same output set is
    // used again because it holds the indexes from the first call.
    for (int i = 0; i <= 345; ++i)
        later.date[at(i)] = static_cast<store::MarketDate>(5000 + i);
    computeParabolic(later, s, 120, out);
    EXPECT_EQ(out.parabolicIndexes.longEntry, 100);
    EXPECT_EQ(out.parabolicIndexes.lowestLow, 95);

    // Never found: 0. A date of the warm-up slots is outside the frame.
    IndicatorSet fresh;
    // Only the long entrance moves out of the frame, so the lowest low is still found at 95 while
    // the entrance keeps the initial 0 of the fresh set.
    s.paraLongEntryDate = w.date[179];
    computeParabolic(w, s, 120, fresh);
    EXPECT_EQ(fresh.parabolicIndexes.longEntry, 0);
    EXPECT_EQ(fresh.parabolicIndexes.lowestLow, 95);
}

TEST(Parabolic, FirstStepsOfBothSides) {
    {
        SCOPED_TRACE("long");
        SeriesWindow w = flatWindow(11, 10, 10.5f, 100);
        setFrameDay(w, 95, 11, 9, 10.5f);
        setFrameDay(w, 100, 12, 10, 11);
        setFrameDay(w, 101, 13, 10, 12);
        IndicatorSet out;
        // With the marker in place, the 0 expected on day 99 proves that the days before the
        // entrance are cleared.
        out.paraLong = unwrittenSeries();
        computeParabolic(w, longFrom(w, 95, 100), 120, out);
        EXPECT_EQ(out.paraLong[99], 0.0f);
        EXPECT_EQ(out.paraLong[100], 9.0f);
        // The stop starts at 9, the low of day 95. The high of the entrance day is 12, so the
        // first step is 0.02 of the distance 3.
        EXPECT_NEAR(out.paraLong[101], 9 + 0.02 * 3, 1e-5);
        // The high of 13 on day 101 is new, which raises the factor to 0.04 for day 102. The lows
        // of 10 are still above the stop and do not limit it.
        EXPECT_NEAR(out.paraLong[102], 9.06 + 0.04 * (13 - 9.06), 1e-5);
    }
    {
        SCOPED_TRACE("short");
        SeriesWindow w = flatWindow(11, 10, 10.5f, 100);
        setFrameDay(w, 95, 13, 10, 10.5f);
        setFrameDay(w, 100, 11, 9, 10);
        setFrameDay(w, 101, 11, 8, 9);
        IndicatorSet out;
        out.paraShort = unwrittenSeries();
        computeParabolic(w, shortFrom(w, 95, 100), 120, out);
        EXPECT_EQ(out.paraShort[99], 0.0f);
        EXPECT_EQ(out.paraShort[100], 13.0f);
        // Starting from the high of 13 on day 95, the stop falls by 0.02 of its distance to the
        // entrance low of 9, which gives 12.92.
        EXPECT_NEAR(out.paraShort[101], 13 - 0.02 * 4, 1e-5);
        // The new low of 8 on day 101 doubles the factor to 0.04 and becomes the price the stop
        // moves towards.
        EXPECT_NEAR(out.paraShort[102], 12.92 - 0.04 * (12.92 - 8), 1e-5);
    }
}

// The lows hold the long stop until they fall below it; the day after, the series shows the
// negated close and ends. The short side mirrors it on the highs.
TEST(Parabolic, ExitDayShowsTheNegatedClose) {
    {
        SCOPED_TRACE("long");
        SeriesWindow w = flatWindow(11, 10, 10.5f, 100);
        // Until then each step to 10.02 is cut back to the low of 10. On day 121 the low of 9.5
        // pulls the stop below its previous value, and that drop triggers the exit.
        setFrameDay(w, 120, 11, 9.5f, 10.5f);
        IndicatorSet out;
        computeParabolic(w, longFrom(w, 100, 100), 150, out);
        for (int k = 100; k <= 120; ++k)
            EXPECT_EQ(out.paraLong[at(k)], 10.0f) << k;
        EXPECT_EQ(out.paraLong[121], -10.5f);
        // The series ends at the exit, so the later days keep the zeros written at the start.
        for (int k = 122; k <= 165; ++k)
            EXPECT_EQ(out.paraLong[at(k)], 0.0f) << k;
    }
    {
        SCOPED_TRACE("short");
        SeriesWindow w = flatWindow(11, 10, 10.5f, 100);
        setFrameDay(w, 120, 11.5f, 10, 10.25f);
        // The closes of days 120 and 121 differ, so the expected -10.75 shows that the exit uses
        // the close of its own day and not that of the day whose high crossed the stop.
        setFrameDay(w, 121, 11, 10, 10.75f);
        IndicatorSet out;
        computeParabolic(w, shortFrom(w, 100, 100), 150, out);
        for (int k = 100; k <= 120; ++k)
            EXPECT_EQ(out.paraShort[at(k)], 11.0f) << k;
        EXPECT_EQ(out.paraShort[121], -10.75f);
        for (int k = 122; k <= 165; ++k)
            EXPECT_EQ(out.paraShort[at(k)], 0.0f) << k;
    }
}

// The stop may not rise above the limits of either of the two previous days: a day whose low
// is higher than the one before it still leaves the stop at the older low.
TEST(Parabolic, TwoPreviousDaysLimitTheStop) {
    {
        SCOPED_TRACE("long");
        SeriesWindow w = flatWindow(11, 10, 10.5f, 100);
        // From day 111 the lows jump from 10 to 12 and the highs from 11 to 13, so on day 112 the
        // two previous lows differ.
        for (int k = 111; k <= 165; ++k)
            setFrameDay(w, k, 13, 12, 12.5f);
        IndicatorSet out;
        computeParabolic(w, longFrom(w, 100, 100), 150, out);
        EXPECT_EQ(out.paraLong[111], 10.0f);
        EXPECT_EQ(out.paraLong[112], 10.0f);  // not 10.12: the low of day 110
        // Both previous lows are now 12, so the step goes through. There is no newer high and the
        // factor stays at 0.04.
        EXPECT_NEAR(out.paraLong[113], 10 + 0.04 * 3, 1e-5);
    }
    {
        SCOPED_TRACE("short");
        SeriesWindow w = flatWindow(11, 10, 10.5f, 100);
        for (int k = 111; k <= 165; ++k)
            setFrameDay(w, k, 9.5f, 8, 9);
        IndicatorSet out;
        computeParabolic(w, shortFrom(w, 100, 100), 150, out);
        EXPECT_EQ(out.paraShort[111], 11.0f);
        EXPECT_EQ(out.paraShort[112], 11.0f);  // not 10.88: the high of day 110
        // The highs of days 111 and 112 are both 9.5, well below the stop, so the step of 0.04 * 3
        // is no longer held back by the 11 of day 110.
        EXPECT_NEAR(out.paraShort[113], 11 - 0.04 * 3, 1e-5);
    }
}

// With no day after the entrance, the series holds just its starting value: the low of 8.5 from
// day 150, shown on day 165.
TEST(Parabolic, EntranceOnTheLastDay) {
    SeriesWindow w = flatWindow(11, 10, 10.5f, 100);
    setFrameDay(w, 150, 11, 8.5f, 10);
    IndicatorSet out;
    out.paraLong = unwrittenSeries();
    computeParabolic(w, longFrom(w, 150, 165), 165, out);
    for (int k = 0; k < 165; ++k)
        EXPECT_EQ(out.paraLong[at(k)], 0.0f) << k;
    EXPECT_EQ(out.paraLong[165], 8.5f);
}

// Highs rising a dollar a day from the entrance at 100, lows three dollars below them: the
// stop never meets the lows. The ninth increase, on day 110, brings the factor to 0.20.
SeriesWindow risingFromEntrance(int raisedFrom) {
    SeriesWindow w = flatWindow(11, 10, 10.5f, 100);
    setFrameDay(w, 90, 11, 0.5f, 10.5f);  // the lowest low
    for (int k = 100; k <= 165; ++k) {
        // Only the highs are raised, by 5 from day raisedFrom on. Lows and closes stay the same,
        // so two of these windows can differ in their stops only through the extreme.
        const float high = static_cast<float>(11 + (k - 100)) + (k >= raisedFrom ? 5.0f : 0.0f);
        const float base = static_cast<float>(11 + (k - 100));
        setFrameDay(w, k, high, base - 3, base - 1);
    }
    return w;
}

TEST(Parabolic, NineNewHighsFreezeTheFactorAndTheExtreme) {
    // Day 1000 lies beyond the frame, so no high is raised.
    const SeriesWindow plain = risingFromEntrance(1000);
    IndicatorSet a;
    computeParabolic(plain, longFrom(plain, 90, 100), 165, a);
    for (int k = 101; k <= 165; ++k)
        ASSERT_GT(a.paraLong[at(k)], a.paraLong[at(k - 1)]) << k;

    // Later highs no longer move the extreme: higher highs from day 110 change nothing.
    const SeriesWindow higher = risingFromEntrance(110);
    IndicatorSet b;
    computeParabolic(higher, longFrom(higher, 90, 100), 165, b);
    for (int k = 0; k <= 165; ++k)
        EXPECT_EQ(a.paraLong[at(k)], b.paraLong[at(k)]) << k;

    // The ninth new high itself still counts.
    const SeriesWindow ninth = risingFromEntrance(109);
    IndicatorSet c;
    computeParabolic(ninth, longFrom(ninth, 90, 100), 165, c);
    EXPECT_EQ(c.paraLong[109], a.paraLong[109]);
    // The step uses the factor 0.20, so a high that is 5 higher lifts the stop of day 110 by 1.
    // Day 109 is unchanged because it looks back no further than day 108.
    EXPECT_GT(c.paraLong[110], a.paraLong[110]);

    // Frozen: the stop closes a fifth of its distance to the high of day 109 every day.
    for (int k = 112; k <= 165; ++k) {
        const double previous = a.paraLong[at(k - 1)];
        // The 20 is the high of day 109, 11 + 9.
        EXPECT_NEAR(a.paraLong[at(k)], previous + 0.2 * (20 - previous), 1e-4) << k;
    }
}

// ---- ZigZag ----

struct ZigzagCase {
    const char* name;
    std::function<float(int)> close;  // by display index
    // Display indexes with their expected values. Days not listed are merely required to have been
    // written.
    std::vector<std::pair<int, double>> expected;
};

TEST(Zigzag, ReversalsAndLines) {
    // Closes stay at from before day at and equal to from that day on.
    const auto stepTo = [](float from, float to, int at) {
        return [=](int k) { return k < at ? from : to; };
    };
    // At 5 % an upward reversal from 20 needs more than 20 * 1.05 + 1 = 22, and a downward one
    // less than 20 * 0.95 = 19. Both comparisons are strict, so the exact limits give no pivot and
    // one straight line runs from day 0 to day 165. A pivot that moves takes the line with it:
    // with 23 on day 10 and 24 on day 11, the line climbs 4 over 11 days.
    const std::vector<ZigzagCase> cases{
        {"22.00 from 20 is no reversal",
         stepTo(20, 22.00f, 10),
         {{0, 20}, {10, 20 + 10 * 2.0 / 165}, {165, 22}}},
        {"22.05 from 20 is a reversal",
         stepTo(20, 22.05f, 10),
         {{0, 20}, {5, 20 + 5 * 0.205}, {10, 22.05}, {100, 22.05}, {165, 22.05}}},
        {"19.00 from 20 is no reversal",
         stepTo(20, 19.00f, 10),
         {{0, 20}, {10, 20 - 10 * 1.0 / 165}, {165, 19}}},
        {"18.95 from 20 is a reversal",
         stepTo(20, 18.95f, 10),
         {{0, 20}, {10, 18.95}, {100, 18.95}}},
        {"equal closes give a flat line",
         [](int) { return 12.5f; },
         {{0, 12.5}, {80, 12.5}, {165, 12.5}}},
        {"pivot 0 stays at the start",
         [](int k) { return k == 0   ? 20.0f
                            : k == 1 ? 21.0f
                                     : 19.0f; },
         {{0, 20}, {1, 19.5}, {2, 19}, {165, 19}}},
        {"a reversal the day after a reversal",
         [](int k) { return k < 10    ? 20.0f
                            : k == 10 ? 23.0f
                                      : 21.0f; },
         {{0, 20}, {10, 23}, {11, 21}, {165, 21}}},
        {"a high pivot moves to a higher close",
         [](int k) { return k < 10    ? 20.0f
                            : k == 10 ? 23.0f
                                      : 24.0f; },
         {{0, 20}, {10, 20 + 10 * 4.0 / 11}, {11, 24}, {165, 24}}},
        {"a low pivot moves to a lower close",
         [](int k) {
             // The fall to 18 makes day 10 a low pivot, and 17 on day 11 moves it there. It stays
             // on day 11 through the equal closes, so the rise to 23 spreads 6 over 9 days and day
             // 19 already shows 22.33.
             return k < 10 ? 20.0f : k == 10 ? 18.0f : k < 20 ? 17.0f : 23.0f;
         },
         {{10, 20 - 10 * 3.0 / 11}, {11, 17}, {19, 17 + 8 * 6.0 / 9}, {20, 23}, {165, 23}}},
    };
    forEachCase(cases, &ZigzagCase::name, [](const ZigzagCase& row) {
        SeriesWindow w = flatWindow(0, 0, 0, 100);
        for (int k = 0; k <= 165; ++k) {
            const float c = row.close(k);
            setFrameDay(w, k, c + 0.5f, c - 0.5f, c);
        }
        IndicatorSet out;
        out.zigzag = unwrittenSeries();
        computeZigzag(w, IndicatorConstants{}, out);  // 5 %
        for (const auto& [k, value] : row.expected) {
            EXPECT_NEAR(out.zigzag[at(k)], value, 1e-4) << k;
        }
        // The marker must be gone from each display day, which proves that the lines between
        // pivots leave no gap.
        for (int k = 0; k <= 165; ++k)
            EXPECT_NE(out.zigzag[at(k)], kUnwritten) << k;
    });
}

// Closes that swing by more than the percentage every day: a pivot on every display index
// fills the whole list.
TEST(Zigzag, PivotOnEveryDay) {
    SeriesWindow w = flatWindow(0, 0, 0, 100);
    for (int k = 0; k <= 165; ++k) {
        // A rise to 30 passes the limit of 22 and a fall to 20 passes 30 * 0.95 = 28.5, so each
        // day from 1 to 165 appends a pivot. With pivot 0 and the final point that makes 167
        // points.
        const float c = k % 2 == 0 ? 20.0f : 30.0f;
        setFrameDay(w, k, c, c, c);
    }
    IndicatorSet out;
    computeZigzag(w, IndicatorConstants{}, out);
    // Neighbouring pivots have no days between them to interpolate, so the line must equal the
    // closes exactly. The final point falls on the same day as the last pivot and adds no segment.
    for (int k = 0; k <= 165; ++k)
        EXPECT_EQ(out.zigzag[at(k)], w.close[at(slotOf(k))]) << k;
}

}  // namespace
}  // namespace plotmod
