// The form of every indicator, band and rule-input series, and the indicator constants.
#pragma once

#include <array>
#include <cstdint>

#include "analysis/series_window.h"
#include "common/store/market_date.h"

namespace plotmod {

// 166 floats by display index: entry k belongs to slot 180 + k. A computation writes the
// entries its indicator defines (usually the visible days 20..165); the others keep what they
// held, all zero at start.
using IndicatorSeries = std::array<float, kFrameDays>;

// The 22 constants of the indicators, in the order of their words in the plot settings, with
// the defaults used when there are no settings yet.
struct IndicatorConstants {
    std::int16_t macdShortDays = 12;
    std::int16_t macdLongDays = 25;
    std::int16_t macdSignalDays = 9;
    std::int16_t volOscPct1 = 25;
    std::int16_t volOscPct2 = 10;
    std::int16_t stochDays = 21;
    std::int16_t dmIndexDays = 14;
    std::int16_t svmaDays = 19;
    std::int16_t movingAvgDays = 21;
    std::int16_t rsiDays = 7;
    std::int16_t zoomDays = 21;
    std::int16_t obvPctDays = 21;
    std::int16_t equalVolPct = 18;
    std::int16_t slopeDays = 10;
    std::int16_t phaseShortDays = 10;
    std::int16_t phaseIntermediateDays = 49;
    std::int16_t skSdDays = 3;
    std::int16_t moneyFlowDays = 10;
    std::int16_t adxDays = 14;
    std::int16_t zigzagPct = 5;
    std::int16_t volIndexDays = 21;
    std::int16_t vaPctDays = 21;
};

// A security's parabolic settings, kept in its price file header.
struct ParabolicSettings {
    char paraSide = 'L';  // 'S' or 'L': the side in force
    store::MarketDate paraLongEntryDate = 0;
    store::MarketDate paraLowestLowDate = 0;
    store::MarketDate paraShortEntryDate = 0;
    store::MarketDate paraHighestHighDate = 0;
};

}  // namespace plotmod
