/*
 * Rates one day, display index 100, from a window and a rating series that are zero except for the
 * few values a test plants, then checks which message each group left and how the probabilities
 * came out. The fixture's helpers count days back from the rated day and turn them into a slot or
 * a display index. Where a test knows the weight code it expects, it folds that code through
 * combineEvidence and compares exactly; the arithmetic of the fold has its own test at the end.
 * The inputs stay in place between calls, so a test that rates repeatedly must overwrite what it
 * changed.
 */
#include "analysis/expert/rule_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

#include "platform/testing/table_cases.h"

namespace plotmod {
namespace {

using platform::testing::forEachCase;

constexpr int kDay = 100;  // the rated display index
constexpr std::size_t kSlot = kDay + kFrameStart;

// All-zero inputs fire no group; each test sets only what its rules look at.
struct RuleFixture : ::testing::Test {
    SeriesWindow w{};
    RatingSeries r{};
    RuleMessages messages{};

    // Rates with whatever the test has planted so far; the messages of an earlier call are
    // replaced, so they must be checked before the next one.
    ExpertRating rate() { return evaluateRules(w, r, kDay, messages); }
    float& close(int back) { return w.close[kSlot - static_cast<std::size_t>(back)]; }
    float& at(IndicatorSeries& s, int back) { return s[static_cast<std::size_t>(kDay - back)]; }
    // Lists the nonzero messages in group order. When no group fired, the list holds 150 and is
    // not empty.
    std::vector<int> fired() const {
        std::vector<int> out;
        for (std::int16_t m : messages) {
            if (m != 0) out.push_back(m);
        }
        return out;
    }
};

TEST_F(RuleFixture, NoGroupFiredKeepsThePriorAndListsMessage150) {
    const ExpertRating e = rate();
    EXPECT_FLOAT_EQ(e.upRating, 0.33f);
    EXPECT_FLOAT_EQ(e.neutralRating, 0.34f);
    EXPECT_FLOAT_EQ(e.downRating, 0.33f);
    EXPECT_EQ(shownRating(e.upRating), 33);
    EXPECT_EQ(shownRating(e.downRating), 33);
    RuleMessages expected{};
    expected[0] = kNoRuleFired;
    EXPECT_EQ(messages, expected);
}

TEST_F(RuleFixture, ObvDivergenceAloneRates90And3) {
    at(r.obv, 1) = 1;  // the close is the lowest of 21 days, the line is not
    at(r.obv, 0) = 5;
    at(r.obvLow, 0) = 5;
    const ExpertRating e = rate();
    EXPECT_EQ(fired(), std::vector<int>{167});
    // The figures match a single weight of 9003: 0.33 · 0.90 = 0.297 over a total of 0.3307 gives
    // 0.898.
    EXPECT_NEAR(e.upRating, 0.898, 0.0005);
    EXPECT_NEAR(e.neutralRating, 0.072, 0.0005);
    EXPECT_NEAR(e.downRating, 0.030, 0.0005);
    EXPECT_EQ(shownRating(e.upRating), 90);
    EXPECT_EQ(shownRating(e.downRating), 3);
}

TEST_F(RuleFixture, OpposedDivergencesBalance) {
    at(r.obv, 1) = 1;
    at(r.obv, 0) = 5;
    at(r.obvLow, 0) = 5;
    at(r.moneyFlowPct21, 0) = -4;  // flat closes are both lowest and highest
    const ExpertRating e = rate();
    EXPECT_EQ(fired(), (std::vector<int>{167, 172}));
    // Mirrored beliefs of 90 and 3 percent multiply to the same product for up and down, so the
    // two ratings meet at 0.457 and the rest stays neutral.
    EXPECT_NEAR(e.upRating, 0.457, 0.0005);
    EXPECT_NEAR(e.downRating, 0.457, 0.0005);
    EXPECT_EQ(shownRating(e.upRating), 46);
    EXPECT_EQ(shownRating(e.downRating), 46);
}

TEST_F(RuleFixture, PhaseOneWithAnUpCrossOfTheMiddleBand) {
    r.marketPhase[kDay] = 1;
    // The close goes from 5 to 10 while the band stays at 8, so it lies below the band the day
    // before and above it on the rated day.
    close(1) = 5;
    close(0) = 10;
    at(r.esa07, 1) = 8;
    at(r.esa07, 0) = 8;
    const ExpertRating e = rate();
    EXPECT_EQ(fired(), (std::vector<int>{151, 157}));
    EXPECT_EQ(shownRating(e.upRating), 57);
    EXPECT_EQ(shownRating(e.downRating), 10);
}

TEST_F(RuleFixture, EveryPhaseHasItsMessage) {
    const std::array<int, 6> messagesByPhase{151, 152, 153, 154, 155, 156};
    for (int phase = 1; phase <= 6; ++phase) {
        r.marketPhase[kDay] = static_cast<std::int16_t>(phase);
        rate();
        EXPECT_EQ(messages[0], messagesByPhase[static_cast<std::size_t>(phase - 1)]);
    }
}

TEST_F(RuleFixture, UnchangedClosesOnRisingVolumeKeepTheBearishRun) {
    for (int back = 0; back < 4; ++back)
        close(back) = 12;
    for (int back = 0; back < 4; ++back) {
        // The average rises 7, 8, 9, 10 toward the rated day, while all four closes are 12.
        r.volumeAverage[kSlot - static_cast<std::size_t>(back)] = static_cast<float>(10 - back);
    }
    rate();
    EXPECT_EQ(messages[4], 164);
    RuleWeights weights{};
    // 2047 stands for 20 percent up and 47 percent down, leaving 33 neutral. The exact match below
    // also needs the other groups to add nothing to the result.
    weights[4] = 2047;
    const ExpertRating e = rate();
    const ExpertRating expected = combineEvidence(weights);
    EXPECT_EQ(e.upRating, expected.upRating);
    EXPECT_EQ(e.downRating, expected.downRating);
}

TEST_F(RuleFixture, GapMustExceedAQuarterDollar) {
    struct Case {
        float lowToday, highBefore, highToday, lowBefore;
        int message;
    };
    // All prices are binary fractions, so the differences are exact. A gap of 0.25 stays silent
    // and 0.3125 fires: upward from the earlier high to today's low, downward from the earlier low
    // to today's high.
    const std::array<Case, 4> cases{{
        {10.25f, 10.0f, 11.0f, 9.0f, 0},
        {10.3125f, 10.0f, 11.0f, 9.0f, 169},
        {8.0f, 10.0f, 9.75f, 10.0f, 0},
        {8.0f, 10.0f, 9.6875f, 10.0f, 170},
    }};
    forEachCase(cases, [&](const Case& c) {
        w.low[kSlot] = c.lowToday;
        w.high[kSlot] = c.highToday;
        w.high[kSlot - 1] = c.highBefore;
        w.low[kSlot - 1] = c.lowBefore;
        rate();
        EXPECT_EQ(messages[7], c.message) << c.lowToday << " " << c.highToday;
    });
}

TEST_F(RuleFixture, NewHighAndLowSinceTheFrameKeepTheSecondTests) {
    w.high[kSlot] = 12;
    w.low[kSlot] = 8;
    w.volume[kSlot] = 500;
    r.volumeAverage[kSlot] = 100;
    // Today's high and low equal the running extremes, so the day is a new high and a new low at
    // once, while the on-balance line at 1000 reaches neither of its own, 990 and 1010.
    at(r.highSince, 0) = 12;
    at(r.lowSince, 0) = 8;
    at(r.obv, 0) = 1000;
    at(r.obvLow, 0) = 990;
    at(r.obvHigh, 0) = 1010;
    rate();
    EXPECT_EQ(messages[10], 176);
    EXPECT_EQ(messages[11], 187);
}

TEST_F(RuleFixture, MoneyFlowIndexTurns) {
    struct Case {
        std::array<float, 5> m;  // j − 4 .. j
        int message;
        int weight;
    };
    // Peak and trough beliefs are 32-bit floats before they become percent: 0.83 is
    // 0.829999983 and gives 82.
    const std::array<Case, 6> cases{{
        {{60, 70, 80, 75, 70}, 181, 293},
        {{60, 70, 75, 75, 70}, 181, 582},
        {{40, 30, 20, 25, 30}, 182, 9302},
        {{30, 10, 20, 15, 25}, 183, 8510},
        {{90, 88, 86, 85, 75}, 184, 1085},
        {{50, 50, 50, 50, 50}, 0, 0},
    }};
    forEachCase(cases, [&](const Case& c) {
        for (int back = 0; back < 5; ++back) {
            // The rows are written oldest first, so entry 4 goes to the rated day and entry 0 to
            // the day four back.
            at(r.mfi10, back) = c.m[static_cast<std::size_t>(4 - back)];
        }
        const ExpertRating e = rate();
        EXPECT_EQ(messages[14], c.message) << c.m[2];
        RuleWeights weights{};
        // A code below 1000 has a one-digit up part: 293 is 2 percent up and 93 down, while 9302
        // is 93 up and 2 down.
        weights[14] = static_cast<std::int16_t>(c.weight);
        const ExpertRating expected = combineEvidence(weights);
        EXPECT_EQ(e.upRating, expected.upRating) << c.m[2];
        EXPECT_EQ(e.downRating, expected.downRating) << c.m[2];
    });
}

TEST_F(RuleFixture, StochasticLeavesItsExtremesWithTheOscillator) {
    at(r.stoch21, 1) = 15;
    at(r.stoch21, 0) = 25;
    at(r.esaOscillator, 1) = 1;
    at(r.esaOscillator, 0) = 2;
    // The oscillator runs 3, 1, 2 and has turned up only on the rated day, which is not enough for
    // group 13. With 0.5 in place of 3 below, it rises on both days and message 179 appears.
    at(r.esaOscillator, 2) = 3;
    rate();
    EXPECT_EQ(messages[5], 165);
    EXPECT_EQ(messages[13], 0);
    at(r.esaOscillator, 2) = 0.5f;
    rate();
    EXPECT_EQ(messages[13], 179);
}

TEST_F(RuleFixture, IndexOutsideTheVisibleDaysFiresNothing) {
    // Index 5 lies before the first visible day, 20, so the phase planted there must not bring up
    // message 151.
    r.marketPhase[5] = 1;
    evaluateRules(w, r, 5, messages);
    EXPECT_EQ(messages[0], kNoRuleFired);
}

TEST(WindowTests, TiesKeepTheTestAndTheWindowStopsAtZero) {
    // Since n counts day i itself, n 3 at i 5 looks at 5, 2 and 7, and the 7 is the highest.
    const std::array<float, 6> a{9, 1, 5, 5, 2, 7};
    struct Case {
        int n, i;
        bool highest, lowest;
    };
    const std::array<Case, 6> cases{{
        {3, 3, true, false},  // 5 5 ... 5 equals the earlier 5
        {2, 4, false, true},
        {3, 5, true, false},
        {6, 5, false, false},  // 9 at index 0 is in the window
        {10, 1, false, true},  // stops at index 0
        {1, 4, true, true},    // a one-day window holds nothing earlier
    }};
    forEachCase(cases, [&](const Case& c) {
        EXPECT_EQ(isHighestOf(a, c.n, c.i), c.highest) << c.n << " " << c.i;
        EXPECT_EQ(isLowestOf(a, c.n, c.i), c.lowest) << c.n << " " << c.i;
    });
}

TEST(CombineEvidence, FoldsInGroupOrderWithFloatSteps) {
    RuleWeights weights{};
    weights[3] = 9003;
    const ExpertRating one = combineEvidence(weights);
    // 0.33·0.90 / (0.33·0.90 + 0.34·0.07 + 0.33·0.03), each step a 32-bit float.
    const double u = 0.9f;
    const double d = 0.03f;
    const double k = static_cast<float>(1.0 - (u + d));
    const float t = static_cast<float>(0.33f * u + 0.34f * k + 0.33f * d);
    EXPECT_EQ(one.upRating, static_cast<float>(0.33f * u / t));
    EXPECT_EQ(one.downRating, static_cast<float>(0.33f * d / t));
    EXPECT_NEAR(one.upRating + one.neutralRating + one.downRating, 1.0, 1e-6);

    weights[5] = 8510;  // the strongest codes leave a neutral belief of 0.05
    const ExpertRating two = combineEvidence(weights);
    // The second code multiplies up by 0.85 and down by 0.10, which lifts the up rating from 0.898
    // to about 0.991.
    EXPECT_GT(two.upRating, one.upRating);
    EXPECT_NEAR(two.upRating + two.neutralRating + two.downRating, 1.0, 1e-6);
}

}  // namespace
}  // namespace plotmod
