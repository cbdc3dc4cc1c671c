/*
 * Ties each item of a two-page indicator menu to the series it produces, the constants it reads,
 * the value and series its panel shows, and the function that computes it. Two constant tables
 * carry this: one row per menu item, and one row per SeriesId that says where the series is
 * stored. A caller looks up an item by page and number, runs its compute entry if there is one,
 * then turns the item's series ids into data through seriesOf. Items whose compute entry is null
 * either draw on series filled by the rating pass or name no series at all, so the entry has to be
 * tested before it is called.
 */
#include "analysis/indicator_catalogue.h"

#include <cstddef>

#include "analysis/indicator_constants.h"

namespace plotmod {

namespace {

// One row of the id table. The two member pointers tell which structure holds the series; a row
// sets at most one of them, and the kNone row sets neither.
struct SeriesEntry {
    SeriesId id;
    const char* name;
    // A pointer to member names a field without binding it to an object, so the one constant table
    // serves whichever IndicatorSet the caller passes to seriesOf.
    IndicatorSeries IndicatorSet::*indicator;
    // Set for accumDist and obv alone, which computeVolumeFlows and computeOnBalanceVolume write
    // during the rating pass. That is why their two menu rows have no compute function.
    IndicatorSeries RatingSeries::*rating;
};

using S = IndicatorSet;

// In the order of SeriesId.
constexpr std::array<SeriesEntry, 31> kSeries{{
    {SeriesId::kNone, "", nullptr, nullptr},
    {SeriesId::kPhaseOscillator, "phaseOscillator", &S::phaseOscillator, nullptr},
    {SeriesId::kMovingAverage, "movingAverage", &S::movingAverage, nullptr},
    {SeriesId::kMacdLine, "macdLine", &S::macdLine, nullptr},
    {SeriesId::kMacdSignal, "macdSignal", &S::macdSignal, nullptr},
    {SeriesId::kMacdHistogram, "macdHistogram", &S::macdHistogram, nullptr},
    {SeriesId::kStochastic, "stochastic", &S::stochastic, nullptr},
    {SeriesId::kStochK, "stochK", &S::stochK, nullptr},
    {SeriesId::kStochD, "stochD", &S::stochD, nullptr},
    {SeriesId::kStochKD, "stochKD", &S::stochKD, nullptr},
    {SeriesId::kRsi, "rsi", &S::rsi, nullptr},
    {SeriesId::kAdx, "adx", &S::adx, nullptr},
    {SeriesId::kAdxr, "adxr", &S::adxr, nullptr},
    {SeriesId::kDmIndex, "dmIndex", &S::dmIndex, nullptr},
    {SeriesId::kSvma, "svma", &S::svma, nullptr},
    {SeriesId::kVolumeOscillator, "volumeOscillator", &S::volumeOscillator, nullptr},
    {SeriesId::kVolumeAccumPct, "volumeAccumPct", &S::volumeAccumPct, nullptr},
    {SeriesId::kObvPct, "obvPct", &S::obvPct, nullptr},
    {SeriesId::kMoneyFlowIndex, "moneyFlowIndex", &S::moneyFlowIndex, nullptr},
    {SeriesId::kVolumeSlope, "volumeSlope", &S::volumeSlope, nullptr},
    {SeriesId::kVolumeSlopeWhole, "volumeSlopeWhole", &S::volumeSlopeWhole, nullptr},
    {SeriesId::kEqualVolume, "equalVolume", &S::equalVolume, nullptr},
    {SeriesId::kPvi, "pvi", &S::pvi, nullptr},
    {SeriesId::kNvi, "nvi", &S::nvi, nullptr},
    {SeriesId::kPviAverage, "pviAverage", &S::pviAverage, nullptr},
    {SeriesId::kNviAverage, "nviAverage", &S::nviAverage, nullptr},
    {SeriesId::kParaLong, "paraLong", &S::paraLong, nullptr},
    {SeriesId::kParaShort, "paraShort", &S::paraShort, nullptr},
    {SeriesId::kZigzag, "zigzag", &S::zigzag, nullptr},
    {SeriesId::kAccumDist, "accumDist", nullptr, &RatingSeries::accumDist},
    {SeriesId::kObv, "obv", nullptr, &RatingSeries::obv},
}};

// Uses the id's numeric value as the row index and does not compare it with the row's own id
// field. A SeriesId added or moved without the same change in kSeries would therefore return
// another series' name and data.
const SeriesEntry& entryOf(SeriesId id) {
    const auto i = static_cast<std::size_t>(id);
    // A value past the end of the table falls back to row 0, the kNone row, so callers get a valid
    // reference with both member pointers null.
    return i < kSeries.size() ? kSeries[i] : kSeries[0];
}

// The computations of the items, as the refresh order runs them.
void phase(const IndicatorInputs& in, IndicatorSet& out) {
    // The wrappers share one signature so that the compute column can hold any of them. Each
    // passes on just the inputs its computation takes and leaves the results in out.
    computePhase(in.window, in.constants, out);
}
void svma(const IndicatorInputs& in, IndicatorSet& out) {
    // The whole constants structure is passed on. The constants column of a menu row does not
    // steer the calculation, so editing that column alone leaves the result as it was.
    computeSvma(in.window, in.constants, out);
}
void volumeOscillator(const IndicatorInputs& in, IndicatorSet& out) {
    // Reads volumeAverage from the rating series, so computeVolumeFlows must have filled it for
    // the same window beforehand. A rating pass run with kBandsAndPhase returns before that step.
    computeVolumeOscillator(in.window, in.constants, in.rating.volumeAverage, out);
}
void volumeAccumPct(const IndicatorInputs& in, IndicatorSet& out) {
    computeVolumeAccumPct(in.window, in.constants, out);
}
void obvPct(const IndicatorInputs& in, IndicatorSet& out) {
    computeObvPct(in.window, in.constants, out);
}
void movingAverage(const IndicatorInputs& in, IndicatorSet& out) {
    computeMovingAverage(in.window, in.constants, out);
}
// SK - SD smooths the stochastic, so both run together.
void stochastics(const IndicatorInputs& in, IndicatorSet& out) {
    // Has to come first, since the next call works on the stochastic this one writes. Item 8 of
    // both pages uses this wrapper, so both day counts matter to either item.
    computeStochastic(in.window, in.constants, out);
    computeSkSd(in.window, in.constants, out);
}
void adx(const IndicatorInputs& in, IndicatorSet& out) {
    // Shares computeDirectionalMovement with dmIndex below; the mode and the day count tell the
    // two apart. Each has its own day constant, so changing adxDays does not touch the other item.
    computeDirectionalMovement(in.window, in.constants.adxDays, DirectionalMode::kAdx, out);
}
void rsi(const IndicatorInputs& in, IndicatorSet& out) {
    computeRsi(in.window, in.constants, out);
}
void moneyFlow(const IndicatorInputs& in, IndicatorSet& out) {
    computeMoneyFlow(in.window, in.constants, out);
}
void macd(const IndicatorInputs& in, IndicatorSet& out) {
    // One run yields line, signal and histogram together; the panel shows the histogram.
    computeMacd(in.window, in.constants, out);
}
void volumeSlope(const IndicatorInputs& in, IndicatorSet& out) {
    computeVolumeSlope(in.window, in.constants, out);
}
void equalVolume(const IndicatorInputs& in, IndicatorSet& out) {
    computeEqualVolume(in.window, in.constants, out);
}
void parabolic(const IndicatorInputs& in, IndicatorSet& out) {
    // Takes its settings from in.parabolic instead of the constants, which is why its menu row
    // lists none. It is also the one computation here that is given the cursor.
    computeParabolic(in.window, in.parabolic, in.cursor, out);
}
void dmIndex(const IndicatorInputs& in, IndicatorSet& out) {
    computeDirectionalMovement(in.window, in.constants.dmIndexDays, DirectionalMode::kDmIndex, out);
}
void volumeIndexes(const IndicatorInputs& in, IndicatorSet& out) {
    // Items 10 and 11 of page 2 both point here and read the same day constant, so a change to it
    // concerns both.
    computeVolumeIndexes(in.window, in.constants, out);
}
void zigzag(const IndicatorInputs& in, IndicatorSet& out) {
    computeZigzag(in.window, in.constants, out);
}

// Fills the constants cells a row does not need. The adx row, for example, names one constant and
// two of these, while the macd row uses all three cells.
constexpr int kNo = kNoConstant;
namespace W = word;
using I = SeriesId;
using P = PanelValue;

}  // namespace

// One item a row, in menu order.
// clang-format off
const std::array<CatalogueItem, kMenuPages * kMenuItems> kIndicatorCatalogue{{
//   page  item  produced                                               constants read                                             panel value          panel series          compute
    {1,    1,    {I::kPhaseOscillator},                                 {W::kPhaseShortDays, W::kPhaseIntermediateDays, kNo},      P::kSeries,          I::kPhaseOscillator,  phase},
    {1,    2,    {},                                                    {kNo, kNo, kNo},                                           P::kVolumeThousands, I::kNone,             nullptr},
    {1,    3,    {I::kSvma},                                            {W::kSvmaDays, kNo, kNo},                                  P::kSeries,          I::kSvma,             svma},
    {1,    4,    {I::kVolumeOscillator},                                {W::kVolOscPct1, W::kVolOscPct2, kNo},                     P::kSeries,          I::kVolumeOscillator, volumeOscillator},
    {1,    5,    {I::kVolumeAccumPct},                                  {W::kVaPctDays, kNo, kNo},                                 P::kSeries,          I::kVolumeAccumPct,   volumeAccumPct},
    {1,    6,    {I::kObvPct},                                          {W::kObvPctDays, kNo, kNo},                                P::kSeries,          I::kObvPct,           obvPct},
    {1,    7,    {I::kMovingAverage},                                   {W::kMovingAvgDays, kNo, kNo},                             P::kSeries,          I::kMovingAverage,    movingAverage},
    {1,    8,    {I::kStochastic, I::kStochK, I::kStochD, I::kStochKD}, {W::kStochDays, W::kSkSdDays, kNo},                        P::kSeries,          I::kStochastic,       stochastics},
    {1,    9,    {I::kAdx, I::kAdxr},                                   {W::kAdxDays, kNo, kNo},                                   P::kSeries,          I::kAdx,              adx},
    {1,    10,   {I::kRsi},                                             {W::kRsiDays, kNo, kNo},                                   P::kSeries,          I::kRsi,              rsi},
    {1,    11,   {I::kMoneyFlowIndex},                                  {W::kMoneyFlowDays, kNo, kNo},                             P::kSeries,          I::kMoneyFlowIndex,   moneyFlow},
    {1,    12,   {},                                                    {W::kZoomDays, kNo, kNo},                                  P::kCursorDate,      I::kNone,             nullptr},

    {2,    1,    {I::kMacdLine, I::kMacdSignal, I::kMacdHistogram},     {W::kMacdShortDays, W::kMacdLongDays, W::kMacdSignalDays}, P::kSeries,          I::kMacdHistogram,    macd},
    {2,    2,    {I::kVolumeSlope, I::kVolumeSlopeWhole},               {W::kSlopeDays, kNo, kNo},                                 P::kSlopeTenths,     I::kVolumeSlopeWhole, volumeSlope},
    {2,    3,    {I::kSvma},                                            {W::kSvmaDays, kNo, kNo},                                  P::kSeries,          I::kSvma,             svma},
    {2,    4,    {I::kEqualVolume},                                     {W::kEqualVolPct, kNo, kNo},                               P::kSeries,          I::kEqualVolume,      equalVolume},
    {2,    5,    {I::kAccumDist},                                       {kNo, kNo, kNo},                                           P::kSeries,          I::kAccumDist,        nullptr},
    {2,    6,    {I::kObv},                                             {kNo, kNo, kNo},                                           P::kSeries,          I::kObv,              nullptr},
    {2,    7,    {I::kParaShort, I::kParaLong},                         {kNo, kNo, kNo},                                           P::kParabolicStop,   I::kParaLong,         parabolic},
    {2,    8,    {I::kStochK, I::kStochD, I::kStochKD},                 {W::kSkSdDays, W::kStochDays, kNo},                        P::kSeries,          I::kStochKD,          stochastics},
    {2,    9,    {I::kDmIndex},                                         {W::kDmIndexDays, kNo, kNo},                               P::kSeries,          I::kDmIndex,          dmIndex},
    {2,    10,   {I::kPvi, I::kPviAverage},                             {W::kVolIndexDays, kNo, kNo},                              P::kSeries,          I::kPvi,              volumeIndexes},
    {2,    11,   {I::kNvi, I::kNviAverage},                             {W::kVolIndexDays, kNo, kNo},                              P::kSeries,          I::kNvi,              volumeIndexes},
    {2,    12,   {I::kZigzag},                                          {W::kZigzagPct, kNo, kNo},                                 P::kSeries,          I::kZigzag,           zigzag},
}};
// clang-format on

const char* seriesName(SeriesId id) {
    return entryOf(id).name;
}

// The result points into the set or rating passed in, so it is valid only while that object lives.
// It is null for kNone and for an id outside the table, which callers must check.
const IndicatorSeries* seriesOf(SeriesId id, const IndicatorSet& set, const RatingSeries& rating) {
    const SeriesEntry& e = entryOf(id);
    if (e.indicator != nullptr) return &(set.*e.indicator);
    if (e.rating != nullptr) return &(rating.*e.rating);
    return nullptr;
}

// Finds the row by position and does not read its page and item fields, so the rows must stay in
// menu order, twelve to a page. Page 2, item 5 gives 1 * 12 + 4 = 16, the accumDist row.
const CatalogueItem& catalogueItem(int page, int item) {
    // Any page other than 2 counts as page 1.
    const int p = page == 2 ? 1 : 0;
    // An item number out of range selects the first item of the page, so page 1 with item 0 or 13
    // gives the phase oscillator row.
    const int i = item >= 1 && item <= kMenuItems ? item - 1 : 0;
    return kIndicatorCatalogue[static_cast<std::size_t>(p * kMenuItems + i)];
}

bool longSideInForce(const ParabolicSettings& p) {
    // The comparison is exact: every value other than a capital L, a small l included, gives
    // false.
    return p.paraSide == 'L';
}

}  // namespace plotmod
