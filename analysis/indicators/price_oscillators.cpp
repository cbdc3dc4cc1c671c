// Price averages and oscillators: Phase, Movng Avg, MACDI, d Stoc, SK - SD and RSI, each over
// the whole window from the close (and for the stochastic the high-low range).
#include <algorithm>
#include <array>

#include "analysis/indicators/indicator_arith.h"
#include "analysis/indicators/indicators.h"

namespace plotmod {

using arith::at;
using arith::closeOf;
using arith::stored;

void computePhase(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
    const int shortDays = arith::accepted(c.phaseShortDays, 1, 59);
    const int intermediateDays = arith::accepted(c.phaseIntermediateDays, 2, 60);
    // The default ten days keep their traditional 0.18 rather than 2/11.
    const double a = shortDays == 10 ? 0.18 : arith::averageWeight(shortDays);
    const double b = arith::averageWeight(intermediateDays);

    float shortAverage = at(w.close, 1);
    float intermediateAverage = shortAverage;
    int i = 1;
    // Leading empty days: both averages wait for the first close. A window without any close
    // stops at its last slot.
    for (; i <= kLastSlot && w.isEmpty(i); ++i) {
        if (i < kLastSlot) {
            shortAverage = at(w.close, i + 1);
            intermediateAverage = shortAverage;
        }
        if (i >= slotOf(kFirstVisible)) at(out.phaseOscillator, displayIndexOf(i)) = 0;
    }
    for (; i <= kLastSlot; ++i) {
        if (w.isEmpty(i)) continue;
        const double close = closeOf(w, i);
        shortAverage = stored(a * close + (1.0 - a) * shortAverage);
        intermediateAverage = stored(b * close + (1.0 - b) * intermediateAverage);
        if (i >= slotOf(kFirstVisible)) {
            at(out.phaseOscillator, displayIndexOf(i)) =
                stored((static_cast<double>(shortAverage) / intermediateAverage - 1.0) * 100.0);
        }
    }
}

void computeMovingAverage(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
    const int n = arith::accepted(c.movingAvgDays, 1, 200);
    const int firstVisible = slotOf(kFirstVisible);
    // A history that starts inside the visible days is averaged over the days it has.
    const bool fullHistory = !w.isEmpty(firstVisible);
    float sum = 0;
    int days = 0;
    for (int i = firstVisible + 1 - n; i <= kLastSlot; ++i) {
        if (i <= firstVisible) {
            sum = stored(sum + closeOf(w, i));
        } else {
            sum = stored(sum + (closeOf(w, i) - closeOf(w, i - n)));
        }
        if (i < firstVisible) continue;
        float& entry = at(out.movingAverage, displayIndexOf(i));
        if (w.isEmpty(i)) {
            entry = 0;
            continue;
        }
        int divisor = n;
        if (!fullHistory) {
            days = std::min(days + 1, n);
            divisor = days;
        }
        entry = stored(static_cast<double>(sum) / divisor);
    }
}

void computeMacd(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
    const double wf = arith::averageWeight(arith::accepted(c.macdShortDays, 1, 98));
    const double ws = arith::averageWeight(arith::accepted(c.macdLongDays, 2, 99));
    const double wg = arith::averageWeight(arith::accepted(c.macdSignalDays, 1, 99));
    float fast = at(w.close, 0);
    float slow = fast;
    float signal = 0;
    // Empty days are not skipped: their zero close enters the averages.
    for (int i = 1; i <= kLastSlot; ++i) {
        const double close = closeOf(w, i);
        fast = stored(wf * close + (1.0 - wf) * fast);
        slow = stored(ws * close + (1.0 - ws) * slow);
        const double line = static_cast<double>(fast) - slow;
        signal = stored((1.0 - wg) * signal + wg * line);
        if (i < slotOf(kFirstVisible)) continue;
        const int k = displayIndexOf(i);
        at(out.macdLine, k) = stored(line);
        at(out.macdSignal, k) = signal;
        at(out.macdHistogram, k) = stored(line - signal);
    }
}

namespace {

// The extreme of the last n days for the stochastic: it is carried while it is at most n days
// old, and rescanned over the n days ending today once it is older.
struct Extreme {
    float value;
    int slot;
};

template <typename Beats>
void followExtreme(Extreme& e, const std::array<float, kWindowSlots>& prices, int i, int n,
                   Beats atLeastAsExtreme) {
    if (e.slot < i - n) {
        e.slot = i - n + 1;
        e.value = at(prices, e.slot);
        for (int m = i - n + 1; m <= i; ++m) {
            if (atLeastAsExtreme(at(prices, m), e.value)) e = {at(prices, m), m};
        }
    } else if (atLeastAsExtreme(at(prices, i), e.value)) {
        e = {at(prices, i), i};
    }
}

}  // namespace

void computeStochastic(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
    const int n = arith::accepted(c.stochDays, 1, 165);
    const int start = kFrameStart - 1;
    Extreme highest{at(w.high, start), start};
    Extreme lowest{at(w.low, start), start};
    for (int i = kFrameStart; i <= kLastSlot; ++i) {
        followExtreme(highest, w.high, i, n, [](float p, float e) { return p >= e; });
        followExtreme(lowest, w.low, i, n, [](float p, float e) { return p <= e; });
        const double h = highest.value;
        const double l = lowest.value;
        const double close = closeOf(w, i);
        at(out.stochastic, displayIndexOf(i)) =
            h > l && close > l ? stored((close - l) / (h - l) * 100.0) : 0.0f;
    }
}

void computeSkSd(const SeriesWindow&, const IndicatorConstants& c, IndicatorSet& out) {
    const int m = arith::accepted(c.skSdDays, 1, 10);
    constexpr int kFirstK = 10;
    constexpr int kFirstD = 20;

    double initial = 0;
    for (int k = kFirstK - m; k < kFirstK; ++k)
        initial += arith::valueOf(out.stochastic, k);
    float sum = stored(initial);
    for (int k = kFirstK; k <= kLastVisible; ++k) {
        sum = stored(static_cast<double>(sum) + arith::valueOf(out.stochastic, k) -
                     arith::valueOf(out.stochastic, k - m));
        at(out.stochK, k) = stored(static_cast<double>(sum) / m);
    }

    initial = 0;
    for (int k = kFirstD - m; k < kFirstD; ++k)
        initial += arith::valueOf(out.stochK, k);
    sum = stored(initial);
    for (int k = kFirstD; k <= kLastVisible; ++k) {
        sum = stored(static_cast<double>(sum) + arith::valueOf(out.stochK, k) -
                     arith::valueOf(out.stochK, k - m));
        at(out.stochD, k) = stored(static_cast<double>(sum) / m);
        at(out.stochKD, k) = stored(arith::valueOf(out.stochK, k) - arith::valueOf(out.stochD, k));
    }
}

void computeRsi(const SeriesWindow& w, const IndicatorConstants& c, IndicatorSet& out) {
    const double weight = arith::averageWeight(arith::accepted(c.rsiDays, 1, 165));
    float up = 0;
    float down = 0;
    // Only the average of the day's direction moves; the other one is not decayed.
    for (int i = 1; i <= kLastSlot; ++i) {
        const double change = closeOf(w, i) - closeOf(w, i - 1);
        if (change > 0) {
            up = stored((1.0 - weight) * up + weight * change);
        } else {
            down = stored((1.0 - weight) * down - weight * change);
        }
        if (i < slotOf(kFirstVisible)) continue;
        const double ratio = down == 0 ? 0.0 : static_cast<double>(up) / down;
        at(out.rsi, displayIndexOf(i)) = stored(100.0 - 100.0 / (1.0 + ratio));
    }
}

}  // namespace plotmod
