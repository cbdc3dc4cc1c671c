// The 22 indicator constants as a table: their word in the plot settings, name, factory
// default and the range the constants dialogs accept.
#pragma once

#include <array>
#include <cstdint>

#include "analysis/indicators/indicator_series.h"

namespace plotmod {

constexpr int kConstantCount = 22;

// The words of the plot settings, one per constant, in file order (word w at byte 2w).
namespace word {
enum ConstantWord : int {
    kMacdShortDays = 0,
    kMacdLongDays = 1,
    kMacdSignalDays = 2,
    kVolOscPct1 = 3,
    kVolOscPct2 = 4,
    kStochDays = 5,
    kDmIndexDays = 6,
    kSvmaDays = 7,
    kMovingAvgDays = 8,
    kRsiDays = 9,
    kZoomDays = 10,
    kObvPctDays = 11,
    kEqualVolPct = 12,
    kSlopeDays = 13,
    kPhaseShortDays = 14,
    kPhaseIntermediateDays = 15,
    kSkSdDays = 16,
    kMoneyFlowDays = 17,
    kAdxDays = 18,
    kZigzagPct = 19,
    kVolIndexDays = 20,
    kVaPctDays = 21,
};
}  // namespace word
constexpr int kNoPartner = -1;

struct ConstantRange {
    int word;  // position in the plot settings, 0..21
    const char* name;
    std::int16_t IndicatorConstants::*member;
    std::int16_t defaultValue;
    std::int16_t minimum;
    std::int16_t maximum;
    int lessThanWord;  // the constant this one must stay below, or kNoPartner
};

extern const std::array<ConstantRange, kConstantCount> kConstantRanges;

// The constant of a word, for reading and writing (word 0..21).
std::int16_t& constantAt(IndicatorConstants& c, int word);
std::int16_t constantAt(const IndicatorConstants& c, int word);

// `value` lies in the range of `word` (the dialogs check each field by this alone).
bool constantInRange(int word, int value);

// Every constant with a partner stays below it (the dialogs restore this when they end).
bool partnersHold(const IndicatorConstants& c);

}  // namespace plotmod
