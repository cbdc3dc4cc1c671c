/*
 * Checks the price indicators against hand-worked values and against references recomputed in
 * double. Each test builds a SeriesWindow by day slot, overrides single days, runs the compute
 * functions and reads the results from an IndicatorSet. Inputs are addressed by slots 0 to 345 and
 * results by display index, which is the slot minus 180, so slot 200 is index 20. Filling a series
 * with kUnwritten first tells an entry that was left alone from one that was set to 0. The SK and
 * SD tests run computeStochastic before computeSkSd, because the expected averages are built on
 * its output.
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

// ---- Phase ----

TEST(Phase, ShortWeightIsTraditionalOnlyForTenDays) {
    // The weight a is what the short average must use. The 9 and 11 day rows follow 2 / (days +
    // 1), while 10 days takes 0.18 instead of 2/11 = 0.1818.
    struct Case {
        int shortDays;
        double a;
    };
    const std::vector<Case> cases{{10, 0.18}, {11, 2.0 / 12}, {9, 2.0 / 10}};
    forEachCase(cases, &Case::shortDays, [](const Case& row) {
        SeriesWindow w = flatWindow(12, 12, 12, 100);
        // With slots 0 to 199 empty, slot 200 holds the first close and starts both averages at
        // 10, so the oscillator there is exactly 0. Slot 201 closes at 12, and its value depends
        // on the two weights alone.
        for (int i = 0; i < 200; ++i)
            emptyDay(w, i);
        setDay(w, 200, 10, 10, 10, 100);
        IndicatorConstants c;
        c.phaseShortDays = static_cast<std::int16_t>(row.shortDays);
        IndicatorSet out;
        computePhase(w, c, out);
        // For 10 days the averages become 0.18·12 + 0.82·10 = 10.36 and 0.04·12 + 0.96·10 = 10.08,
        // which gives 2.778. A weight of 2/11 would give 2.814, well outside the tolerance.
        const double b = 2.0 / 50;
        const double shortAverage = row.a * 12 + (1 - row.a) * 10;
        const double intermediate = b * 12 + (1 - b) * 10;
        EXPECT_EQ(out.phaseOscillator[20], 0.0f);
        EXPECT_NEAR(out.phaseOscillator[21], (shortAverage / intermediate - 1) * 100, 1e-4);
    });
}

TEST(Phase, EmptyDays) {
    IndicatorConstants c;
    {
        SCOPED_TRACE("history from slot 250, empty day at 300");
        SeriesWindow w = wavyWindow();
        for (int i = 0; i < 250; ++i)
            emptyDay(w, i);
        emptyDay(w, 300);
        IndicatorSet out;
        out.phaseOscillator = unwrittenSeries();
        computePhase(w, c, out);
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(out.phaseOscillator[at(k)], kUnwritten) << k;
        // Leading and interior empty days differ. Up to the first close at slot 250 (index 70) the
        // visible days store 0, but the empty day at slot 300 (index 120) writes nothing and keeps
        // the marker.
        for (int k = 20; k <= 70; ++k)
            EXPECT_EQ(out.phaseOscillator[at(k)], 0.0f) << k;
        EXPECT_NE(out.phaseOscillator[71], 0.0f);
        EXPECT_EQ(out.phaseOscillator[120], kUnwritten);
    }
    {
        SCOPED_TRACE("no close at all");
        const SeriesWindow w = flatWindow(0, 0, 0, 0);
        IndicatorSet out;
        out.phaseOscillator = unwrittenSeries();
        computePhase(w, c, out);
        // Even when no close ever starts the averages, the visible entries must be written as 0
        // and not keep the marker.
        for (int k = 20; k <= 165; ++k)
            EXPECT_EQ(out.phaseOscillator[at(k)], 0.0f) << k;
    }
}

// ---- Identical days ----

TEST(PriceOscillators, IdenticalDays) {
    const SeriesWindow w = flatWindow(10.3f, 10.3f, 10.3f, 500);
    const IndicatorConstants c;
    IndicatorSet out;
    computePhase(w, c, out);
    computeMovingAverage(w, c, out);
    computeMacd(w, c, out);
    computeStochastic(w, c, out);
    computeSkSd(w, c, out);
    computeRsi(w, c, out);
    for (int k = 20; k <= 165; ++k) {
        SCOPED_TRACE(k);
        const std::size_t e = at(k);
        EXPECT_EQ(out.phaseOscillator[e], 0.0f);
        // Only the moving average gets a tolerance, since adding up 10.3f can round. The other
        // series must be exactly 0: equal averages cancel, the stochastic has no range to divide
        // by, and the RSI has no fall.
        EXPECT_NEAR(out.movingAverage[e], 10.3f, 1e-5);
        EXPECT_EQ(out.macdLine[e], 0.0f);
        EXPECT_EQ(out.macdSignal[e], 0.0f);
        EXPECT_EQ(out.macdHistogram[e], 0.0f);
        EXPECT_EQ(out.rsi[e], 0.0f);
        EXPECT_EQ(out.stochastic[e], 0.0f);
        EXPECT_EQ(out.stochKD[e], 0.0f);
    }
}

// Identical bars that have a range: the high and low of the last days differ, so the
// stochastic is where the close sits in that range, not 0.
TEST(Stochastic, IdenticalBarsWithARange) {
    const SeriesWindow w = flatWindow(11, 9, 10, 500);
    IndicatorSet out;
    computeStochastic(w, IndicatorConstants{}, out);
    // The stochastic is expected from index 0, ahead of the visible days, because the SK and SD
    // averages reach back into those entries. Here it is (10 − 9) / (11 − 9) · 100 = 50.
    for (int k = 0; k <= 165; ++k)
        EXPECT_FLOAT_EQ(out.stochastic[at(k)], 50.0f) << k;
}

// ---- Movng Avg ----

TEST(MovingAverage, FullHistoryIsTheMeanOfTheLastDays) {
    const SeriesWindow w = wavyWindow();
    forEachCase({1, 21, 200}, [&](int n) {
        SCOPED_TRACE(n);
        IndicatorConstants c;
        c.movingAvgDays = static_cast<std::int16_t>(n);
        IndicatorSet out;
        out.movingAverage = unwrittenSeries();
        computeMovingAverage(w, c, out);
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(out.movingAverage[at(k)], kUnwritten);
        // At slot 200 the 200-day case sums slots 1 to 200, so the longest length tested still
        // finds all its days inside the window.
        for (int i = 200; i <= 345; ++i) {
            double sum = 0;
            for (int m = i - n + 1; m <= i; ++m)
                sum += close(w, m);
            EXPECT_TRUE(near(out.movingAverage[at(i - 180)], sum / n)) << i;
        }
    });
}

TEST(MovingAverage, TwoHundredDaysStartAtSlotOne) {
    SeriesWindow w = flatWindow(10, 10, 10, 100);
    // The 1000 in slot 0 would show up at once if the sum reached one day too far. Slots 1 to 200
    // add up to 30 + 199·10 = 2020, and a day later the 30 has left, so the mean is exactly 10.
    setDay(w, 0, 1000, 1000, 1000, 100);
    setDay(w, 1, 30, 30, 30, 100);
    IndicatorConstants c;
    c.movingAvgDays = 200;
    IndicatorSet out;
    computeMovingAverage(w, c, out);
    EXPECT_FLOAT_EQ(out.movingAverage[20], 2020.0f / 200);  // slots 1..200
    EXPECT_FLOAT_EQ(out.movingAverage[21], 10.0f);          // slots 2..201
}

TEST(MovingAverage, ShortHistoryAveragesOverTheDaysItHas) {
    SeriesWindow w = wavyWindow();
    for (int i = 0; i < 250; ++i)
        emptyDay(w, i);
    IndicatorConstants c;
    c.movingAvgDays = 5;
    IndicatorSet out;
    out.movingAverage = unwrittenSeries();
    computeMovingAverage(w, c, out);
    for (int k = 20; k < 70; ++k)
        EXPECT_EQ(out.movingAverage[at(k)], 0.0f) << k;
    for (int i = 250; i < 260; ++i) {
        // The divisor grows with the history: 1 day at slot 250, 2 at slot 251, and the full 5
        // from slot 254 on.
        const int days = std::min(i - 249, 5);
        double sum = 0;
        for (int m = i - days + 1; m <= i; ++m)
            sum += close(w, m);
        EXPECT_TRUE(near(out.movingAverage[at(i - 180)], sum / days)) << i;
    }
}

TEST(MovingAverage, InteriorEmptyDayStoresZeroAndAddsItsZeroClose) {
    SeriesWindow w = flatWindow(10, 10, 10, 100);
    emptyDay(w, 300);
    IndicatorConstants c;
    c.movingAvgDays = 4;
    IndicatorSet out;
    out.movingAverage = unwrittenSeries();
    computeMovingAverage(w, c, out);
    // The empty day itself stores 0, but it still takes a place in later averages: slots 301 to
    // 303 give (10 + 10 + 10 + 0) / 4 = 7.5. At slot 304 the four days are 301 to 304 and the zero
    // is gone.
    EXPECT_EQ(out.movingAverage[120], 0.0f);
    EXPECT_FLOAT_EQ(out.movingAverage[121], 7.5f);
    EXPECT_FLOAT_EQ(out.movingAverage[123], 7.5f);
    EXPECT_FLOAT_EQ(out.movingAverage[124], 10.0f);
}

// ---- MACDI ----

TEST(Macd, FollowsTheExponentialAverages) {
    for (const SeriesWindow& w : {wavyWindow(), shortWavyWindow()}) {
        const IndicatorConstants c;
        IndicatorSet out;
        computeMacd(w, c, out);
        // By 2 / (days + 1) these are the weights of 12, 25 and 9 days for the fast average, the
        // slow average and the signal.
        const double wf = 2.0 / 13, ws = 2.0 / 26, wg = 2.0 / 10;
        // Both price averages start at the close of slot 0, so the first line is 0 and the signal
        // starts at 0 as well.
        double fast = close(w, 0), slow = fast, signal = 0;
        for (int i = 1; i <= 345; ++i) {
            fast = wf * close(w, i) + (1 - wf) * fast;
            slow = ws * close(w, i) + (1 - ws) * slow;
            const double line = fast - slow;
            signal = (1 - wg) * signal + wg * line;
            // The averages must run from slot 1 even though only visible days are compared,
            // because each value depends on all the days before it.
            if (i < 200) continue;
            const std::size_t k = at(i - 180);
            EXPECT_NEAR(out.macdLine[k], line, 1e-4) << i;
            EXPECT_NEAR(out.macdSignal[k], signal, 1e-4) << i;
            EXPECT_NEAR(out.macdHistogram[k], line - signal, 1e-4) << i;
        }
    }
}

// ---- d Stoc ----

TEST(Stochastic, ExtremesAndTheRescanRule) {
    struct Spike {
        int slot;
        float price;
    };
    // Each row changes a few highs or lows of an otherwise flat window and names the high and low
    // that must be in force at one slot.
    struct Case {
        const char* name;
        int n;
        std::vector<Spike> highs, lows;
        int slot;
        double h, l;  // the extremes the value at `slot` must use
    };
    // The extremes cover the day itself and the n days before it. With n = 3 a spike at slot 200
    // still counts at slot 203 and is dropped at slot 204. Of two equal spikes the later one
    // decides how long the extreme lasts, so 200 and 201 together hold it through slot 204.
    const std::vector<Case> cases{
        {"a high n days back is still used", 3, {{200, 20}}, {}, 203, 20, 5},
        {"older than n days: rescanned", 3, {{200, 20}}, {}, 204, 10, 5},
        {"equal highs keep the later one", 3, {{200, 20}, {201, 20}}, {}, 204, 20, 5},
        {"the later equal high ages out too", 3, {{200, 20}, {201, 20}}, {}, 205, 10, 5},
        {"slot 179 reaches into the frame", 21, {{179, 40}}, {}, 200, 40, 5},
        {"slot 179 left after the first rescan", 21, {{179, 40}}, {}, 201, 10, 5},
        {"a low n days back is still used", 3, {}, {{200, 1}}, 203, 10, 1},
        {"an old low is rescanned", 3, {}, {{200, 1}}, 204, 10, 5},
        {"equal lows keep the later one", 3, {}, {{200, 1}, {201, 1}}, 204, 10, 1},
    };
    forEachCase(cases, &Case::name, [](const Case& row) {
        SeriesWindow w = flatWindow(10, 5, 8, 100);
        for (const Spike& s : row.highs)
            w.high[at(s.slot)] = s.price;
        for (const Spike& s : row.lows)
            w.low[at(s.slot)] = s.price;
        IndicatorConstants c;
        c.stochDays = static_cast<std::int16_t>(row.n);
        IndicatorSet out;
        computeStochastic(w, c, out);
        // With the close at 8 and the low at 5, a high of 20 gives 3/15 = 20 %, and falling back
        // to a high of 10 gives 3/5 = 60 %, so a wrong extreme cannot pass the tolerance.
        EXPECT_NEAR(out.stochastic[at(row.slot - 180)], (8 - row.l) / (row.h - row.l) * 100, 1e-4);
    });
}

TEST(Stochastic, CloseAtOrBelowTheLowGivesZero) {
    SeriesWindow w = flatWindow(10, 5, 8, 100);
    setDay(w, 250, 10, 5, 5, 100);
    setDay(w, 251, 10, 4, 3, 100);  // an inconsistent day: close below its own low
    IndicatorSet out;
    computeStochastic(w, IndicatorConstants{}, out);
    EXPECT_EQ(out.stochastic[70], 0.0f);
    // The plain formula would give (3 − 4) / (10 − 4) · 100, about −16.7, so this checks that the
    // result stops at 0.
    EXPECT_EQ(out.stochastic[71], 0.0f);
}

// ---- SK - SD ----

TEST(SkSd, AveragesOfTheStochastic) {
    const SeriesWindow w = wavyWindow();
    forEachCase({1, 3, 10}, [&](int m) {
        SCOPED_TRACE(m);
        IndicatorConstants c;
        c.skSdDays = static_cast<std::int16_t>(m);
        c.stochDays = 5;
        IndicatorSet out;
        out.stochK = out.stochD = out.stochKD = unwrittenSeries();
        computeStochastic(w, c, out);
        computeSkSd(w, c, out);
        // SK starts at index 10 and SD at index 20. With 10 days SD at index 20 averages SK from
        // index 11 on, so SK has to begin before the visible days.
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(out.stochK[at(k)], kUnwritten);
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(out.stochD[at(k)], kUnwritten);
        for (int k = 10; k <= 165; ++k) {
            double sum = 0;
            for (int j = k - m + 1; j <= k; ++j)
                sum += out.stochastic[at(j)];
            // The expected sums use the computed stochastic, and further down the computed SK, so
            // an error in the extremes does not show here; only the averaging is tested.
            EXPECT_NEAR(out.stochK[at(k)], sum / m, 1e-3) << k;
        }
        for (int k = 20; k <= 165; ++k) {
            double sum = 0;
            for (int j = k - m + 1; j <= k; ++j)
                sum += out.stochK[at(j)];
            EXPECT_NEAR(out.stochD[at(k)], sum / m, 1e-3) << k;
            EXPECT_NEAR(out.stochKD[at(k)], out.stochK[at(k)] - out.stochD[at(k)], 1e-4) << k;
            // An average over one day is the value itself, so SK equals the stochastic, SD equals
            // SK, and the difference must be exactly 0 without a tolerance.
            if (m == 1) {
                EXPECT_EQ(out.stochK[at(k)], out.stochastic[at(k)]);
                EXPECT_EQ(out.stochKD[at(k)], 0.0f);
            }
        }
    });
}

// ---- RSI ----

double referenceRsi(const SeriesWindow& w, int days, int slot) {
    // Recomputes the RSI from slot 1 on every call and keeps no state between calls. The default
    // of 7 days used by the callers gives a weight of 0.25.
    const double weight = 2.0 / (days + 1);
    double up = 0, down = 0;
    for (int i = 1; i <= slot; ++i) {
        const double change = close(w, i) - close(w, i - 1);
        // Only one of the two averages moves on a given day. A rise leaves the down average as it
        // was, and an unchanged close takes the other branch, where it shrinks the down average
        // and leaves the up average alone.
        if (change > 0) {
            up = (1 - weight) * up + weight * change;
        } else {
            down = (1 - weight) * down - weight * change;
        }
    }
    // The zero check avoids dividing by 0 and fixes the result at 0, not 100, when there has been
    // no fall.
    return down == 0 ? 0 : 100 - 100 / (1 + up / down);
}

TEST(Rsi, FollowsTheUpAndDownAverages) {
    for (const SeriesWindow& w : {wavyWindow(), shortWavyWindow()}) {
        IndicatorSet out;
        computeRsi(w, IndicatorConstants{}, out);
        for (int i = 200; i <= 345; ++i) {
            EXPECT_NEAR(out.rsi[at(i - 180)], referenceRsi(w, 7, i), 1e-3) << i;
        }
    }
}

// Without a single non-rising day the down average is 0, and so is the ratio and the RSI.
// The first day that does not rise lifts the down average; the rises after it move only the
// up average, against a down average that no longer decays.
TEST(Rsi, CloseRisingEveryDay) {
    SeriesWindow w = flatWindow(0, 0, 0, 100);
    for (int i = 0; i <= 345; ++i) {
        // Steps of 0.125 are exact in a float over this range, so no rounding can turn a rise into
        // a fall.
        const float c = 10.0f + 0.125f * static_cast<float>(i);
        setDay(w, i, c, c, c, 100);
    }
    IndicatorSet out;
    computeRsi(w, IndicatorConstants{}, out);
    for (int k = 20; k <= 165; ++k)
        EXPECT_EQ(out.rsi[at(k)], 0.0f) << k;

    w.close[300] = w.close[299];  // one unchanged close
    computeRsi(w, IndicatorConstants{}, out);
    EXPECT_EQ(out.rsi[119], 0.0f);
    // Down stays 0 on an unchanged close: (1 − w)·0 − w·0.
    EXPECT_EQ(out.rsi[120], 0.0f);

    w.close[300] = w.close[299] - 1.0f;  // one fall
    computeRsi(w, IndicatorConstants{}, out);
    EXPECT_EQ(out.rsi[119], 0.0f);
    // The fall of 1 sets the down average to 0.25 · 1 = 0.25 while the up average stays near
    // 0.125, so slot 300 gives about 100 − 100 / 1.5 = 33.3. The next rise is 1.25, which lifts
    // the RSI to about 62.
    for (int i = 300; i <= 345; ++i) {
        EXPECT_NEAR(out.rsi[at(i - 180)], referenceRsi(w, 7, i), 1e-3) << i;
        EXPECT_GT(out.rsi[at(i - 180)], 0.0f) << i;
    }
}

}  // namespace
}  // namespace plotmod
