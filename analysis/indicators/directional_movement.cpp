// Directional movement: the true range and the up and down movements smoothed by running
// sums, giving ADX and ADXR, or their spread as the DM Index.
#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/indicators/indicator_arith.h"
#include "analysis/indicators/indicators.h"

namespace plotmod {

using arith::at;
using arith::closeOf;
using arith::highOf;
using arith::lowOf;
using arith::stored;

float trueRange(const SeriesWindow& w, int slot) {
    if (slot < 0 || slot > kLastSlot) return 0;
    // The first slot has no previous close; its true range is its own range.
    if (slot == 0) return stored(highOf(w, 0) - lowOf(w, 0));
    const double previous = closeOf(w, slot - 1);
    return stored(std::max(highOf(w, slot), previous) - std::min(lowOf(w, slot), previous));
}

void computeDirectionalMovement(const SeriesWindow& w, int n, DirectionalMode mode,
                                IndicatorSet& out) {
    n = arith::accepted(n, 1, 55);
    float range = 0;  // R
    float plus = 0;   // P
    float minus = 0;  // M
    float dxSum = 0;
    std::array<float, kWindowSlots> adx{};

    for (int i = 1; i <= kLastSlot; ++i) {
        double up = std::max(highOf(w, i) - highOf(w, i - 1), 0.0);
        double down = std::max(lowOf(w, i - 1) - lowOf(w, i), 0.0);

        if (i < n) {
            // The first sums: equal movements add nothing.
            range = stored(static_cast<double>(range) + trueRange(w, i));
            if (up > down) {
                plus = stored(plus + up);
            } else if (down > up) {
                minus = stored(minus + down);
            }
            continue;
        }

        range = stored(range - static_cast<double>(range) / n + trueRange(w, i));
        // Equal movements keep only the downward one.
        if (up > down) {
            down = 0;
        } else {
            up = 0;
        }
        minus = stored(minus - static_cast<double>(minus) / n + down);
        plus = stored(plus - static_cast<double>(plus) / n + up);

        const bool visible = i >= slotOf(kFirstVisible);
        if (mode == DirectionalMode::kDmIndex) {
            if (visible) {
                at(out.dmIndex, displayIndexOf(i)) = stored(static_cast<double>(plus) - minus);
            }
            continue;
        }

        const double upward = range == 0 ? 0.0 : static_cast<double>(plus) / range * 100.0;
        const double downward = range == 0 ? 0.0 : static_cast<double>(minus) / range * 100.0;
        const double indicatorSum = upward + downward;
        const double dx =
            indicatorSum == 0 ? 0.0 : std::fabs(upward - downward) / indicatorSum * 100.0;

        if (i < 2 * n) {
            dxSum = stored(dxSum + dx);
            continue;
        }
        if (i == 2 * n) {
            at(adx, i) = stored(static_cast<double>(dxSum) / n);
        } else {
            at(adx, i) = stored((static_cast<double>(at(adx, i - 1)) * (n - 1) + dx) / n);
        }
        if (visible) {
            const int k = displayIndexOf(i);
            at(out.adx, k) = at(adx, i);
            at(out.adxr, k) = stored((static_cast<double>(at(adx, i - n + 1)) + at(adx, i)) / 2.0);
        }
    }
}

}  // namespace plotmod
