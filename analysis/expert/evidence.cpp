// The window tests and the combination of evidence of the rule engine.
#include <cmath>

#include "analysis/expert/rule_engine.h"

namespace plotmod {

namespace {

// Compares a[i] with at most n - 1 entries before it and stops at index 0. An index outside the
// series fails the test, while an n of 1 passes it, since nothing is compared.
template <typename Beats>
bool noEarlierBeats(std::span<const float> a, int n, int i, Beats beats) {
    if (i < 0 || static_cast<std::size_t>(i) >= a.size()) return false;
    const float value = a[static_cast<std::size_t>(i)];
    for (int back = 1; back < n && i - back >= 0; ++back) {
        if (beats(a[static_cast<std::size_t>(i - back)], value)) return false;
    }
    return true;
}

}  // namespace

bool isHighestOf(std::span<const float> a, int n, int i) {
    return noEarlierBeats(a, n, i, [](float earlier, float v) { return earlier > v; });
}

bool isLowestOf(std::span<const float> a, int n, int i) {
    return noEarlierBeats(a, n, i, [](float earlier, float v) { return earlier < v; });
}

// Every value is a 32-bit float once a step has computed it.
ExpertRating combineEvidence(const RuleWeights& weights) {
    float up = 0.33f;
    float neutral = 0.34f;
    float down = 0.33f;
    for (std::int16_t w : weights) {
        if (w == 0) continue;
        // Integer division and remainder split the code before scaling: 9003 gives u 0.90 and d
        // 0.03, which leaves 0.07 for k.
        const float u = static_cast<float>((w / 100) / 100.0);
        const float d = static_cast<float>((w % 100) / 100.0);
        const float k = static_cast<float>(1.0 - (static_cast<double>(u) + d));
        // The sum of the three weighted beliefs; dividing each by it brings them back to a total
        // of 1 before the next code is folded in.
        const float t =
            static_cast<float>(static_cast<double>(up) * u + static_cast<double>(neutral) * k +
                               static_cast<double>(down) * d);
        up = static_cast<float>(static_cast<double>(up) * u / t);
        neutral = static_cast<float>(static_cast<double>(neutral) * k / t);
        down = static_cast<float>(static_cast<double>(down) * d / t);
    }
    return {up, neutral, down};
}

// Adding half a percent before truncating rounds to the nearest percent: 0.898 becomes 90.3 and
// shows as 90.
int shownRating(float rating) {
    return static_cast<int>(std::trunc((static_cast<double>(rating) + 0.005) * 100.0));
}

}  // namespace plotmod
