// Volume indicators: SVMA, Vol Osc, d VA%, d OBV%, Money FLW, d Slope, Equal Vol and the
// positive and negative volume indexes, each weighing the price movement by the volume.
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
using arith::signedVolume;
using arith::stored;
using arith::volumeOf;

namespace {

constexpr int kFirstVisibleSlot = slotOf(kFirstVisible);

// Where the close lies in the day's range: −1 at the low, +1 at the high, 0 without a range.
double closeLocation(const SeriesWindow& w, int slot) {
    const double high = highOf(w, slot);
    const double low = lowOf(w, slot);
    const double range = high - low;
    return range > 0 ? (2.0 * closeOf(w, slot) - low - high) / range : 0.0;
}

bool hasPriceRange(const SeriesWindow& w, int slot) {
    return at(w.high, slot) > 0 && at(w.low, slot) > 0;
}

}  // namespace

void computeSvma(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
    const double weight = arith::averageWeight(arith::accepted(c.svmaDays, 1, 60));
    float average = 0;
    for (int i = 1; i <= kLastSlot; ++i) {
        // A day without volume carries the average.
        if (at(w.volume, i) > 0) {
            average = stored((1.0 - weight) * average + weight * (signedVolume(w, i) / 1000.0));
        }
        if (i >= kFirstVisibleSlot) at(out.svma, displayIndexOf(i)) = average;
    }
}

void computeVolumeOscillator(const SeriesWindow& w, const IndicatorConstants& c,
                             const SlotSeries& volumeAverage, IndicatorSet& out) {
    const double w1 = arith::accepted(c.volOscPct1, 2, 99) / 100.0;
    const double w2 = arith::accepted(c.volOscPct2, 1, 98) / 100.0;
    float fast = 0;
    float slow = 0;
    for (int i = 0; i <= kLastSlot; ++i) {
        const bool visible = i >= kFirstVisibleSlot;
        if (visible) at(out.volumeOscillator, displayIndexOf(i)) = 0;
        if (!hasPriceRange(w, i)) continue;
        const double average = at(volumeAverage, i);
        const double x = at(w.volume, i) > 0 && average > 0 ? volumeOf(w, i) / average : 0.0;
        if (i == 0) {
            fast = stored(x);
            slow = fast;
            continue;
        }
        fast = stored((1.0 - w1) * fast + w1 * x);
        slow = stored((1.0 - w2) * slow + w2 * x);
        if (visible) {
            at(out.volumeOscillator, displayIndexOf(i)) = stored(static_cast<double>(fast) - slow);
        }
    }
}

void computeVolumeAccumPct(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
    const int n = arith::accepted(c.vaPctDays, 1, 60);
    // The day flows and volumes in the sums. A day without a positive high and low puts
    // nothing in and takes nothing out: it adds 0 to both sums and slides nothing out, and when
    // it leaves the window n slots on, it takes out the 0 it put in, not its volume. (Taking
    // its volume out, which never entered, leaves V short from then on, and the percentage
    // drifts past 100, the further the shorter n.) The same rule holds for the rating pass's
    // 21-day money flow, which d VA% of 21 days equals.
    std::array<float, kWindowSlots> flow{};
    std::array<double, kWindowSlots> counted{};
    float accumulated = 0;  // A
    float volume = 0;       // V
    for (int i = kFirstVisibleSlot + 1 - n; i <= kLastSlot; ++i) {
        // A skipped day stores nothing; the sums do not slide that day, so the following
        // days' window is one day longer.
        if (!hasPriceRange(w, i)) continue;
        at(flow, i) = stored(volumeOf(w, i) * closeLocation(w, i));
        at(counted, i) = volumeOf(w, i);
        if (i <= kFirstVisibleSlot) {
            accumulated = stored(accumulated + static_cast<double>(at(flow, i)));
            volume = stored(volume + at(counted, i));
        } else {
            accumulated =
                stored(accumulated + (static_cast<double>(at(flow, i)) - at(flow, i - n)));
            volume = stored(volume + (at(counted, i) - at(counted, i - n)));
        }
        if (i >= kFirstVisibleSlot) {
            at(out.volumeAccumPct, displayIndexOf(i)) =
                volume > 0 ? stored(static_cast<double>(accumulated) / volume * 100.0) : 0.0f;
        }
    }
}

void computeObvPct(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
    const int n = arith::accepted(c.obvPctDays, 1, 60);
    // As for d VA%, an empty day counts 0 in both sums.
    std::array<float, kWindowSlots> dayValue{};
    std::array<double, kWindowSlots> counted{};
    float sum = 0;     // S
    float volume = 1;  // V: the 1 keeps it above zero
    for (int i = kFirstVisibleSlot + 1 - n; i <= kLastSlot; ++i) {
        const bool visible = i >= kFirstVisibleSlot;
        if (w.isEmpty(i)) {
            // An empty day does not slide the sums.
            if (visible) at(out.obvPct, displayIndexOf(i)) = 0;
            continue;
        }
        const double signedDay = signedVolume(w, i);
        at(dayValue, i) = stored(signedDay == 0 ? 0.0 : signedDay / 1000.0);
        at(counted, i) = volumeOf(w, i);
        if (i <= kFirstVisibleSlot) {
            sum = stored(sum + static_cast<double>(at(dayValue, i)));
            volume = stored(volume + at(counted, i));
        } else {
            sum = stored(static_cast<double>(sum) - at(dayValue, i - n) + at(dayValue, i));
            volume = stored(volume + (at(counted, i) - at(counted, i - n)));
        }
        if (visible) {
            at(out.obvPct, displayIndexOf(i)) =
                volume == 0 ? 0.0f : stored(static_cast<double>(sum) * 1000.0 / volume * 100.0);
        }
    }
}

void computeMoneyFlow(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
    const int n = arith::accepted(c.moneyFlowDays, 1, 40);
    for (int i = kFirstVisibleSlot; i <= kLastSlot; ++i) {
        double positive = 0;
        double negative = 0;
        for (int m = i - n; m <= i; ++m) {
            const double flow = (highOf(w, m) + lowOf(w, m) + closeOf(w, m)) / 3.0 * volumeOf(w, m);
            // An unchanged close counts as negative money flow.
            if (closeOf(w, m) - closeOf(w, m - 1) > 0) {
                positive += flow;
            } else {
                negative += flow;
            }
        }
        const double ratio = negative == 0 ? 0.0 : positive / negative;
        at(out.moneyFlowIndex, displayIndexOf(i)) = stored(100.0 - 100.0 / (1.0 + ratio));
    }
}

void computeVolumeSlope(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
    const int n = arith::accepted(c.slopeDays, 1, 60);
    for (int i = kFirstVisibleSlot; i <= kLastSlot; ++i) {
        double sumT = 0;
        double sumT2 = 0;
        double sumY = 0;
        double sumTY = 0;
        for (int t = 1; t <= n; ++t) {
            const double y = volumeOf(w, i - n + t);
            sumT += t;
            sumT2 += static_cast<double>(t) * t;
            sumY += y;
            sumTY += t * y;
        }
        // Divided by Σt² alone, the scale the panel's slope figures are read on, not by the
        // least-squares n·Σt² − (Σt)².
        const float slope = stored((n * sumTY - sumT * sumY) / sumT2);
        const int k = displayIndexOf(i);
        at(out.volumeSlope, k) = slope;
        at(out.volumeSlopeWhole, k) = std::trunc(slope);
    }
}

void computeEqualVolume(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
    const double s = arith::accepted(c.equalVolPct, 10, 99) / 100.0;
    float result = 0;                              // E
    float ratio = 1;                               // q
    float averageVolume = stored(volumeOf(w, 0));  // V
    float midpoint = stored((highOf(w, 0) + lowOf(w, 0)) / 2.0);
    float averageRange = stored(std::max(highOf(w, 0) - lowOf(w, 0), 1.0));  // R
    for (int i = 1; i <= kLastSlot; ++i) {
        if (i >= kFirstVisibleSlot) at(out.equalVolume, displayIndexOf(i)) = 0;
        const double range = highOf(w, i) - lowOf(w, i);
        // The midpoint moves on every day, so a day after an empty one changes from 0.
        const double previousMidpoint = midpoint;
        midpoint = stored((highOf(w, i) + lowOf(w, i)) / 2.0);
        if (!(midpoint > 0 && at(w.volume, i) > 0)) continue;

        const double change = (midpoint - previousMidpoint) / midpoint * 100.0;
        averageVolume = stored(s * volumeOf(w, i) + (1.0 - s) * averageVolume);
        const double volumePct = volumeOf(w, i) / averageVolume * 100.0;
        averageRange = stored(s * range + (1.0 - s) * averageRange);
        const double rangePct = range / averageRange * 100.0;
        // A day without a range keeps the previous ratio.
        if (rangePct > 0) ratio = stored(volumePct / rangePct);
        result = stored(s * change / ratio + (1.0 - s) * result);
        if (i >= kFirstVisibleSlot) at(out.equalVolume, displayIndexOf(i)) = result;
    }
}

void computeVolumeIndexes(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
    const double weight = arith::averageWeight(arith::accepted(c.volIndexDays, 1, 60));
    out.pvi[0] = out.nvi[0] = out.pviAverage[0] = out.nviAverage[0] = 100;
    for (int i = kFrameStart + 1; i <= kLastSlot; ++i) {
        const int k = displayIndexOf(i);
        const double previousClose = closeOf(w, i - 1);
        // Percentage changes are added, not compounded.
        const double change =
            previousClose > 0 ? (closeOf(w, i) / previousClose - 1.0) * 100.0 : 0.0;
        const bool volumeRose = at(w.volume, i) > at(w.volume, i - 1);
        at(out.pvi, k) =
            volumeRose ? stored(arith::valueOf(out.pvi, k - 1) + change) : at(out.pvi, k - 1);
        at(out.nvi, k) =
            volumeRose ? at(out.nvi, k - 1) : stored(arith::valueOf(out.nvi, k - 1) + change);
        at(out.pviAverage, k) =
            stored(weight * at(out.pvi, k) + (1.0 - weight) * at(out.pviAverage, k - 1));
        at(out.nviAverage, k) =
            stored(weight * at(out.nvi, k) + (1.0 - weight) * at(out.nviAverage, k - 1));
    }
}

}  // namespace plotmod
