// Group A of the rating pass: the three smoothed bands of the close, the band oscillator, the
// close, high and low relative to the middle band, and the market phase.
#include <cstddef>

#include "analysis/expert/market_phase.h"
#include "analysis/expert/rating_pass.h"

namespace plotmod {

namespace {

constexpr std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

float smooth(float previous, float value, double keep, double take) {
    return static_cast<float>(keep * previous + take * value);
}

float oscillator(float e18, float e04) {
    return static_cast<float>((static_cast<double>(e18) / e04 - 1.0) * 100.0);
}

float percentOf(float price, float band) {
    return static_cast<float>(static_cast<double>(price) / band * 100.0);
}

// The close a leading empty day takes: that of the slot after it (none after the last slot).
float nextClose(const SeriesWindow& w, int i) {
    return i + 1 < kWindowSlots ? w.close[at(i + 1)] : 0.0f;
}

struct RunningBands {
    float e18 = 0, e07 = 0, e04 = 0, e07Before = 0;
    int previousSlope = 0;
    std::int16_t phase = 1;
};

void clearRelative(RatingSeries& out, std::size_t k) {
    out.closePct[k] = 0;
    out.highPct[k] = 0;
    out.lowPct[k] = 0;
    out.esaSlope[k] = 0;
}

void leadingEmptyDay(const SeriesWindow& w, int i, RunningBands& run, RatingSeries& out) {
    const float next = nextClose(w, i);
    if (i < kFrameStart) {
        run.e18 = run.e07 = run.e04 = run.e07Before = next;
        return;
    }
    const std::size_t k = at(displayIndexOf(i));
    clearRelative(out, k);
    out.esaOscillator[k] = 0;
    out.marketPhase[k] = 1;
    out.esa04[k] = out.esa07[k] = out.esa18[k] = next;
}

// An empty day after the first day with data carries the bands and the phase of the day
// before it, so that the next day with data smooths from real values instead of from what an
// earlier window or a fresh start left in the entries.
void interiorEmptyDay(int i, const RunningBands& run, RatingSeries& out) {
    const std::size_t k = at(displayIndexOf(i));
    clearRelative(out, k);
    if (k == 0) {
        out.esa18[0] = run.e18;
        out.esa07[0] = run.e07;
        out.esa04[0] = run.e04;
        out.esaOscillator[0] = oscillator(run.e18, run.e04);
        out.marketPhase[0] = run.phase;
        return;
    }
    out.esa18[k] = out.esa18[k - 1];
    out.esa07[k] = out.esa07[k - 1];
    out.esa04[k] = out.esa04[k - 1];
    out.esaOscillator[k] = out.esaOscillator[k - 1];
    out.marketPhase[k] = out.marketPhase[k - 1];
}

void warmUpDay(float c, RunningBands& run) {
    run.e18 = smooth(run.e18, c, 0.82, 0.18);
    run.e07 = smooth(run.e07Before, c, 0.9275, 0.0725);
    run.e04 = smooth(run.e04, c, 0.96, 0.04);
    const int s = esaSlope(run.e07, run.e07Before);
    run.phase = classifyPhase(s, s - run.previousSlope, run.phase);
    run.e07Before = run.e07;
    run.previousSlope = s;
}

void frameDay(const SeriesWindow& w, int i, RunningBands& run, RatingSeries& out) {
    const std::size_t k = at(displayIndexOf(i));
    const float c = w.close[at(i)];
    const bool first = k == 0;
    const float before18 = first ? run.e18 : out.esa18[k - 1];
    const float before07 = first ? run.e07 : out.esa07[k - 1];
    const float before04 = first ? run.e04 : out.esa04[k - 1];
    const std::int16_t previousPhase = first ? run.phase : out.marketPhase[k - 1];

    out.esa18[k] = smooth(before18, c, 0.82, 0.18);
    out.esa07[k] = smooth(before07, c, 0.9275, 0.0725);
    out.esa04[k] = smooth(before04, c, 0.96, 0.04);
    const int s = esaSlope(out.esa07[k], before07);
    out.esaSlope[k] = static_cast<std::int16_t>(s);
    out.marketPhase[k] = classifyPhase(s, s - run.previousSlope, previousPhase);
    run.previousSlope = s;
    out.esaOscillator[k] = oscillator(out.esa18[k], out.esa04[k]);
    out.closePct[k] = percentOf(c, out.esa07[k]);
    out.highPct[k] = percentOf(w.high[at(i)], out.esa07[k]);
    out.lowPct[k] = percentOf(w.low[at(i)], out.esa07[k]);
}

}  // namespace

void computeBandsAndPhase(const SeriesWindow& w, RatingSeries& out, PassDrawing* draw) {
    RunningBands run;
    run.e18 = run.e07 = run.e04 = run.e07Before = w.close[1];

    int i = 1;  // slot 0 only feeds the day before slot 1
    for (; i < kWindowSlots && w.isEmpty(i); ++i)
        leadingEmptyDay(w, i, run, out);

    for (; i < kWindowSlots; ++i) {
        const bool empty = w.isEmpty(i);
        if (i < kFrameStart) {
            if (!empty) warmUpDay(w.close[at(i)], run);
            continue;
        }
        if (empty) {
            interiorEmptyDay(i, run, out);
            continue;
        }
        frameDay(w, i, run, out);
        if (draw != nullptr && i >= slotOf(kFirstVisible)) {
            const int k = displayIndexOf(i);
            draw->priceBar(k, w.high[at(i)], w.low[at(i)], w.close[at(i)], out.esa07[at(k)]);
        }
    }

    if (draw != nullptr) {
        draw->passValues(w.close[kLastSlot], w.high[kLastSlot], w.low[kLastSlot],
                         out.esa18[kLastVisible], out.esa07[kLastVisible], out.esa04[kLastVisible]);
    }
}

}  // namespace plotmod
