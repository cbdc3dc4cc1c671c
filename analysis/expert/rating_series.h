// The series of the rating pass and the band pass: the bands and the market phase the chart
// shows, and the inputs of the expert rules. Rewritten by both passes after every load.
#pragma once

#include <array>
#include <cstdint>

#include "analysis/indicators/indicator_series.h"
#include "analysis/indicators/indicators.h"
#include "analysis/series_window.h"

namespace plotmod {

// 16-bit codes by display index, the form of `marketPhase` and `esaSlope`.
using PhaseSeries = std::array<std::int16_t, kFrameDays>;

struct RatingSeries {
    // Bands and phase (display indexes 0..165).
    IndicatorSeries esa18{}, esa07{}, esa04{};
    IndicatorSeries esaOscillator{};
    IndicatorSeries closePct{}, highPct{}, lowPct{};
    PhaseSeries marketPhase{};
    PhaseSeries esaSlope{};  // the slope each day's phase was classified by; 0 on empty days

    // Rule inputs.
    SlotSeries volumeAverage{};  // by slot 0..345
    IndicatorSeries accumDist{}, moneyFlowPct21{}, stoch21{};
    IndicatorSeries obv{}, obvHigh{}, obvLow{};
    IndicatorSeries highSince{}, lowSince{};
    IndicatorSeries mfi10{};
};

// Written by the band pass.
struct BandSeries {
    float upLimitPct = 0;
    float downLimitPct = 0;
    IndicatorSeries upLimit{}, downLimit{};  // display indexes 20..165
};

}  // namespace plotmod
