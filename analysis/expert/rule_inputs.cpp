// Groups B to F of the rating pass: the series only the expert rules read.
#include <array>
#include <cstddef>

#include "analysis/expert/rating_pass.h"

namespace plotmod {

namespace {

constexpr std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

constexpr int kWindow21 = 21;

}  // namespace

// Volume average over the whole window; accumulation/distribution and the 21-day money flow
// over the display frame.
void computeVolumeFlows(const SeriesWindow& w, RatingSeries& out) {
    float average = static_cast<float>(w.volume[0]);
    float acc = static_cast<float>(w.volume[kFrameStart] / 1000.0 + 1000.0);
    float flowSum = 0;
    float volumeSum = 0;
    // The day flows and volumes in the 21-day sums. A day without a positive high and low puts
    // nothing in and takes nothing out: it adds 0 to both sums and slides nothing out, and when
    // it leaves the window 21 slots on, it takes out the 0 it put in, not its volume. (Taking
    // its volume out, which never entered, leaves the volume sum short from then on, and the
    // percentage drifts past 100.) The same rule holds for d VA%.
    std::array<float, kFrameDays> flow{};
    std::array<double, kFrameDays> counted{};

    for (int i = 0; i < kWindowSlots; ++i) {
        const double v = w.volume[at(i)];
        if (v > 0) average = static_cast<float>(0.095 * v + 0.905 * average);
        out.volumeAverage[at(i)] = average;
        if (i < kFrameStart) continue;

        const std::size_t k = at(displayIndexOf(i));
        flow[k] = 0;
        counted[k] = 0;
        out.moneyFlowPct21[k] = 0;
        out.accumDist[k] = acc;
        const double h = w.high[at(i)];
        const double l = w.low[at(i)];
        // A day without a positive high and low is skipped: the sums do not slide that day
        // and then cover one day more.
        if (!(h > 0 && l > 0)) continue;

        const double range = h - l;
        const double location = range > 0 ? (2.0 * w.close[at(i)] - l - h) / range : 0.0;
        flow[k] = static_cast<float>(v * location);
        counted[k] = v;
        acc = static_cast<float>(flow[k] / 1000.0 + acc);
        out.accumDist[k] = acc;
        if (i <= slotOf(kFirstVisible)) {
            flowSum = static_cast<float>(static_cast<double>(flowSum) + flow[k]);
            volumeSum = static_cast<float>(static_cast<double>(volumeSum) + v);
        } else {
            flowSum =
                static_cast<float>(static_cast<double>(flowSum) + flow[k] - flow[k - kWindow21]);
            volumeSum =
                static_cast<float>(static_cast<double>(volumeSum) + v - counted[k - kWindow21]);
        }
        if (volumeSum > 0) {
            out.moneyFlowPct21[k] =
                static_cast<float>(static_cast<double>(flowSum) / volumeSum * 100.0);
        }
    }
}

// The raw stochastic of the close over 21 days; an extreme older than 21 days is rescanned
// over the 21 slots that end with the day.
void computeStochastic21(const SeriesWindow& w, RatingSeries& out) {
    int highAt = kFrameStart;
    int lowAt = kFrameStart;
    float highest = w.high[kFrameStart];
    float lowest = w.low[kFrameStart];
    for (int i = kFrameStart; i < kWindowSlots; ++i) {
        if (highAt < i - kWindow21) {
            highAt = i - 20;
            highest = w.high[at(highAt)];
            for (int m = i - 20; m <= i; ++m) {
                if (w.high[at(m)] >= highest) {
                    highest = w.high[at(m)];
                    highAt = m;
                }
            }
        } else if (w.high[at(i)] >= highest) {
            highest = w.high[at(i)];
            highAt = i;
        }
        if (lowAt < i - kWindow21) {
            lowAt = i - 20;
            lowest = w.low[at(lowAt)];
            for (int m = i - 20; m <= i; ++m) {
                if (w.low[at(m)] <= lowest) {
                    lowest = w.low[at(m)];
                    lowAt = m;
                }
            }
        } else if (w.low[at(i)] <= lowest) {
            lowest = w.low[at(i)];
            lowAt = i;
        }
        const double c = w.close[at(i)];
        const std::size_t k = at(displayIndexOf(i));
        out.stoch21[k] =
            highest > lowest && c > lowest
                ? static_cast<float>((c - lowest) / (static_cast<double>(highest) - lowest) * 100.0)
                : 0.0f;
    }
}

// The on-balance volume line from 1000 at display index 0, with its running extremes from
// the first visible day on.
void computeOnBalanceVolume(const SeriesWindow& w, RatingSeries& out) {
    float line = 1000;
    float highest = line;
    float lowest = line;
    out.obv[0] = out.obvHigh[0] = out.obvLow[0] = line;
    for (int i = kFrameStart + 1; i < kWindowSlots; ++i) {
        const std::size_t k = at(displayIndexOf(i));
        if (w.isEmpty(i)) {
            out.obv[k] = line;
            out.obvHigh[k] = out.obvHigh[k - 1];
            out.obvLow[k] = out.obvLow[k - 1];
            continue;
        }
        const float c = w.close[at(i)];
        const float before = w.close[at(i - 1)];
        const double v = w.volume[at(i)];
        const double signedVolume = c > before ? v : c < before ? -v : 0.0;
        line = static_cast<float>(signedVolume / 1000.0 + line);
        out.obv[k] = line;
        if (i <= slotOf(kFirstVisible)) {
            highest = lowest = line;
            out.obvHigh[k] = out.obvLow[k] = line;
            continue;
        }
        if (line > highest) {
            highest = line;
            out.obvHigh[k] = line;
        } else {
            out.obvHigh[k] = out.obvHigh[k - 1];
        }
        if (line < lowest) {
            lowest = line;
            out.obvLow[k] = line;
        } else {
            out.obvLow[k] = out.obvLow[k - 1];
        }
    }
}

// The highest high and the lowest positive low since the first slot of the frame.
void computeRunningExtremes(const SeriesWindow& w, RatingSeries& out) {
    float highest = w.high[kFrameStart];
    float lowest = w.low[kFrameStart];
    for (int i = kFrameStart; i < kWindowSlots; ++i) {
        const float h = w.high[at(i)];
        const float l = w.low[at(i)];
        if (h > highest) highest = h;
        if (l > 0 && l < lowest) lowest = l;
        const std::size_t k = at(displayIndexOf(i));
        out.highSince[k] = highest;
        out.lowSince[k] = lowest;
    }
}

// The money flow index over the day and the ten days before it; an unchanged close counts
// as negative flow.
void computeMoneyFlowIndex10(const SeriesWindow& w, RatingSeries& out) {
    for (int i = kFrameStart; i < kWindowSlots; ++i) {
        double positive = 0;
        double negative = 0;
        for (int m = i - 10; m <= i; ++m) {
            const double typical =
                (static_cast<double>(w.high[at(m)]) + w.low[at(m)] + w.close[at(m)]) / 3.0;
            const double moneyFlow = typical * w.volume[at(m)];
            if (static_cast<double>(w.close[at(m)]) - w.close[at(m - 1)] > 0) {
                positive += moneyFlow;
            } else {
                negative += moneyFlow;
            }
        }
        const double ratio = negative != 0 ? positive / negative : 0.0;
        out.mfi10[at(displayIndexOf(i))] = static_cast<float>(100.0 - 100.0 / (1.0 + ratio));
    }
}

void computeRatingPass(const SeriesWindow& w, RatingParts parts, RatingSeries& out,
                       PassDrawing* draw) {
    if (parts != RatingParts::kRuleInputs) computeBandsAndPhase(w, out, draw);
    if (parts == RatingParts::kBandsAndPhase) return;
    computeVolumeFlows(w, out);
    computeStochastic21(w, out);
    computeOnBalanceVolume(w, out);
    computeRunningExtremes(w, out);
    computeMoneyFlowIndex10(w, out);
}

}  // namespace plotmod
