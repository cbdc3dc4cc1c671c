#include "analysis/indicator_constants.h"

#include <cstddef>

namespace plotmod {

using C = IndicatorConstants;

const std::array<ConstantRange, kConstantCount> kConstantRanges{{
    {0, "macdShortDays", &C::macdShortDays, 12, 1, 98, 1},
    {1, "macdLongDays", &C::macdLongDays, 25, 2, 99, kNoPartner},
    {2, "macdSignalDays", &C::macdSignalDays, 9, 1, 99, kNoPartner},
    {3, "volOscPct1", &C::volOscPct1, 25, 2, 99, kNoPartner},
    {4, "volOscPct2", &C::volOscPct2, 10, 1, 98, 3},
    {5, "stochDays", &C::stochDays, 21, 1, 165, kNoPartner},
    {6, "dmIndexDays", &C::dmIndexDays, 14, 1, 55, kNoPartner},
    {7, "svmaDays", &C::svmaDays, 19, 1, 60, kNoPartner},
    {8, "movingAvgDays", &C::movingAvgDays, 21, 1, 200, kNoPartner},
    {9, "rsiDays", &C::rsiDays, 7, 1, 165, kNoPartner},
    {10, "zoomDays", &C::zoomDays, 21, 1, 27, kNoPartner},
    {11, "obvPctDays", &C::obvPctDays, 21, 1, 60, kNoPartner},
    {12, "equalVolPct", &C::equalVolPct, 18, 10, 99, kNoPartner},
    {13, "slopeDays", &C::slopeDays, 10, 1, 60, kNoPartner},
    {14, "phaseShortDays", &C::phaseShortDays, 10, 1, 59, 15},
    {15, "phaseIntermediateDays", &C::phaseIntermediateDays, 49, 2, 60, kNoPartner},
    {16, "skSdDays", &C::skSdDays, 3, 1, 10, kNoPartner},
    {17, "moneyFlowDays", &C::moneyFlowDays, 10, 1, 40, kNoPartner},
    {18, "adxDays", &C::adxDays, 14, 1, 55, kNoPartner},
    {19, "zigzagPct", &C::zigzagPct, 5, 1, 15, kNoPartner},
    {20, "volIndexDays", &C::volIndexDays, 21, 1, 60, kNoPartner},
    {21, "vaPctDays", &C::vaPctDays, 21, 1, 60, kNoPartner},
}};

std::int16_t& constantAt(IndicatorConstants& c, int word) {
    return c.*kConstantRanges[static_cast<std::size_t>(word)].member;
}

std::int16_t constantAt(const IndicatorConstants& c, int word) {
    return c.*kConstantRanges[static_cast<std::size_t>(word)].member;
}

bool constantInRange(int word, int value) {
    if (word < 0 || word >= kConstantCount) return false;
    const ConstantRange& range = kConstantRanges[static_cast<std::size_t>(word)];
    return value >= range.minimum && value <= range.maximum;
}

bool partnersHold(const IndicatorConstants& c) {
    for (const ConstantRange& range : kConstantRanges) {
        if (range.lessThanWord == kNoPartner) continue;
        if (!(c.*range.member < constantAt(c, range.lessThanWord))) return false;
    }
    return true;
}

}  // namespace plotmod
