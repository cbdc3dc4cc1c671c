/*
 * Checks the volume indicators with hand-worked days and with reference loops in double that
 * repeat each rule over a whole window. Inputs are addressed by day slot and results by display
 * index, the slot minus 180, so slot 300 is index 120. The hand cases change a few days of a flat
 * window, so that an expected value follows from those days alone. Much of the attention goes to
 * days without prices or volume, where each indicator has its own rule: carry the average, store
 * 0, or store nothing. Series filled with kUnwritten show which entries were left alone.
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

// Gives the day's volume the sign of the close's change, and 0 for an unchanged close. It reads
// the day before, so i must be at least 1.
double signedVolume(const SeriesWindow& w, int i) {
    if (close(w, i) > close(w, i - 1)) return volume(w, i);
    if (close(w, i) < close(w, i - 1)) return -volume(w, i);
    return 0;
}

// ---- SVMA ----

TEST(Svma, SignedVolumeAverage) {
    SeriesWindow w = flatWindow(11, 9, 10, 100);
    setDay(w, 300, 12, 10, 11, 1000);  // a rise
    setDay(w, 301, 13, 11, 12, 0);     // a rise without volume
    setDay(w, 302, 13, 11, 12, 500);   // unchanged
    setDay(w, 303, 12, 10, 11, 2000);  // a fall
    IndicatorSet out;
    computeSvma(w, IndicatorConstants{}, out);  // 19 days: weight 0.1
    EXPECT_EQ(out.svma[119], 0.0f);
    // The rise adds 0.1 · 1000/1000 = 0.1. The day without volume carries that value, while the
    // unchanged close does count, as a 0, and shrinks it to 0.09. The fall then gives 0.9 · 0.09 −
    // 0.1 · 2 = −0.119.
    EXPECT_FLOAT_EQ(out.svma[120], 0.1f);
    EXPECT_FLOAT_EQ(out.svma[121], 0.1f);
    EXPECT_FLOAT_EQ(out.svma[122], 0.09f);
    EXPECT_FLOAT_EQ(out.svma[123], 0.081f - 0.2f);
}

TEST(Svma, FollowsTheAverage) {
    const SeriesWindow w = shortWavyWindow();
    IndicatorSet out;
    computeSvma(w, IndicatorConstants{}, out);
    double average = 0;
    for (int i = 1; i <= 345; ++i) {
        // Days without volume are skipped entirely; letting them in as 0 would shrink the average.
        if (volume(w, i) > 0) average = 0.9 * average + 0.1 * signedVolume(w, i) / 1000;
        if (i >= 200) {
            EXPECT_NEAR(out.svma[at(i - 180)], average, 1e-5) << i;
        }
    }
}

// ---- Vol Osc ----

TEST(VolumeOscillator, RelativeVolumeAverages) {
    SeriesWindow w = flatWindow(11, 9, 10, 100);
    SlotSeries average;
    // An average of 100 against a volume of 100 makes the relative volume 1, so both averages rest
    // at 1 and their difference is 0 until slot 300.
    average.fill(100);
    setDay(w, 300, 11, 9, 10, 0);   // no volume: relative volume 0
    setDay(w, 301, 0, 0, 10, 100);  // no prices: skipped, stores 0
    average[302] = 0;               // no average: relative volume 0
    IndicatorSet out;
    out.volumeOscillator = unwrittenSeries();
    computeVolumeOscillator(w, IndicatorConstants{}, average, out);  // 0.25 and 0.10
    EXPECT_EQ(out.volumeOscillator[119], 0.0f);
    EXPECT_FLOAT_EQ(out.volumeOscillator[120], 0.75f - 0.9f);
    // The skipped day shows 0, but the averages keep 0.75 and 0.9 behind it. Slot 302 goes on from
    // those values, giving 0.5625 and 0.81, and not from a fresh start.
    EXPECT_EQ(out.volumeOscillator[121], 0.0f);
    EXPECT_FLOAT_EQ(out.volumeOscillator[122], 0.5625f - 0.81f);
    EXPECT_FLOAT_EQ(out.volumeOscillator[123], (0.75f * 0.5625f + 0.25f) - (0.9f * 0.81f + 0.1f));
}

TEST(VolumeOscillator, FollowsTheAverages) {
    const SeriesWindow w = shortWavyWindow();
    SlotSeries average;
    // The volume average is passed in by the caller, so the test builds one itself. It holds its
    // value on days without volume.
    double v = 0;
    for (int i = 0; i <= 345; ++i) {
        if (volume(w, i) > 0) v = 0.095 * volume(w, i) + 0.905 * v;
        average[at(i)] = static_cast<float>(v);
    }
    IndicatorSet out;
    computeVolumeOscillator(w, IndicatorConstants{}, average, out);
    double fast = 0, slow = 0;
    for (int i = 0; i <= 345; ++i) {
        // Without a positive high and low the day is passed over before the averages are touched,
        // and a visible entry reads 0.
        if (!(high(w, i) > 0 && low(w, i) > 0)) {
            if (i >= 200) {
                EXPECT_EQ(out.volumeOscillator[at(i - 180)], 0.0f) << i;
            }
            continue;
        }
        const double x = volume(w, i) > 0 && average[at(i)] > 0 ? volume(w, i) / average[at(i)] : 0;
        // Slot 0 starts both averages at its relative volume. If slot 0 has no prices this is
        // never reached, and the averages build up from 0.
        if (i == 0) {
            fast = slow = x;
            continue;
        }
        fast = 0.75 * fast + 0.25 * x;
        slow = 0.9 * slow + 0.1 * x;
        if (i >= 200) {
            EXPECT_NEAR(out.volumeOscillator[at(i - 180)], fast - slow, 1e-5) << i;
        }
    }
}

// ---- d VA% ----

TEST(VolumeAccumPct, LocationWeightedVolumeOverTheLastDays) {
    const SeriesWindow w = wavyWindow();
    IndicatorConstants c;
    c.vaPctDays = 21;
    IndicatorSet out;
    computeVolumeAccumPct(w, c, out);
    for (int i = 200; i <= 345; ++i) {
        double flow = 0, total = 0;
        for (int m = i - 20; m <= i; ++m) {
            const double range = high(w, m) - low(w, m);
            // The location runs from −1 at the low to +1 at the high. Dividing by the range needs
            // a high above the low on each day summed, so this reference does not suit flat days.
            flow += volume(w, m) * (2 * close(w, m) - low(w, m) - high(w, m)) / range;
            total += volume(w, m);
        }
        EXPECT_NEAR(out.volumeAccumPct[at(i - 180)], flow / total * 100, 1e-3) << i;
    }
}

// Two days; a day without prices stores nothing and stays out of the sums, which then hold
// one day more.
TEST(VolumeAccumPct, SkippedDayLengthensTheWindow) {
    SeriesWindow w = flatWindow(11, 9, 11, 100);  // closes at the high: +1
    setDay(w, 200, 11, 9, 9, 100);                // at the low: −1
    setDay(w, 201, 11, 9, 11, 300);
    setDay(w, 202, 0, 0, 10, 500);  // no prices (its volume never enters the sums)
    IndicatorConstants c;
    // With two days, slot 203 pushes out slot 201 and not slot 200, as the skipped day moved
    // nothing. At slot 204 the skipped day's turn to leave comes and it takes out 0. Taking out
    // its volume of 500 would turn the volume sum of 300 into −200.
    c.vaPctDays = 2;
    IndicatorSet out;
    out.volumeAccumPct = unwrittenSeries();
    computeVolumeAccumPct(w, c, out);
    EXPECT_EQ(out.volumeAccumPct[19], kUnwritten);
    EXPECT_EQ(out.volumeAccumPct[20], 0.0f);                      // 199, 200
    EXPECT_FLOAT_EQ(out.volumeAccumPct[21], 200.0f / 400 * 100);  // 200, 201
    EXPECT_EQ(out.volumeAccumPct[22], kUnwritten);
    EXPECT_EQ(out.volumeAccumPct[23], 0.0f);                      // 200, 203
    EXPECT_FLOAT_EQ(out.volumeAccumPct[24], 100.0f / 300 * 100);  // 200, 203, 204
}

TEST(VolumeAccumPct, NoRangeOrNoVolume) {
    IndicatorSet out;
    computeVolumeAccumPct(flatWindow(10, 10, 10, 100), IndicatorConstants{}, out);
    EXPECT_EQ(out.volumeAccumPct[100], 0.0f);  // no range: location 0
    computeVolumeAccumPct(flatWindow(11, 9, 11, 0), IndicatorConstants{}, out);
    EXPECT_EQ(out.volumeAccumPct[100], 0.0f);  // no volume: V is 0
}

// ---- d OBV% ----

TEST(ObvPct, SignedVolumeOverTheLastDays) {
    const SeriesWindow w = wavyWindow();
    IndicatorSet out;
    computeObvPct(w, IndicatorConstants{}, out);
    for (int i = 200; i <= 345; ++i) {
        // The volume total starts at 1, as in the tested function, which keeps the divisor above
        // zero even when no volume was traded.
        double sum = 0, total = 1;
        for (int m = i - 20; m <= i; ++m) {
            sum += signedVolume(w, m) / 1000;
            total += volume(w, m);
        }
        EXPECT_NEAR(out.obvPct[at(i - 180)], sum * 1000 / total * 100, 1e-3) << i;
    }
}

TEST(ObvPct, HandCases) {
    IndicatorConstants one;
    one.obvPctDays = 1;
    {
        SCOPED_TRACE("the volume sum starts at 1");
        SeriesWindow w = flatWindow(11, 9, 10, 100);
        setDay(w, 200, 12, 10, 11, 100);
        IndicatorSet out;
        computeObvPct(w, one, out);
        // The rise puts 0.1 thousand in the sum, and the volume is 1 + 100, so the result is 99.01
        // and not a full 100.
        EXPECT_FLOAT_EQ(out.obvPct[20], 0.1f * 1000 / 101 * 100);
    }
    {
        SCOPED_TRACE("unchanged closes");
        IndicatorSet out;
        computeObvPct(flatWindow(11, 9, 10, 100), IndicatorConstants{}, out);
        for (int k = 20; k <= 165; ++k)
            EXPECT_EQ(out.obvPct[at(k)], 0.0f);
    }
    // An empty day stores 0 and does not slide the sums; with or without a volume of its own.
    forEachCase({0, 500}, [&](int emptyVolume) {
        SCOPED_TRACE(emptyVolume);
        SeriesWindow w = flatWindow(0, 0, 0, 100);
        // Closes alone rise here while the highs and lows stay 0. These days still count for this
        // indicator, and each adds its full volume of 100 as a rise.
        for (int i = 0; i <= 345; ++i)
            w.close[at(i)] = static_cast<float>(10 + i);
        setDay(w, 250, 0, 0, 0, emptyVolume);
        IndicatorConstants two;
        two.obvPctDays = 2;
        IndicatorSet out;
        out.obvPct = unwrittenSeries();
        computeObvPct(w, two, out);
        EXPECT_FLOAT_EQ(out.obvPct[69], 0.2f * 1000 / 201 * 100);
        // Slot 250 stores 0 and removes nothing, so slot 251 pushes out slot 249 and slot 248
        // stays. At slot 252 the empty day leaves with the 0 it put in, so three days remain in
        // the sums, whichever volume it had.
        EXPECT_EQ(out.obvPct[70], 0.0f);
        EXPECT_FLOAT_EQ(out.obvPct[71], 0.2f * 1000 / 201 * 100);  // 248, 251
        EXPECT_FLOAT_EQ(out.obvPct[72], 0.3f * 1000 / 301 * 100);  // 248, 251, 252
    });
}

// ---- Money FLW ----

double referenceMoneyFlow(const SeriesWindow& w, int n, int i) {
    double positive = 0, negative = 0;
    // The sum covers n + 1 days and also reads the close before the oldest one. With 40 days at
    // slot 200 it reaches back to slot 159.
    for (int m = i - n; m <= i; ++m) {
        const double flow = (high(w, m) + low(w, m) + close(w, m)) / 3 * volume(w, m);
        (close(w, m) > close(w, m - 1) ? positive : negative) += flow;
    }
    // Without negative flow the index is 0, not 100, which also avoids dividing by 0.
    return negative == 0 ? 0 : 100 - 100 / (1 + positive / negative);
}

TEST(MoneyFlow, FlowOverTheLastDaysAndOne) {
    const SeriesWindow w = wavyWindow();
    for (int n : {1, 10, 40}) {
        IndicatorConstants c;
        c.moneyFlowDays = static_cast<std::int16_t>(n);
        IndicatorSet out;
        computeMoneyFlow(w, c, out);
        for (int i = 200; i <= 345; ++i) {
            EXPECT_NEAR(out.moneyFlowIndex[at(i - 180)], referenceMoneyFlow(w, n, i), 1e-3) << i;
        }
    }
}

TEST(MoneyFlow, HandCases) {
    IndicatorConstants one;
    one.moneyFlowDays = 1;
    {
        SCOPED_TRACE("every close rising: no negative flow, index 0");
        SeriesWindow w = flatWindow(0, 0, 0, 100);
        for (int i = 0; i <= 345; ++i) {
            const float c = static_cast<float>(10 + i);
            setDay(w, i, c + 1, c - 1, c, 100);
        }
        IndicatorSet out;
        computeMoneyFlow(w, IndicatorConstants{}, out);
        for (int k = 20; k <= 165; ++k)
            EXPECT_EQ(out.moneyFlowIndex[at(k)], 0.0f);
    }
    {
        SCOPED_TRACE("an unchanged close is negative flow");
        SeriesWindow w = flatWindow(11, 9, 10, 100);
        setDay(w, 300, 11, 9, 10.5f, 100);  // rises; slot 299 was unchanged
        IndicatorSet out;
        computeMoneyFlow(w, one, out);
        // With one day the sums hold slots 299 and 300. Slot 299 is unchanged and gives a negative
        // flow of 30/3 · 100 = 1000, slot 300 a positive one of 30.5/3 · 100 = 1016.7. The index
        // is about 50.4.
        EXPECT_FLOAT_EQ(out.moneyFlowIndex[120], 100 - 100 / (1 + 30.5f / 30));
    }
}

// ---- d Slope ----

TEST(VolumeSlope, SlopeOverTheLastDays) {
    // Volume follows a straight line over the slots, with an optional spike added on one day. A
    // row without a spike sets both spike fields to 0.
    struct Case {
        const char* name;
        int n;
        int base, perDay;  // volume = base + perDay × slot
        int spikeSlot, spike;
        int slot;
        double slope;
        float whole;
    };
    // For 10 days Σt = 55 and Σt² = 385. A rise of 10 a day gives 10 · (10 · 385 − 55²) / 385 =
    // 8250/385 = 21.43, not 10, because the divisor is Σt² alone. A spike of 385 cancels that
    // divisor: as the newest day it gives 10 · 10 − 55 = 45, as the oldest 10 · 1 − 55 = −45.
    const std::vector<Case> cases{
        {"constant", 10, 500, 0, 0, 0, 300, 0, 0},
        {"one day", 1, 500, 7, 0, 0, 300, 0, 0},
        {"rising", 10, 500, 10, 0, 0, 300, 8250.0 / 385, 21},
        {"falling: truncated toward zero", 10, 5000, -10, 0, 0, 300, -8250.0 / 385, -21},
        {"a spike as the newest day", 10, 0, 0, 300, 385, 300, 45, 45},
        {"a spike as the oldest day", 10, 0, 0, 291, 385, 300, -45, -45},
        {"a spike just out of the days", 10, 0, 0, 290, 385, 300, 0, 0},
    };
    forEachCase(cases, &Case::name, [](const Case& row) {
        SeriesWindow w = flatWindow(11, 9, 10, 0);
        for (int i = 0; i <= 345; ++i)
            w.volume[at(i)] = row.base + row.perDay * i;
        if (row.spike != 0) w.volume[at(row.spikeSlot)] += row.spike;
        IndicatorConstants c;
        c.slopeDays = static_cast<std::int16_t>(row.n);
        IndicatorSet out;
        computeVolumeSlope(w, c, out);
        EXPECT_NEAR(out.volumeSlope[at(row.slot - 180)], row.slope, 1e-4);
        EXPECT_EQ(out.volumeSlopeWhole[at(row.slot - 180)], row.whole);
    });
}

// The whole slope truncates the stored 32-bit slope: 299999.987 is stored as 300000.
TEST(VolumeSlope, WholeTruncatesTheStoredSlope) {
    SeriesWindow w = flatWindow(11, 9, 10, 0);
    // Over 10 days slot 299 has the factor 9 · 10 − 55 = 35 and slot 300 has 45, so the numerator
    // is 70 + 115499925 = 115499995, or 5 · 23099999.
    w.volume[299] = 2;
    w.volume[300] = 2566665;
    IndicatorSet out;
    computeVolumeSlope(w, IndicatorConstants{}, out);
    const double exact = 5.0 * 23099999 / 385;
    // Proves that the double value lies below 300000, where truncating it would give 299999.
    // Otherwise the last check could not tell which value was truncated.
    ASSERT_LT(exact, 300000.0);
    EXPECT_EQ(out.volumeSlope[120], 300000.0f);
    EXPECT_EQ(out.volumeSlopeWhole[120], 300000.0f);
}

// ---- Equal Vol ----

TEST(EqualVolume, HandCases) {
    SeriesWindow w = flatWindow(11, 9, 10, 100);
    setDay(w, 249, 12, 10, 11, 100);  // midpoint 10 → 11: change 1/11
    setDay(w, 250, 12, 10, 11, 0);    // no volume: skipped, stores 0
    setDay(w, 251, 12, 10, 11, 100);  // no change
    setDay(w, 252, 12, 12, 12, 200);  // no range: the ratio is kept
    emptyDay(w, 260);
    IndicatorSet out;
    out.equalVolume = unwrittenSeries();
    computeEqualVolume(w, IndicatorConstants{}, out);  // s = 0.18
    // At slot 249 volume and range both equal their averages, so the ratio is 1 and only the
    // change of 9.09 % counts, weighted by 0.18.
    const double e249 = 0.18 * (1.0 / 11 * 100);
    // The skipped day shows 0 but does not reset the running result, so slot 251 shrinks the value
    // of slot 249 once.
    const double e251 = 0.82 * e249;
    // The doubled volume at slot 252 has no effect on the result, because a day without a range
    // keeps the ratio of 1. It does move the volume average to 118 and the range average to 1.64.
    const double e252 = 0.18 * (1.0 / 12 * 100) / 1 + 0.82 * e251;
    EXPECT_EQ(out.equalVolume[68], 0.0f);
    EXPECT_NEAR(out.equalVolume[69], e249, 1e-5);
    EXPECT_EQ(out.equalVolume[70], 0.0f);
    EXPECT_NEAR(out.equalVolume[71], e251, 1e-5);
    EXPECT_NEAR(out.equalVolume[72], e252, 1e-5);
    // After the empty day the change is measured from a midpoint of 0: 100 %.
    EXPECT_EQ(out.equalVolume[80], 0.0f);
    const double before = out.equalVolume[79];
    // The empty day leaves the running result alone, so taking off 0.82 times the value before it
    // leaves only the new day's part. The bounds are loose because slot 252 still weighs on the
    // averages: the ratio is about 0.93 here, not exactly 1.
    const double ratio = out.equalVolume[81] - 0.82 * before;  // s · 100 / q
    EXPECT_GT(ratio, 0.18 * 100 / 2);
    EXPECT_LT(ratio, 0.18 * 100 * 2);
}

TEST(EqualVolume, FollowsTheAverages) {
    const SeriesWindow w = shortWavyWindow();
    IndicatorSet out;
    computeEqualVolume(w, IndicatorConstants{}, out);
    const double s = 0.18;
    double e = 0, q = 1, v = volume(w, 0), m = (high(w, 0) + low(w, 0)) / 2;
    // Starting at 1 or more keeps the average range above zero, so dividing by it stays defined
    // even when the first days have no range.
    double r = std::max(high(w, 0) - low(w, 0), 1.0);
    for (int i = 1; i <= 345; ++i) {
        const double range = high(w, i) - low(w, i);
        const double previous = m;
        // The midpoint moves before the day is judged, so a skipped day still becomes the base for
        // the next change.
        m = (high(w, i) + low(w, i)) / 2;
        if (m > 0 && volume(w, i) > 0) {
            const double change = (m - previous) / m * 100;
            v = s * volume(w, i) + (1 - s) * v;
            r = s * range + (1 - s) * r;
            // A day without a range leaves q as it was; updating it would divide by 0.
            if (range / r > 0) q = (volume(w, i) / v) / (range / r);
            e = s * change / q + (1 - s) * e;
        } else if (i >= 200) {
            EXPECT_EQ(out.equalVolume[at(i - 180)], 0.0f) << i;
            continue;
        }
        if (i >= 200) {
            EXPECT_NEAR(out.equalVolume[at(i - 180)], e, 1e-3) << i;
        }
    }
}

// ---- Volume indexes ----

TEST(VolumeIndexes, AddChangesByVolumeDirection) {
    SeriesWindow w = flatWindow(11, 9, 10, 100);
    setDay(w, 181, 12, 10, 11, 200);       // up 10 % on rising volume
    setDay(w, 182, 12, 10, 11, 200);       // unchanged on equal volume
    setDay(w, 183, 12, 11, 11.55f, 200);   // up 5 % on equal volume
    setDay(w, 184, 11, 10, 10.395f, 150);  // down 10 % on falling volume
    emptyDay(w, 185);                      // to 0: −100 % on falling volume
    setDay(w, 186, 11, 9, 10, 100);        // from an empty day: no change
    IndicatorConstants c;
    c.volIndexDays = 21;
    IndicatorSet out;
    out.pvi = out.nvi = out.pviAverage = out.nviAverage = unwrittenSeries();
    computeVolumeIndexes(w, c, out);
    // Index 0 is slot 180, where all four series start at 100. Changes are added, so a fall of 10
    // % takes 105 to 95, not 94.5, and the empty day's −100 brings it to −5. Equal volume counts
    // as not rising, which sends the 5 % of slot 183 to the negative index.
    const std::vector<double> pvi{100, 110, 110, 110, 110, 110, 110, 110};
    const std::vector<double> nvi{100, 100, 100, 105, 95, -5, -5, -5};
    const double weight = 2.0 / 22;
    double pviAverage = 100, nviAverage = 100;
    for (int k = 0; k < static_cast<int>(pvi.size()); ++k) {
        SCOPED_TRACE(k);
        // The averages start at 100 as well, so the first day must not be averaged in; from index
        // 1 on they follow with the 21-day weight of 2/22.
        if (k > 0) {
            pviAverage = weight * pvi[at(k)] + (1 - weight) * pviAverage;
            nviAverage = weight * nvi[at(k)] + (1 - weight) * nviAverage;
        }
        EXPECT_NEAR(out.pvi[at(k)], pvi[at(k)], 1e-3);
        EXPECT_NEAR(out.nvi[at(k)], nvi[at(k)], 1e-3);
        EXPECT_NEAR(out.pviAverage[at(k)], pviAverage, 1e-3);
        EXPECT_NEAR(out.nviAverage[at(k)], nviAverage, 1e-3);
    }
}

}  // namespace
}  // namespace plotmod
