// The expert rating of one day: 15 rule groups each contribute a weight code UUDD (up and
// down belief in percent, the rest neutral), folded into three probabilities.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "analysis/expert/rating_series.h"
#include "analysis/series_window.h"

namespace plotmod {

constexpr int kRuleGroupCount = 15;
constexpr std::int16_t kNoRuleFired = 150;  // the message that stands for an empty list

// Entry k: the message number of group k when it fired, else 0.
using RuleMessages = std::array<std::int16_t, kRuleGroupCount>;
using RuleWeights = std::array<std::int16_t, kRuleGroupCount>;

struct ExpertRating {
    float upRating = 0;
    float neutralRating = 0;
    float downRating = 0;
};

// No earlier entry of the n-day window ending at i (cut at index 0) is greater (less) than
// a[i]; ties keep the test.
bool isHighestOf(std::span<const float> a, int n, int i);
bool isLowestOf(std::span<const float> a, int n, int i);

// The weights folded in group order from the prior 0.33, 0.34, 0.33; zero weights are skipped.
ExpertRating combineEvidence(const RuleWeights& weights);

// Rates the visible day at display index j (20..165, a day with data) from the window and the
// rating pass, and fills `ruleMessages` (150 in entry 0 when no group fired). Another index
// fires nothing.
ExpertRating evaluateRules(const SeriesWindow& w, const RatingSeries& r, int j,
                           RuleMessages& ruleMessages);

// A rating as the chart shows it and the Ctrl+cursor search compares it: whole percent.
int shownRating(float rating);

}  // namespace plotmod
