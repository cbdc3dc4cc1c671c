// The 15 rule groups of the expert rating and their weight codes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "analysis/expert/rule_engine.h"

namespace plotmod {

namespace {

// The rated day: slot d, display index j, and the series the groups read.
struct RuleDay {
    const SeriesWindow& w;
    const RatingSeries& r;
    int d;
    int j;

    float c(int back) const { return w.close[static_cast<std::size_t>(d - back)]; }
    float h(int back) const { return w.high[static_cast<std::size_t>(d - back)]; }
    float l(int back) const { return w.low[static_cast<std::size_t>(d - back)]; }
    double v(int back) const { return w.volume[static_cast<std::size_t>(d - back)]; }
    float va(int back) const { return r.volumeAverage[static_cast<std::size_t>(d - back)]; }
    float at(const IndicatorSeries& s, int back) const {
        return s[static_cast<std::size_t>(j - back)];
    }
};

using Band = IndicatorSeries RatingSeries::*;

bool crossesUp(const RuleDay& x, Band band) {
    const IndicatorSeries& b = x.r.*band;
    return x.c(0) >= x.at(b, 0) && x.c(1) < x.at(b, 1);
}
bool crossesDown(const RuleDay& x, Band band) {
    const IndicatorSeries& b = x.r.*band;
    return x.c(0) <= x.at(b, 0) && x.c(1) > x.at(b, 1);
}

bool volumeAverageRising(const RuleDay& x) {
    return x.va(3) < x.va(2) && x.va(2) < x.va(1) && x.va(1) < x.va(0);
}

bool closeLowestOf21(const RuleDay& x) {
    return isLowestOf(x.w.close, 21, x.d);
}
bool closeHighestOf21(const RuleDay& x) {
    return isHighestOf(x.w.close, 21, x.d);
}

const float& oscillatorAt(const RuleDay& x, int back) {
    return x.r.esaOscillator[static_cast<std::size_t>(x.j - back)];
}

// A second test marked "then" runs whatever the first gave and replaces its result; one
// marked "else" runs only when the first did not hold.
enum class Follow { kThen, kElse };

struct RuleGroup {
    bool (*first)(const RuleDay&);
    std::int16_t firstMessage;
    std::int16_t firstWeight;
    Follow follow;
    bool (*second)(const RuleDay&);
    std::int16_t secondMessage;
    std::int16_t secondWeight;
};

// Groups 1 to 13, in slot order.
constexpr std::array<RuleGroup, 13> kRuleGroups{{
    // 1: close crosses the 07% band.
    {[](const RuleDay& x) { return crossesUp(x, &RatingSeries::esa07); }, 157, 4720, Follow::kThen,
     [](const RuleDay& x) { return crossesDown(x, &RatingSeries::esa07); }, 158, 2047},
    // 2: close crosses the 04% band.
    {[](const RuleDay& x) { return crossesUp(x, &RatingSeries::esa04); }, 159, 4720, Follow::kThen,
     [](const RuleDay& x) { return crossesDown(x, &RatingSeries::esa04); }, 160, 2047},
    // 3: close crosses the 18% band.
    {[](const RuleDay& x) { return crossesUp(x, &RatingSeries::esa18); }, 161, 4720, Follow::kThen,
     [](const RuleDay& x) { return crossesDown(x, &RatingSeries::esa18); }, 162, 2047},
    // 4: a price run on a rising volume average.
    {[](const RuleDay& x) {
         return x.c(3) <= x.c(2) && x.c(2) <= x.c(1) && x.c(1) <= x.c(0) && volumeAverageRising(x);
     },
     163, 4720, Follow::kThen,
     [](const RuleDay& x) {
         return x.c(3) >= x.c(2) && x.c(2) >= x.c(1) && x.c(1) >= x.c(0) && volumeAverageRising(x);
     },
     164, 2047},
    // 5: the stochastic leaves an extreme.
    {[](const RuleDay& x) {
         return x.at(x.r.stoch21, 0) >= 20 && x.at(x.r.stoch21, 1) < 20 &&
                oscillatorAt(x, 0) > oscillatorAt(x, 1);
     },
     165, 7010, Follow::kThen,
     [](const RuleDay& x) {
         return x.at(x.r.stoch21, 0) <= 80 && x.at(x.r.stoch21, 1) > 80 &&
                oscillatorAt(x, 0) < oscillatorAt(x, 1);
     },
     166, 1070},
    // 6: on-balance volume diverges from the close.
    {[](const RuleDay& x) { return closeLowestOf21(x) && !isLowestOf(x.r.obv, 21, x.j); }, 167,
     9003, Follow::kElse,
     [](const RuleDay& x) { return closeHighestOf21(x) && !isHighestOf(x.r.obv, 21, x.j); }, 168,
     390},
    // 7: a gap of more than a quarter dollar.
    {[](const RuleDay& x) { return x.l(0) > static_cast<double>(x.h(1)) + 0.25; }, 169, 7015,
     Follow::kThen, [](const RuleDay& x) { return x.h(0) < static_cast<double>(x.l(1)) - 0.25; },
     170, 1570},
    // 8: money flow diverges from the close.
    {[](const RuleDay& x) { return closeLowestOf21(x) && x.at(x.r.moneyFlowPct21, 0) > 0; }, 171,
     9003, Follow::kElse,
     [](const RuleDay& x) { return closeHighestOf21(x) && x.at(x.r.moneyFlowPct21, 0) < 0; }, 172,
     390},
    // 9: the band oscillator diverges from the close.
    {[](const RuleDay& x) { return closeLowestOf21(x) && oscillatorAt(x, 0) > 0; }, 173, 9003,
     Follow::kElse, [](const RuleDay& x) { return closeHighestOf21(x) && oscillatorAt(x, 0) < 0; },
     174, 390},
    // 10: a new extreme that on-balance volume does not confirm.
    {[](const RuleDay& x) {
         return x.l(0) == x.at(x.r.lowSince, 0) && x.at(x.r.obv, 0) > x.at(x.r.obvLow, 0);
     },
     175, 7015, Follow::kThen,
     [](const RuleDay& x) {
         return x.h(0) == x.at(x.r.highSince, 0) && x.at(x.r.obv, 0) < x.at(x.r.obvHigh, 0);
     },
     176, 1570},
    // 11: a new extreme on heavy volume.
    {[](const RuleDay& x) { return x.h(0) == x.at(x.r.highSince, 0) && x.v(0) > 2.0 * x.va(0); },
     186, 7015, Follow::kThen,
     [](const RuleDay& x) { return x.l(0) == x.at(x.r.lowSince, 0) && x.v(0) > 2.0 * x.va(0); },
     187, 1570},
    // 12: on-balance volume leads the price.
    {[](const RuleDay& x) {
         return x.h(0) < x.at(x.r.highSince, 0) && x.at(x.r.obv, 0) == x.at(x.r.obvHigh, 0);
     },
     177, 7015, Follow::kThen,
     [](const RuleDay& x) {
         return x.l(0) > x.at(x.r.lowSince, 0) && x.at(x.r.obv, 0) == x.at(x.r.obvLow, 0);
     },
     178, 1570},
    // 13: the band oscillator trends.
    {[](const RuleDay& x) {
         return oscillatorAt(x, 2) < oscillatorAt(x, 1) && oscillatorAt(x, 1) < oscillatorAt(x, 0);
     },
     179, 7010, Follow::kThen,
     [](const RuleDay& x) {
         return oscillatorAt(x, 2) > oscillatorAt(x, 1) && oscillatorAt(x, 1) > oscillatorAt(x, 0);
     },
     180, 1070},
}};

// Group 0: the market phase of the day.
struct PhaseRule {
    std::int16_t message;
    std::int16_t weight;
};
constexpr std::array<PhaseRule, 6> kPhaseRules{{
    {151, 4518},
    {152, 2533},
    {153, 1750},
    {154, 1750},
    {155, 3325},
    {156, 4321},
}};

// Group 14's fixed codes: the money flow index leaves 20 or 80.
constexpr std::int16_t kLeavesLowMessage = 183, kLeavesLowWeight = 8510;
constexpr std::int16_t kLeavesHighMessage = 184, kLeavesHighWeight = 1085;
constexpr std::int16_t kPeakMessage = 181, kTroughMessage = 182;

struct Fired {
    std::int16_t& message;
    std::int16_t& weight;
    void set(std::int16_t m, std::int16_t w) {
        message = m;
        weight = w;
    }
};

void marketPhaseGroup(const RuleDay& x, Fired out) {
    const int phase = x.r.marketPhase[static_cast<std::size_t>(x.j)];
    if (phase >= 1 && phase <= 6) {
        const PhaseRule& rule = kPhaseRules[static_cast<std::size_t>(phase - 1)];
        out.set(rule.message, rule.weight);
    }
}

void tableGroup(const RuleDay& x, const RuleGroup& g, Fired out) {
    const bool first = g.first(x);
    if (first) out.set(g.firstMessage, g.firstWeight);
    if ((g.follow == Follow::kThen || !first) && g.second(x)) {
        out.set(g.secondMessage, g.secondWeight);
    }
}

// The turn's belief p grows with the distance of the extreme from 50, at most 30 points;
// the other side gets a third of the rest.
struct TurnBelief {
    float p;
    float q;
};
TurnBelief turnBelief(double distance) {
    const double x = std::min(distance, 30.0);
    const float p = static_cast<float>(0.02 * x + 0.33);
    const float q = static_cast<float>((1.0 - p) / 3.0);
    return {p, q};
}
std::int16_t percent(float belief) {
    return static_cast<std::int16_t>(std::trunc(100.0 * belief));
}

void moneyFlowTurnGroup(const RuleDay& x, Fired out) {
    const IndicatorSeries& mfi = x.r.mfi10;
    auto m = [&](int back) { return x.at(mfi, back); };
    if (m(4) <= m(3) && m(3) <= m(2) && m(2) > 70 && m(1) <= m(2) && m(0) < m(1)) {
        const TurnBelief b = turnBelief(static_cast<double>(m(2)) - 50.0);
        out.set(kPeakMessage, static_cast<std::int16_t>(percent(b.q) * 100 + percent(b.p)));
    }
    if (m(4) >= m(3) && m(3) >= m(2) && m(2) < 30 && m(1) >= m(2) && m(0) > m(1)) {
        const TurnBelief b = turnBelief(50.0 - m(2));
        out.set(kTroughMessage, static_cast<std::int16_t>(percent(b.p) * 100 + percent(b.q)));
    }
    if (out.weight != 0) return;
    if (m(0) > 20 && m(1) < 20) out.set(kLeavesLowMessage, kLeavesLowWeight);
    if (m(0) < 80 && m(1) > 80) out.set(kLeavesHighMessage, kLeavesHighWeight);
}

}  // namespace

ExpertRating evaluateRules(const SeriesWindow& w, const RatingSeries& r, int j,
                           RuleMessages& ruleMessages) {
    ruleMessages.fill(0);
    RuleWeights weights{};
    if (j >= kFirstVisible && j <= kLastVisible) {
        const RuleDay day{w, r, slotOf(j), j};
        auto slot = [&](std::size_t k) { return Fired{ruleMessages[k], weights[k]}; };
        marketPhaseGroup(day, slot(0));
        for (std::size_t g = 0; g < kRuleGroups.size(); ++g) {
            tableGroup(day, kRuleGroups[g], slot(g + 1));
        }
        moneyFlowTurnGroup(day, slot(kRuleGroupCount - 1));
    }
    const ExpertRating rating = combineEvidence(weights);
    if (std::all_of(ruleMessages.begin(), ruleMessages.end(), [](auto m) { return m == 0; })) {
        ruleMessages[0] = kNoRuleFired;
    }
    return rating;
}

}  // namespace plotmod
