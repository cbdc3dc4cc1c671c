// The parabolic stops of the long and the short position, and the ZigZag line of the close:
// both follow turning points over the display frame only.
#include <array>
#include <cmath>

#include "analysis/indicators/indicator_arith.h"
#include "analysis/indicators/indicators.h"

namespace plotmod {

using arith::at;
using arith::stored;

namespace {

using PriceArray = std::array<float, kWindowSlots>;

float priceAt(const PriceArray& prices, int displayIndex) {
    return at(prices, slotOf(displayIndex));
}

// The display index a setting's date was last found at: a date outside the frame keeps the
// index of an earlier window (0 before any was found).
void mapDate(const SeriesWindow& w, store::MarketDate date, int& index) {
    for (int k = 0; k <= kLastVisible; ++k) {
        if (at(w.date, slotOf(k)) == date) index = k;
    }
}

int inFrame(int displayIndex) {
    return arith::accepted(displayIndex, 0, kLastVisible);
}

// The factor grows by 0.02 with each new extreme up to 0.20, after nine; counting the
// increases keeps a sum of 0.02s from stopping just short of 0.20 or passing it.
constexpr int kMaxIncreases = 9;

// One position's stop from its entrance on. A long position trails the lows below it and
// accelerates on new highs; a short one mirrors it (direction −1). The series ends with the
// negated close on the day the limits crossed the stop.
void followStop(const SeriesWindow& w, bool isLong, int entrance, int start,
                IndicatorSeries& stop) {
    const PriceArray& extremes = isLong ? w.high : w.low;
    const PriceArray& limits = isLong ? w.low : w.high;
    const double direction = isLong ? 1.0 : -1.0;
    const auto beyond = [direction](double a, double b) { return direction * a > direction * b; };

    at(stop, entrance) = priceAt(limits, start);
    float extreme = priceAt(extremes, entrance);
    int increases = 0;
    for (int k = entrance + 1; k <= kLastVisible; ++k) {
        // Once the factor is 0.20 the extreme is frozen too.
        if (increases < kMaxIncreases && beyond(priceAt(extremes, k - 1), extreme)) {
            extreme = priceAt(extremes, k - 1);
            ++increases;
        }
        const double factor = 0.02 * (1 + increases);
        const double previous = at(stop, k - 1);
        double s = previous + direction * factor * std::fabs(extreme - previous);

        const double limit1 = priceAt(limits, k - 1);
        if (k == entrance + 1) {
            if (beyond(s, limit1)) s = limit1;
        } else {
            const double limit2 = priceAt(limits, k - 2);
            if (beyond(s, limit1) || beyond(s, limit2)) {
                s = beyond(limit1, limit2) ? limit2 : limit1;
            }
        }

        at(stop, k) = stored(s);
        if (beyond(previous, s)) {
            at(stop, k) = -priceAt(w.close, k);
            return;
        }
    }
}

struct Pivot {
    int index;
    float value;
};

// Pivot 0, at most one new pivot per display index 1 to 165, and the final point.
constexpr int kMaxPoints = kFrameDays + 1;

}  // namespace

void computeParabolic(const SeriesWindow& w, const ParabolicSettings& settings, int /*cursor*/,
                      IndicatorSet& out) {
    ParabolicIndexes& indexes = out.parabolicIndexes;
    mapDate(w, settings.paraLongEntryDate, indexes.longEntry);
    mapDate(w, settings.paraLowestLowDate, indexes.lowestLow);
    mapDate(w, settings.paraShortEntryDate, indexes.shortEntry);
    mapDate(w, settings.paraHighestHighDate, indexes.highestHigh);

    out.paraLong.fill(0);
    out.paraShort.fill(0);
    followStop(w, true, inFrame(indexes.longEntry), inFrame(indexes.lowestLow), out.paraLong);
    followStop(w, false, inFrame(indexes.shortEntry), inFrame(indexes.highestHigh), out.paraShort);
}

void computeZigzag(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
    const double z = arith::accepted(c.zigzagPct, 1, 15);
    const auto close = [&w](int k) { return priceAt(w.close, k); };

    std::array<Pivot, kMaxPoints> points{};
    int last = 0;  // the last pivot; pivot 0 stays at the start
    points[0] = {0, close(0)};
    const auto moveLast = [&](int k) {
        if (last == 0) ++last;
        at(points, last) = {k, close(k)};
    };
    const auto append = [&](int k) { at(points, ++last) = {k, close(k)}; };

    int k = 1;
    while (k < kLastVisible && close(k) == close(0))
        ++k;
    bool lastIsLow = close(k) >= close(0);
    while (k <= kLastVisible) {
        if (lastIsLow) {
            if (close(k) < at(points, last).value) moveLast(k);
            // The upward reversal needs the percentage plus one dollar.
            if (close(k) > at(points, last).value * (1.0 + z / 100.0) + 1.0) {
                append(k);
                lastIsLow = false;
                ++k;
            }
        }
        if (!lastIsLow && k <= kLastVisible) {
            if (close(k) > at(points, last).value) moveLast(k);
            if (close(k) < at(points, last).value * (100.0 - z) / 100.0) {
                append(k);
                lastIsLow = true;
            }
        }
        ++k;
    }
    at(points, last + 1) = {kLastVisible, close(kLastVisible)};

    for (int p = 0; p <= last; ++p) {
        const Pivot from = at(points, p);
        const Pivot to = at(points, p + 1);
        if (to.index <= from.index) continue;
        at(out.zigzag, from.index) = from.value;
        at(out.zigzag, to.index) = to.value;
        const float step =
            stored(std::fabs(static_cast<double>(from.value) - to.value) / (to.index - from.index));
        const double sign = to.value > from.value ? 1.0 : -1.0;
        for (int j = from.index + 1; j < to.index; ++j) {
            at(out.zigzag, j) = stored(at(out.zigzag, j - 1) + sign * step);
        }
    }
}

}  // namespace plotmod
