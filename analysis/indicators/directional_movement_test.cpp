/*
 * Tests the true range and the smoothed directional movements in two ways: against a plain
 * reference calculation run over whole windows, and on single days whose results can be worked out
 * by hand. Windows are filled and changed by slot, while results are read by display index, which
 * is the slot less 180, so slot 200 is entry 20 and slot 345 is entry 165. Both modes share one
 * IndicatorSet type but write different series of it, and one test relies on this to show that
 * neither mode touches the other's output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/indicators/indicators.h"
#include "analysis/testing/indicator_test_windows.h"
#include "platform/testing/table_cases.h"

namespace plotmod {
namespace {

using platform::testing::forEachCase;

using namespace plotmod::fixtures;

TEST(TrueRange, ReachesToThePreviousClose) {
    struct Case {
        const char* name;
        float previousClose, high, low;
        float expected;
    };
    // For the gap up the range runs from the earlier close to the high, 12 - 8 = 4; for the gap
    // down from the low to the earlier close, 14 - 10 = 4. A previous close of 0 takes part like
    // any other price, which gives 12 - 0 = 12.
    const std::vector<Case> cases{
        {"gap up", 8, 12, 10, 4},
        {"gap down", 14, 12, 10, 4},
        {"inside the range", 11, 12, 10, 2},
        {"first day of a history", 0, 12, 10, 12},
    };
    forEachCase(cases, &Case::name, [](const Case& row) {
        SeriesWindow w = flatWindow(0, 0, 0, 0);
        setDay(w, 99, row.previousClose, row.previousClose, row.previousClose, 1);
        setDay(w, 100, row.high, row.low, row.high, 1);
        EXPECT_EQ(trueRange(w, 100), row.expected);
    });
}

TEST(TrueRange, SlotsWithoutAPreviousDay) {
    const SeriesWindow w = flatWindow(12, 10, 11, 1);
    // Slot 0 falls back to its own high less low, 12 - 10. The slots just outside the window on
    // either side give 0 without a price being read.
    EXPECT_EQ(trueRange(w, 0), 2.0f);
    EXPECT_EQ(trueRange(w, -1), 0.0f);
    EXPECT_EQ(trueRange(w, kWindowSlots), 0.0f);
}

struct Reference {
    std::vector<double> adx = std::vector<double>(kWindowSlots, 0.0);
    std::vector<double> dmIndex = std::vector<double>(kWindowSlots, 0.0);
};

// Repeats the calculation wholly in double, without rounding the running sums to float, so
// comparisons with it need a tolerance. Unlike the tested code it keeps the DM Index for every
// slot from n on, not just the visible ones.
Reference referenceDirectional(const SeriesWindow& w, int n) {
    Reference r;
    double range = 0, plus = 0, minus = 0, dxSum = 0;
    for (int i = 1; i <= 345; ++i) {
        double up = std::max(high(w, i) - high(w, i - 1), 0.0);
        double down = std::max(low(w, i - 1) - low(w, i), 0.0);
        const double tr =
            std::max(high(w, i), close(w, i - 1)) - std::min(low(w, i), close(w, i - 1));
        // Slots 1 to n - 1 only build the sums, and equal movements are left out of both. From
        // slot n on, each sum loses an nth of itself before the new day is added.
        if (i < n) {
            range += tr;
            if (up > down) plus += up;
            if (down > up) minus += down;
            continue;
        }
        range = range - range / n + tr;
        (up > down ? down : up) = 0;
        minus = minus - minus / n + down;
        plus = plus - plus / n + up;
        r.dmIndex[at(i)] = plus - minus;
        const double di1 = range == 0 ? 0 : plus / range * 100;
        const double di2 = range == 0 ? 0 : minus / range * 100;
        const double dx = di1 + di2 == 0 ? 0 : std::fabs(di1 - di2) / (di1 + di2) * 100;
        // The DX values of slots n to 2n - 1 are summed and their mean becomes the ADX of slot 2n,
        // whose own DX is not used. With n = 14 that is slots 14 to 27, and the first ADX falls on
        // slot 28.
        if (i < 2 * n) {
            dxSum += dx;
        } else if (i == 2 * n) {
            r.adx[at(i)] = dxSum / n;
        } else {
            r.adx[at(i)] = (r.adx[at(i - 1)] * (n - 1) + dx) / n;
        }
    }
    return r;
}

TEST(DirectionalMovement, FollowsTheSmoothedMovements) {
    for (const SeriesWindow& w : {wavyWindow(), shortWavyWindow()}) {
        // 1 and 55 are the ends of the accepted period range. Even with 55 the first ADX is at
        // slot 110, well before slot 146, the earliest one the ADXR of slot 200 reads.
        for (int n : {1, 2, 14, 55}) {
            SCOPED_TRACE(n);
            const Reference r = referenceDirectional(w, n);
            IndicatorSet adxOut;
            // The series of the other mode is filled with a marker beforehand, so a stray write to
            // it would show.
            adxOut.dmIndex = unwrittenSeries();
            computeDirectionalMovement(w, n, DirectionalMode::kAdx, adxOut);
            IndicatorSet dmOut;
            dmOut.adx = dmOut.adxr = unwrittenSeries();
            computeDirectionalMovement(w, n, DirectionalMode::kDmIndex, dmOut);
            for (int i = 200; i <= 345; ++i) {
                const std::size_t k = at(i - 180);
                EXPECT_NEAR(adxOut.adx[k], r.adx[at(i)], 1e-2) << i;
                EXPECT_NEAR(adxOut.adxr[k], (r.adx[at(i - n + 1)] + r.adx[at(i)]) / 2, 1e-2) << i;
                EXPECT_NEAR(dmOut.dmIndex[k], r.dmIndex[at(i)], 1e-3) << i;
                EXPECT_EQ(adxOut.dmIndex[k], kUnwritten);
                EXPECT_EQ(dmOut.adx[k], kUnwritten);
                EXPECT_EQ(dmOut.adxr[k], kUnwritten);
            }
        }
    }
}

// With one day every smoothed value is the day's own: a day that moves has a DX of 100, an
// inside day (lower high, higher low) one of 0, and ADXR equals ADX.
TEST(DirectionalMovement, OneDayPeriod) {
    SeriesWindow w = wavyWindow();
    // Slot 300 gets a lower high and a higher low than slot 299, so neither movement counts; its
    // result is entry 120.
    setDay(w, 300, static_cast<float>(high(w, 299) - 0.1), static_cast<float>(low(w, 299) + 0.1),
           static_cast<float>(close(w, 299)), 100);
    IndicatorSet out;
    computeDirectionalMovement(w, 1, DirectionalMode::kAdx, out);
    for (int i = 200; i <= 345; ++i) {
        // Only the larger movement of a day is kept, so with one day either plus or minus is 0 and
        // their difference equals their sum: DX is 100. Without any movement the sum is 0 and DX
        // is set to 0.
        const bool moved = high(w, i) > high(w, i - 1) || low(w, i) < low(w, i - 1);
        const std::size_t k = at(i - 180);
        EXPECT_EQ(out.adx[k], moved ? 100.0f : 0.0f) << i;
        EXPECT_EQ(out.adxr[k], out.adx[k]) << i;
    }
    EXPECT_EQ(out.adx[120], 0.0f);
}

TEST(DirectionalMovement, IdenticalDays) {
    // The first window has no range at all and exercises the guard against dividing by a zero
    // range. The second has a range of 2 a day but no movement, so the sum of both indicators is 0
    // instead.
    for (const SeriesWindow& w : {flatWindow(10, 10, 10, 100), flatWindow(11, 9, 10, 100)}) {
        IndicatorSet out;
        computeDirectionalMovement(w, 14, DirectionalMode::kAdx, out);
        computeDirectionalMovement(w, 14, DirectionalMode::kDmIndex, out);
        for (int k = 20; k <= 165; ++k) {
            EXPECT_EQ(out.adx[at(k)], 0.0f);
            EXPECT_EQ(out.adxr[at(k)], 0.0f);
            EXPECT_EQ(out.dmIndex[at(k)], 0.0f);
        }
    }
}

// A day whose high rises as far as its low falls: during the first sums it adds to neither
// movement, during the smoothing it counts as downward.
TEST(DirectionalMovement, EqualMovements) {
    struct Case {
        const char* name;
        int n, slot;
        float high, low;
        double expectedAt200;  // dmIndex of slot 200
    };
    // With n = 55 each smoothing step keeps 54/55 of a sum. A movement of 1 at slot 10 enters the
    // first sums whole and is then reduced in slots 55 to 200, which is 146 steps and leaves about
    // 0.069.
    const double decay = 54.0 / 55.0;
    const std::vector<Case> cases{
        {"equal, in the first sums", 55, 10, 12, 8, 0.0},
        {"upward only, in the first sums", 55, 10, 12, 9, std::pow(decay, 200 - 54)},
        {"downward only, in the first sums", 55, 10, 11, 8, -std::pow(decay, 200 - 54)},
        {"equal, while smoothing", 2, 200, 12, 8, -1.0},
    };
    forEachCase(cases, &Case::name, [](const Case& row) {
        SeriesWindow w = flatWindow(11, 9, 10, 100);
        setDay(w, row.slot, row.high, row.low, 10, 100);
        IndicatorSet out;
        computeDirectionalMovement(w, row.n, DirectionalMode::kDmIndex, out);
        EXPECT_NEAR(out.dmIndex[20], row.expectedAt200, 1e-5);
    });
}

// Days before the history have zero prices: the first day rises by its whole high.
TEST(DirectionalMovement, FirstDayOfAHistory) {
    SeriesWindow w = flatWindow(12, 10, 11, 100);
    for (int i = 0; i < 250; ++i)
        emptyDay(w, i);
    IndicatorSet out;
    computeDirectionalMovement(w, 1, DirectionalMode::kDmIndex, out);
    // Entry 70 is slot 250, the first day with prices: its high rises from 0 to 12, while its low
    // rises too and adds nothing downward. With n = 1 nothing carries over, so the next, identical
    // day is back at 0.
    EXPECT_EQ(out.dmIndex[69], 0.0f);
    EXPECT_EQ(out.dmIndex[70], 12.0f);
    EXPECT_EQ(out.dmIndex[71], 0.0f);
    EXPECT_EQ(trueRange(w, 250), 12.0f);
}

}  // namespace
}  // namespace plotmod
