/*
 * Defines the table of constants and the lookups and checks that run on it. A word doubles as the
 * row index, so rows must stay in word order; each row's member pointer then leads to the field of
 * whichever IndicatorConstants is passed in. Range and partner rules are checked separately: a
 * value can pass its own range while the pair it belongs to fails. In each partnered pair both
 * limits of the smaller constant lie one below those of the larger, as with 1 to 98 against 2 to
 * 99.
 */
#include "analysis/indicator_constants.h"

#include <cstddef>

namespace plotmod {

using C = IndicatorConstants;
namespace W = word;

// One constant a row, in word order.
// clang-format off
const std::array<ConstantRange, kConstantCount> kConstantRanges{{
//   word                name              member              default  minimum  maximum  less than
    {W::kMacdShortDays,  "macdShortDays",  &C::macdShortDays,  12,      1,       98,      W::kMacdLongDays},
    {W::kMacdLongDays,   "macdLongDays",   &C::macdLongDays,   25,      2,       99,      kNoPartner},
    {W::kMacdSignalDays, "macdSignalDays", &C::macdSignalDays, 9,       1,       99,      kNoPartner},
    {W::kVolOscPct1,     "volOscPct1",     &C::volOscPct1,     25,      2,       99,      kNoPartner},
    {W::kVolOscPct2,     "volOscPct2",     &C::volOscPct2,     10,      1,       98,      W::kVolOscPct1},
    {W::kStochDays,      "stochDays",      &C::stochDays,      21,      1,       165,     kNoPartner},
    {W::kDmIndexDays,    "dmIndexDays",    &C::dmIndexDays,    14,      1,       55,      kNoPartner},
    {W::kSvmaDays,       "svmaDays",       &C::svmaDays,       19,      1,       60,      kNoPartner},
    {W::kMovingAvgDays,  "movingAvgDays",  &C::movingAvgDays,  21,      1,       200,     kNoPartner},
    {W::kRsiDays,        "rsiDays",        &C::rsiDays,        7,       1,       165,     kNoPartner},
    {W::kZoomDays,       "zoomDays",       &C::zoomDays,       21,      1,       27,      kNoPartner},
    {W::kObvPctDays,     "obvPctDays",     &C::obvPctDays,     21,      1,       60,      kNoPartner},
    {W::kEqualVolPct,    "equalVolPct",    &C::equalVolPct,    18,      10,      99,      kNoPartner},
    {W::kSlopeDays,      "slopeDays",      &C::slopeDays,      10,      1,       60,      kNoPartner},
    {W::kPhaseShortDays, "phaseShortDays", &C::phaseShortDays, 10, 1, 59,
     W::kPhaseIntermediateDays},
    {W::kPhaseIntermediateDays, "phaseIntermediateDays", &C::phaseIntermediateDays, 49, 2, 60,
     kNoPartner},
    {W::kSkSdDays,       "skSdDays",       &C::skSdDays,       3,       1,       10,      kNoPartner},
    {W::kMoneyFlowDays,  "moneyFlowDays",  &C::moneyFlowDays,  10,      1,       40,      kNoPartner},
    {W::kAdxDays,        "adxDays",        &C::adxDays,        14,      1,       55,      kNoPartner},
    {W::kZigzagPct,      "zigzagPct",      &C::zigzagPct,      5,       1,       15,      kNoPartner},
    {W::kVolIndexDays,   "volIndexDays",   &C::volIndexDays,   21,      1,       60,      kNoPartner},
    {W::kVaPctDays,      "vaPctDays",      &C::vaPctDays,      21,      1,       60,      kNoPartner},
}};
// clang-format on

std::int16_t& constantAt(IndicatorConstants& c, int word) {
    // The word is used as an index without a check, so the caller must keep it within 0 to 21. The
    // result refers into `c`: assigning to it changes that field, and it lives no longer than `c`
    // does.
    return c.*kConstantRanges[static_cast<std::size_t>(word)].member;
}

std::int16_t constantAt(const IndicatorConstants& c, int word) {
    return c.*kConstantRanges[static_cast<std::size_t>(word)].member;
}

bool constantInRange(int word, int value) {
    // This test must come before the lookup, since a negative word would turn into a huge index.
    if (word < 0 || word >= kConstantCount) return false;
    const ConstantRange& range = kConstantRanges[static_cast<std::size_t>(word)];
    return value >= range.minimum && value <= range.maximum;
}

// Three rows name a partner, and it may stand earlier in the table: volOscPct2 is checked against
// volOscPct1. Equality fails too, so 10 against 25 holds but 25 against 25 does not. Ranges are
// not looked at here.
bool partnersHold(const IndicatorConstants& c) {
    for (const ConstantRange& range : kConstantRanges) {
        if (range.lessThanWord == kNoPartner) continue;
        if (!(c.*range.member < constantAt(c, range.lessThanWord))) return false;
    }
    return true;
}

}  // namespace plotmod
