/*
 * Runs the rating pass and the band pass over made-up price windows and compares the resulting
 * series with values worked out by hand or by a second, simpler calculation. Small builders fill
 * all slots of a window, and a test then alters single slots to set up the one situation it is
 * about. Prices go in by slot but nearly all results come out by display index, 180 lower, so
 * slotOf and displayIndexOf convert between the two. The band pass reads what the rating pass
 * wrote, so the tests call computeRatingPass before computeBands on the same window.
 */
#include "analysis/expert/rating_pass.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

#include "analysis/expert/market_phase.h"
#include "analysis/indicators/indicators.h"
#include "platform/testing/table_cases.h"

namespace plotmod {
namespace {

using platform::testing::forEachCase;

constexpr std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

void setDay(SeriesWindow& w, int slot, float high, float low, float close, int volume) {
    w.high[at(slot)] = high;
    w.low[at(slot)] = low;
    w.close[at(slot)] = close;
    w.volume[at(slot)] = volume;
}

SeriesWindow constantWindow(float price) {
    SeriesWindow w;
    for (int i = 0; i < kWindowSlots; ++i)
        setDay(w, i, price, price, price, 100);
    return w;
}

// Closes that rise and fall in a long wave, with highs and lows around them.
SeriesWindow wavyWindow() {
    SeriesWindow w;
    for (int i = 0; i < kWindowSlots; ++i) {
        // Multiplying by 7 modulo 23 visits all 23 steps before repeating, so the close moves by
        // +1.77 or −3.98 from one slot to the next. Neighbouring closes are never equal, so a band
        // that is carried over differs from one that is smoothed again.
        const float c =
            20.0f + static_cast<float>((i * 7) % 23) * 0.25f + static_cast<float>(i) * 0.02f;
        setDay(w, i, c + 0.5f, c - 0.75f, c, 100 + (i * 37) % 400);
    }
    return w;
}

TEST(ClassifyPhase, RawCodesAndAdjustments) {
    struct Case {
        int s, delta, previous, phase;
    };
    // Each group walks the change across the borders of its bands, with a previous phase that no
    // adjustment row matches: 4 for the falling slope, 1 or 4 for the rising one. The last group
    // then repeats such pairs with phases that do match; for example slope 10 with change −3 has
    // raw code 3, which becomes 5 after phase 4.
    const std::vector<Case> cases{
        // Falling slope.
        {-10, -11, 4, 4},
        {-10, -10, 4, 5},
        {-10, -1, 4, 5},
        {-10, 0, 4, 6},
        {-10, 9, 4, 6},
        {-10, 10, 4, 1},
        // Rising or flat slope.
        {10, 11, 4, 1},
        {10, 10, 1, 2},
        {10, 1, 1, 2},
        {10, 0, 1, 2},
        {10, -2, 1, 2},  // 2 < 0.3 · 10
        {10, -3, 1, 3},
        {10, -9, 1, 3},
        {10, -10, 1, 4},
        {0, 0, 1, 4},
        // The previous phase turns some raw codes.
        {10, 0, 4, 6},
        {10, 0, 5, 6},
        {10, 0, 6, 1},
        {10, -3, 4, 5},
        {10, -3, 5, 5},
        {10, -3, 6, 4},
        {-10, -1, 1, 4},
        {-10, -1, 2, 4},
        {-10, -1, 3, 4},
        {-10, -1, 6, 5},
        {-10, 0, 1, 2},
        {-10, 0, 2, 2},
        {-10, 0, 3, 1},
        {-10, 0, 6, 6},
    };
    forEachCase(cases, [](const Case& c) {
        EXPECT_EQ(classifyPhase(c.s, c.delta, static_cast<std::int16_t>(c.previous)), c.phase)
            << "s " << c.s << " delta " << c.delta << " previous " << c.previous;
    });
}

// The divisor is today's band, not yesterday's, so one point up and one point down from 100 differ
// in size: 1 / 101 gives 99 and −1 / 99 gives −101.
TEST(EsaSlope, TruncatesTowardZeroInHundredthsOfAPercent) {
    EXPECT_EQ(esaSlope(101.0f, 100.0f), 99);   // 99.0099…
    EXPECT_EQ(esaSlope(99.0f, 100.0f), -101);  // −101.01…
    EXPECT_EQ(esaSlope(50.0f, 50.0f), 0);
}

// The bands start at the close of slot 1, so smoothing equal closes never moves them and the slope
// and its change are both 0. A slope of 0 counts as not falling, and the last row of the raw
// table, −delta >= s, then gives phase 4.
TEST(RatingPass, ConstantClosesGiveFlatBandsAndPhaseFour) {
    const SeriesWindow w = constantWindow(25.5f);
    RatingSeries r;
    computeRatingPass(w, RatingParts::kAll, r);
    for (std::size_t k = 0; k < kFrameDays; ++k) {
        ASSERT_EQ(r.esa18[k], 25.5f) << k;
        ASSERT_EQ(r.esa07[k], 25.5f) << k;
        ASSERT_EQ(r.esa04[k], 25.5f) << k;
        ASSERT_EQ(r.esaOscillator[k], 0.0f) << k;
        ASSERT_EQ(r.closePct[k], 100.0f) << k;
        ASSERT_EQ(r.marketPhase[k], 4) << k;
        ASSERT_EQ(r.esaSlope[k], 0) << k;
        ASSERT_EQ(r.stoch21[k], 0.0f) << k;  // no range
    }
    BandSeries b;
    computeBands(w, r, b);
    // All visible highs and lows stand at 100 percent of the band, so the tenth entry of either
    // list is 100 and the limits fall on the band itself.
    EXPECT_EQ(b.upLimitPct, 100.0f);
    EXPECT_EQ(b.downLimitPct, 100.0f);
    EXPECT_EQ(b.upLimit[kLastVisible], 25.5f);
}

// A record of spaces inside the frame leaves its slot with zeros.
SeriesWindow windowWithBlankDay(int blankSlot) {
    SeriesWindow w = wavyWindow();
    setDay(w, blankSlot, 0, 0, 0, 0);
    return w;
}

TEST(RatingPass, InteriorEmptyDayCarriesTheBandsOfTheDayBefore) {
    // Slot 250 is display index 70, well after the first day with data, so it takes the carry path
    // and not the one for leading empty days.
    const int blank = 250;
    const SeriesWindow w = windowWithBlankDay(blank);
    const std::size_t k = at(displayIndexOf(blank));

    RatingSeries fresh;
    computeRatingPass(w, RatingParts::kAll, fresh);
    EXPECT_EQ(fresh.esa07[k], fresh.esa07[k - 1]);
    EXPECT_EQ(fresh.esa18[k], fresh.esa18[k - 1]);
    EXPECT_EQ(fresh.esa04[k], fresh.esa04[k - 1]);
    EXPECT_EQ(fresh.esaOscillator[k], fresh.esaOscillator[k - 1]);
    EXPECT_EQ(fresh.marketPhase[k], fresh.marketPhase[k - 1]);
    EXPECT_EQ(fresh.closePct[k], 0.0f);
    EXPECT_EQ(fresh.highPct[k], 0.0f);

    // The next day smooths from the carried band, so it stays at the price.
    const float c = w.close[at(blank + 1)];
    // The expected value repeats the pass's own arithmetic, double products cast once to float,
    // because the comparison is exact. It starts from the band at k - 1 to show that the blank day
    // changed nothing.
    EXPECT_EQ(fresh.esa07[k + 1],
              static_cast<float>(0.9275 * fresh.esa07[k - 1] + 0.0725 * static_cast<double>(c)));
    // Had the blank day left its band at 0, the next band would be 0.0725 of the close. closePct
    // would then come out near 1379 and the slope at 10000, so both bounds would break.
    EXPECT_NEAR(fresh.closePct[k + 1], 100.0, 10.0);
    EXPECT_LT(fresh.esaSlope[k + 1], 1000);

    // Whatever an earlier security left in the series makes no difference.
    RatingSeries reused;
    // The first run fills the series with values near 300, and the second must overwrite the blank
    // day's entries too, or they would differ from those of the fresh series.
    computeRatingPass(constantWindow(300.0f), RatingParts::kAll, reused);
    computeRatingPass(w, RatingParts::kAll, reused);
    EXPECT_EQ(reused.esa07, fresh.esa07);
    EXPECT_EQ(reused.marketPhase, fresh.marketPhase);
    EXPECT_EQ(reused.esaOscillator, fresh.esaOscillator);
}

// Display index 0 has no entry before it to copy, so an empty day there has to take the running
// values left by the warm-up slots 1 to 179.
TEST(RatingPass, EmptyFirstFrameSlotCarriesTheWarmUpValues) {
    const SeriesWindow w = windowWithBlankDay(kFrameStart);
    RatingSeries r;
    computeRatingPass(w, RatingParts::kBandsAndPhase, r);
    // The warm-up alone: the same window cut before slot 180.
    float e18 = w.close[1], e07 = e18, e04 = e18;
    // Starts at slot 1 although the bands already hold its close, just as the pass does; smoothing
    // that close with itself leaves them where they are.
    for (int i = 1; i < kFrameStart; ++i) {
        const double c = w.close[at(i)];
        e18 = static_cast<float>(0.82 * e18 + 0.18 * c);
        e07 = static_cast<float>(0.9275 * e07 + 0.0725 * c);
        e04 = static_cast<float>(0.96 * e04 + 0.04 * c);
    }
    EXPECT_EQ(r.esa18[0], e18);
    EXPECT_EQ(r.esa07[0], e07);
    EXPECT_EQ(r.esa04[0], e04);
    EXPECT_EQ(r.esaOscillator[0], static_cast<float>((static_cast<double>(e18) / e04 - 1) * 100));
    // The day after reads its previous band from entry 0, so this fails if the empty day did not
    // store the warm-up band there.
    EXPECT_EQ(r.esa07[1],
              static_cast<float>(0.9275 * e07 + 0.0725 * static_cast<double>(w.close[181])));
}

// A history that starts at `firstSlot`: the loader's empty days before it.
SeriesWindow lateHistory(int firstSlot) {
    SeriesWindow w = wavyWindow();
    for (int i = 0; i < firstSlot; ++i)
        setDay(w, i, 0, 0, 0, 0);
    return w;
}

TEST(RatingPass, LeadingEmptyDaysTakeTheFirstClose) {
    // Slot 260 is display index 80, so the empty days run through the whole warm-up and on into
    // the frame.
    const int first = 260;
    const SeriesWindow w = lateHistory(first);
    RatingSeries r;
    computeRatingPass(w, RatingParts::kAll, r);
    const std::size_t k = at(displayIndexOf(first));
    EXPECT_EQ(r.esa07[k - 1], w.close[first]);
    EXPECT_EQ(r.esa07[k - 2], 0.0f);  // the close of the next slot, itself empty
    EXPECT_EQ(r.marketPhase[k - 1], 1);
    // The day before holds this same close as its band, so the first smoothing mixes two equal
    // values and the band starts exactly at the price.
    EXPECT_EQ(r.esa07[k], w.close[first]);
    EXPECT_EQ(r.lowSince[kLastVisible], 0.0f);  // only positive lows lower it
    EXPECT_EQ(r.highSince[k], w.high[first]);
    EXPECT_EQ(r.obv[k - 1], 1000.0f);
}

// With no data at all, the loop over leading empty days runs to slot 345, where there is no next
// close to read and 0 is taken instead. Highs and lows of 0 are not ranked, so the band pass keeps
// its starting limits of 0 and 200.
TEST(RatingPass, WindowWithoutAnyDataStaysInBounds) {
    const SeriesWindow w;
    RatingSeries r;
    computeRatingPass(w, RatingParts::kAll, r);
    BandSeries b;
    computeBands(w, r, b);
    EXPECT_EQ(r.esa07[kLastVisible], 0.0f);
    EXPECT_EQ(b.upLimitPct, 0.0f);
    EXPECT_EQ(b.downLimitPct, 200.0f);
}

TEST(BandPass, FewerThanTenVisibleDaysLeaveTheListsAtTheirStart) {
    // Data begins at slot 341, which leaves five visible days. They fill five places of each
    // ranked list, and the tenth keeps its start value: 0 for the highs and 200 for the lows, so
    // the down limit is twice the band.
    const SeriesWindow w = lateHistory(kLastSlot - 4);
    RatingSeries r;
    computeRatingPass(w, RatingParts::kAll, r);
    BandSeries b;
    computeBands(w, r, b);
    EXPECT_EQ(b.upLimitPct, 0.0f);
    EXPECT_EQ(b.downLimitPct, 200.0f);
    EXPECT_EQ(b.upLimit[kLastVisible], 0.0f);
    EXPECT_EQ(b.downLimit[kLastVisible], 2 * r.esa07[kLastVisible]);
}

TEST(BandPass, TenthLargestHighAndTenthSmallestLow) {
    SeriesWindow w = constantWindow(10.0f);
    // Highs 11, 12, …, 22 and lows 9, 8.5, …: the tenth of each list.
    for (int n = 0; n < 12; ++n) {
        // The closes stay at 10, so the band does too, and the altered days, display indexes 120
        // to 131 and 40 to 51, are all visible. Twelve values for ten places make the lists push
        // entries out: the tenth-largest high is 13, or 130 percent, and the tenth-smallest low is
        // 8, or 80 percent.
        w.high[at(300 + n)] = 11.0f + static_cast<float>(n);
        w.low[at(220 + n)] = 9.0f - 0.5f * static_cast<float>(n);
    }
    RatingSeries r;
    computeRatingPass(w, RatingParts::kAll, r);
    // Sorting a copy of the visible entries gives the tenth value independently of the ranked
    // insertion. The range starts at the first visible index because the band pass ignores the
    // days before it.
    std::vector<float> highs(r.highPct.begin() + kFirstVisible, r.highPct.end());
    std::vector<float> lows(r.lowPct.begin() + kFirstVisible, r.lowPct.end());
    std::sort(highs.rbegin(), highs.rend());
    std::sort(lows.begin(), lows.end());
    BandSeries b;
    computeBands(w, r, b);
    EXPECT_EQ(b.upLimitPct, highs[9]);
    EXPECT_EQ(b.downLimitPct, lows[9]);
    EXPECT_EQ(b.upLimit[100],
              static_cast<float>(static_cast<double>(r.esa07[100]) * b.upLimitPct / 100.0));
}

TEST(RuleInputs, DayWithoutAHighWidensTheMoneyFlowWindow) {
    SeriesWindow w;
    for (int i = 0; i < kWindowSlots; ++i)
        setDay(w, i, 11, 9, 11, 100);  // flow +volume
    w.close[229] = 9;                  // flow −volume
    setDay(w, 250, 0, 9, 10, 0);       // a close but no high: no flow that day
    RatingSeries r;
    computeRatingPass(w, RatingParts::kRuleInputs, r);
    auto pct = [&](int slot) { return r.moneyFlowPct21[at(displayIndexOf(slot))]; };
    // Slots 229 to 249 are twenty days at +100 and one at −100, a flow of 1900 on a volume of
    // 2100.
    EXPECT_FLOAT_EQ(pct(249), 1900.0f / 2100.0f * 100.0f);
    EXPECT_EQ(pct(250), 0.0f);
    EXPECT_EQ(r.accumDist[at(displayIndexOf(250))], r.accumDist[at(displayIndexOf(249))]);
    // Slot 229 is never slid out: the window keeps it beside the 21 newest days.
    EXPECT_FLOAT_EQ(pct(251), 1900.0f / 2100.0f * 100.0f);
    // Slot 250 put nothing in, so nothing leaves when its turn comes and the window grows to 22
    // days: slots 280 to 300 at +100 and slot 229 at −100, 2000 on 2200.
    EXPECT_FLOAT_EQ(pct(300), 2000.0f / 2200.0f * 100.0f);
}

// A skipped day puts nothing in and takes nothing out, in the 21-day money flow as in d VA%:
// a day with volume but an empty low leaves both at 50 % on closes halfway up the range, also
// once it has left the window (taking its volume out would give 1100 / 2100).
TEST(RuleInputs, SkippedDayTakesNothingOutOfTheMoneyFlowNorOfDVaPct) {
    SeriesWindow w;
    for (int i = 0; i < kWindowSlots; ++i)
        setDay(w, i, 11, 9, 10.5f, 100);  // location +0.5
    constexpr int kSkipped = 250;
    w.low[kSkipped] = 0;
    RatingSeries r;
    computeRatingPass(w, RatingParts::kRuleInputs, r);
    struct Case {
        std::int16_t days;
    };
    // Slot 250 would leave these windows at slots 251, 252, 271 and 310, all before the last slot,
    // so each length is also tested on days after the skipped one has passed out.
    const Case cases[] = {{1}, {2}, {21}, {60}};
    forEachCase(cases, [&](const Case& c) {
        IndicatorConstants constants;
        constants.vaPctDays = c.days;
        IndicatorSet va;
        computeVolumeAccumPct(w, constants, va);
        for (int i = slotOf(kFirstVisible); i < kWindowSlots; ++i) {
            if (i == kSkipped) continue;
            const std::size_t k = at(displayIndexOf(i));
            EXPECT_FLOAT_EQ(va.volumeAccumPct[k], 50.0f) << c.days << " days, slot " << i;
            if (c.days == 21) {
                // Over 21 days the two calculations must agree to the last bit, not just closely,
                // hence the exact comparison.
                EXPECT_EQ(r.moneyFlowPct21[k], va.volumeAccumPct[k]) << "slot " << i;
            }
        }
    });
    EXPECT_EQ(r.moneyFlowPct21[at(displayIndexOf(kSkipped))], 0.0f);
}

TEST(RuleInputs, VolumeAverageCarriesOverDaysWithoutVolume) {
    SeriesWindow w = constantWindow(10.0f);
    w.volume[0] = 1000;
    w.volume[1] = 0;
    w.volume[2] = 2000;
    RatingSeries r;
    computeRatingPass(w, RatingParts::kRuleInputs, r);
    EXPECT_EQ(r.volumeAverage[0], 1000.0f);
    EXPECT_EQ(r.volumeAverage[1], 1000.0f);
    // Slot 1 has no volume and repeats 1000, so slot 2 smooths from that: 190 + 905 = 1095.
    EXPECT_EQ(r.volumeAverage[2], static_cast<float>(0.095 * 2000 + 0.905 * 1000.0));
}

TEST(RuleInputs, StochasticKeepsAHighTwentyOneSlotsBack) {
    SeriesWindow w;
    for (int i = 0; i < kWindowSlots; ++i)
        setDay(w, i, 20, 10, 15, 100);
    w.high[250] = 50;
    RatingSeries r;
    computeRatingPass(w, RatingParts::kRuleInputs, r);
    // The 21 slots ending at 271 begin at 251, yet the high of slot 250 still counts here and
    // drops out one slot later.
    EXPECT_FLOAT_EQ(r.stoch21[at(displayIndexOf(271))], 12.5f);  // 5 / 40
    EXPECT_FLOAT_EQ(r.stoch21[at(displayIndexOf(272))], 50.0f);  // rescanned: 5 / 10
}

TEST(RuleInputs, OnBalanceVolumeAndItsExtremes) {
    SeriesWindow w = constantWindow(10.0f);
    // A volume of 100 moves the line by 0.1 from its start at 1000. A single raised close
    // therefore gives two moves, up on its own day and down on the next, when the close returns to
    // 10.
    w.close[195] = 11;  // up 100 → 1000.1, down at 196 → back to 1000
    w.close[210] = 12;  // up: a new high from slot 201 on
    w.close[211] = 12;  // unchanged: no volume
    w.close[220] = 9;   // two falls: 212 (12 → 10) and 220 (10 → 9)
    w.close[221] = 0;   // empty: repeats
    RatingSeries r;
    computeRatingPass(w, RatingParts::kRuleInputs, r);
    auto obvAt = [&](const IndicatorSeries& s, int slot) { return s[at(displayIndexOf(slot))]; };
    EXPECT_EQ(r.obv[0], 1000.0f);
    EXPECT_FLOAT_EQ(obvAt(r.obv, 195), 1000.1f);
    EXPECT_FLOAT_EQ(obvAt(r.obvHigh, 195), 1000.1f);  // reset to the line up to slot 200
    EXPECT_FLOAT_EQ(obvAt(r.obvHigh, 200), 1000.0f);
    EXPECT_FLOAT_EQ(obvAt(r.obv, 210), 1000.1f);
    EXPECT_FLOAT_EQ(obvAt(r.obvHigh, 210), 1000.1f);
    EXPECT_FLOAT_EQ(obvAt(r.obv, 211), 1000.1f);
    EXPECT_FLOAT_EQ(obvAt(r.obv, 220), 999.9f);
    EXPECT_FLOAT_EQ(obvAt(r.obvLow, 220), 999.9f);
    EXPECT_FLOAT_EQ(obvAt(r.obv, 221), 999.9f);
    // The high set at slot 210 still stands twenty slots later, although the line fell to 999.9 in
    // between.
    EXPECT_FLOAT_EQ(obvAt(r.obvHigh, 230), 1000.1f);
}

TEST(RuleInputs, MoneyFlowIndexCountsUnchangedClosesAsNegative) {
    SeriesWindow w = constantWindow(10.0f);
    RatingSeries r;
    computeRatingPass(w, RatingParts::kRuleInputs, r);
    EXPECT_EQ(r.mfi10[100], 0.0f);  // all negative: ratio 0 … and the formula gives 0

    for (int i = 0; i < kWindowSlots; ++i)
        w.close[at(i)] = 10.0f + 0.01f * static_cast<float>(i);  // all rising
    computeRatingPass(w, RatingParts::kRuleInputs, r);
    EXPECT_EQ(r.mfi10[100], 0.0f);  // no negative flow: ratio 0

    // Display index 100 is slot 280, and the index covers the eleven days 270 to 280. Slot 277
    // takes the close of 276 and becomes the one negative day; 278 still rises, so the other ten
    // stay positive and the ratio has a divisor.
    const int d = slotOf(100);
    w.close[at(d - 3)] = w.close[at(d - 4)];  // one unchanged day among eleven
    computeRatingPass(w, RatingParts::kRuleInputs, r);
    double positive = 0, negative = 0;
    for (int m = d - 10; m <= d; ++m) {
        const double flow =
            (static_cast<double>(w.high[at(m)]) + w.low[at(m)] + w.close[at(m)]) / 3.0 * 100;
        (w.close[at(m)] - w.close[at(m - 1)] > 0 ? positive : negative) += flow;
    }
    EXPECT_EQ(r.mfi10[100], static_cast<float>(100.0 - 100.0 / (1.0 + positive / negative)));
}

// Keeps the display indexes in the order of the calls, so that one comparison of the two lists
// checks both which days were drawn and their order.
struct RecordingDrawing : PassDrawing {
    std::vector<int> bars, dots;
    float lastClose = 0;
    void priceBar(int k, float, float, float, float) override { bars.push_back(k); }
    void passValues(float close, float, float, float, float, float) override { lastClose = close; }
    void limitDots(int k, float, float, float) override { dots.push_back(k); }
};

TEST(RatingPass, DrawingGetsEveryVisibleDayWithData) {
    const SeriesWindow w = windowWithBlankDay(300);
    RecordingDrawing drawing;
    RatingSeries r;
    computeRatingPass(w, RatingParts::kAll, r, &drawing);
    BandSeries b;
    computeBands(w, r, b, &drawing);
    // Display indexes 20 to 165 are 146 days; the blank slot 300, index 120, gets neither a bar
    // nor dots.
    EXPECT_EQ(drawing.bars.size(), 145u);
    EXPECT_EQ(drawing.bars.front(), kFirstVisible);
    EXPECT_EQ(drawing.dots, drawing.bars);
    EXPECT_EQ(drawing.lastClose, w.close[kLastSlot]);
}

}  // namespace
}  // namespace plotmod
