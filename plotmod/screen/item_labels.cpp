/*
 * Answers how a menu item appears from one constant table that is indexed by position, so the
 * order of its rows matters. itemLook finds the row, and itemLabel and drawnSeries build on it,
 * except for the parabolic item: its label and series depend on the settings, so both test for it
 * before they read the table. Numbers in labels are read from the constants at each call, so a
 * changed constant shows the next time a label is asked for.
 */
#include "plotmod/screen/item_labels.h"

#include <cstddef>

#include "analysis/indicator_constants.h"

namespace plotmod {

namespace {

// Rows with this value print their label alone; the labels of the others begin with a d that
// follows the number directly.
constexpr int kNo = kNoConstant;
namespace W = word;
using I = SeriesId;
using St = ChartStyle;

// The parabolic item's label and series follow the side in force.
bool isParabolicItem(int page, int item) {
    // Matching on the panel value keeps page and item numbers out of the test, so it follows the
    // catalogue.
    return catalogueItem(page, item).panel == PanelValue::kParabolicStop;
}

}  // namespace

// One item a row, in menu order.
// clang-format off
const std::array<ItemLook, kMenuPages * kMenuItems> kItemLooks{{
//   page  item  label        period shown    style                   series drawn
    {1,    1,    "Phase",     kNo,            St::kHistogram,         {I::kPhaseOscillator, I::kNone}},
    {1,    2,    "Volume",    kNo,            St::kVolumeBars,        {}},
    {1,    3,    "Split Vol", kNo,            St::kUpDownVolume,      {}},
    {1,    4,    "Vol Osc",   kNo,            St::kHistogram,         {I::kVolumeOscillator, I::kNone}},
    {1,    5,    "d VA%",     W::kVaPctDays,  St::kHistogram,         {I::kVolumeAccumPct, I::kNone}},
    {1,    6,    "d OBV%",    W::kObvPctDays, St::kHistogram,         {I::kObvPct, I::kNone}},
    {1,    7,    "Movng Avg", kNo,            St::kMiniPriceBars,     {I::kMovingAverage, I::kNone}},
    {1,    8,    "d Stoc",    W::kStochDays,  St::kOscillatorNarrow,  {I::kStochastic, I::kNone}},
    {1,    9,    "ADX-ADXR",  kNo,            St::kTwoLinesReference, {I::kAdx, I::kAdxr}},
    {1,    10,   "RSI",       kNo,            St::kOscillatorWide,    {I::kRsi, I::kNone}},
    {1,    11,   "Money FLW", kNo,            St::kOscillatorNarrow,  {I::kMoneyFlowIndex, I::kNone}},
    {1,    12,   "Zoom",      kNo,            St::kZoom,              {}},

    {2,    1,    "MACDI",     kNo,            St::kTwoLines,          {I::kMacdLine, I::kMacdSignal}},
    {2,    2,    "d Slope",   W::kSlopeDays,  St::kHistogram,         {I::kVolumeSlope, I::kNone}},
    {2,    3,    "SVMA",      kNo,            St::kOneLine,           {I::kSvma, I::kNone}},
    {2,    4,    "Equal Vol", kNo,            St::kHistogram,         {I::kEqualVolume, I::kNone}},
    {2,    5,    "Acm/Dis",   kNo,            St::kOneLine,           {I::kAccumDist, I::kNone}},
    {2,    6,    "OBV",       kNo,            St::kOneLine,           {I::kObv, I::kNone}},
    {2,    7,    "Para Long", kNo,            St::kMiniPriceBars,     {I::kParaLong, I::kNone}},
    {2,    8,    "SK - SD",   kNo,            St::kTwoLines,          {I::kStochK, I::kStochD}},
    {2,    9,    "DM Index",  kNo,            St::kHistogram,         {I::kDmIndex, I::kNone}},
    {2,    10,   "P Vol Ind", kNo,            St::kTwoLinesSwapped,   {I::kPviAverage, I::kPvi}},
    {2,    11,   "N Vol Ind", kNo,            St::kTwoLinesSwapped,   {I::kNviAverage, I::kNvi}},
    {2,    12,   "ZigZag",    kNo,            St::kOneLine,           {I::kZigzag, I::kNone}},
}};
// clang-format on

const ItemLook& itemLook(int page, int item) {
    // A page other than 2 reads as page 1 and an item outside 1..12 as item 1, so the index stays
    // inside the table. Page 2, item 7 gives 1 * 12 + 6 = 18, the row of Para Long.
    const int p = page == 2 ? 1 : 0;
    const int i = item >= 1 && item <= kMenuItems ? item - 1 : 0;
    return kItemLooks[static_cast<std::size_t>(p * kMenuItems + i)];
}

std::string itemLabel(int page, int item, const IndicatorConstants& c, const ParabolicSettings& p) {
    // Only 'S' gives the short label; other side letters give the long one.
    if (isParabolicItem(page, item)) return p.paraSide == 'S' ? "Para Shrt" : "Para Long";
    const ItemLook& look = itemLook(page, item);
    if (look.periodWord == kNoConstant) return look.label;
    return std::to_string(constantAt(c, look.periodWord)) + look.label;
}

std::array<SeriesId, 2> drawnSeries(int page, int item, const ParabolicSettings& p) {
    // The table row names only the long series, so without this test the short side would draw the
    // long stop.
    if (isParabolicItem(page, item)) {
        return {longSideInForce(p) ? SeriesId::kParaLong : SeriesId::kParaShort, SeriesId::kNone};
    }
    return itemLook(page, item).drawn;
}

}  // namespace plotmod
