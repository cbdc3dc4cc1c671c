// The band pass: the up and down limits lie as far from the middle band as the tenth-highest
// high and the tenth-lowest low of the visible days strayed from it.
#include <array>
#include <cstddef>

#include "analysis/expert/rating_pass.h"

namespace plotmod {

namespace {

constexpr std::size_t kRanked = 10;

// Inserts `value` into the ranked list when it beats the last entry; an equal value ranks
// below the entries already there.
template <typename Beats>
void rankIn(std::array<float, kRanked>& list, float value, Beats beats) {
    if (!beats(value, list[kRanked - 1])) return;
    std::size_t at = kRanked - 1;
    while (at > 0 && beats(value, list[at - 1])) {
        list[at] = list[at - 1];
        --at;
    }
    list[at] = value;
}

float limitOf(float band, float pct) {
    return static_cast<float>(static_cast<double>(band) * pct / 100.0);
}

}  // namespace

void computeBands(const SeriesWindow& w, const RatingSeries& rating, BandSeries& out,
                  PassDrawing* draw) {
    std::array<float, kRanked> largest{};
    std::array<float, kRanked> smallest{};
    smallest.fill(200);
    for (int k = kFirstVisible; k <= kLastVisible; ++k) {
        const float high = rating.highPct[static_cast<std::size_t>(k)];
        const float low = rating.lowPct[static_cast<std::size_t>(k)];
        if (high > 0) rankIn(largest, high, [](float a, float b) { return a > b; });
        if (low > 0) rankIn(smallest, low, [](float a, float b) { return a < b; });
    }
    out.upLimitPct = largest[kRanked - 1];
    out.downLimitPct = smallest[kRanked - 1];

    for (int k = kFirstVisible; k <= kLastVisible; ++k) {
        const std::size_t e = static_cast<std::size_t>(k);
        out.upLimit[e] = limitOf(rating.esa07[e], out.upLimitPct);
        out.downLimit[e] = limitOf(rating.esa07[e], out.downLimitPct);
        const int slot = slotOf(k);
        if (draw != nullptr && !w.isEmpty(slot)) {
            draw->limitDots(k, out.upLimit[e], out.downLimit[e],
                            w.close[static_cast<std::size_t>(slot)]);
        }
    }
}

}  // namespace plotmod
