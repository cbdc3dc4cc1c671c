// The catalogue of the 24 indicators on the two menu pages, its computing side: the series each
// item produces, the constants it reads, the value its panel row shows and the computation
// behind it. How an item looks on the chart (label, style, series drawn) is the screen's own
// table, in the same order (plotmod/screen/item_labels.h).
#pragma once

#include <array>

#include "analysis/expert/rating_series.h"
#include "analysis/indicators/indicator_series.h"
#include "analysis/indicators/indicators.h"
#include "analysis/series_window.h"

namespace plotmod {

constexpr int kMenuPages = 2;
constexpr int kMenuItems = 12;
constexpr int kNoConstant = -1;

// Every series an indicator item reads or draws.
enum class SeriesId {
    kNone,
    kPhaseOscillator,
    kMovingAverage,
    kMacdLine,
    kMacdSignal,
    kMacdHistogram,
    kStochastic,
    kStochK,
    kStochD,
    kStochKD,
    kRsi,
    kAdx,
    kAdxr,
    kDmIndex,
    kSvma,
    kVolumeOscillator,
    kVolumeAccumPct,
    kObvPct,
    kMoneyFlowIndex,
    kVolumeSlope,
    kVolumeSlopeWhole,
    kEqualVolume,
    kPvi,
    kNvi,
    kPviAverage,
    kNviAverage,
    kParaLong,
    kParaShort,
    kZigzag,
    kAccumDist,  // from the rating pass
    kObv,        // from the rating pass
};

// The name of a series as the system calls it ("phaseOscillator", …); "" for kNone.
const char* seriesName(SeriesId id);

// The series itself, from the indicator set or the rating pass; nullptr for kNone.
const IndicatorSeries* seriesOf(SeriesId id, const IndicatorSet& set, const RatingSeries& rating);

enum class PanelValue {
    kSeries,           // the panel series' value
    kVolumeThousands,  // the day's volume / 10, rounded half away from zero
    kSlopeTenths,      // `volumeSlopeWhole` / 10, rounded half away from zero
    kParabolicStop,    // the magnitude of the stop of the side in force
    kCursorDate,       // the cursor day's date
};

// What an indicator computation reads besides its series.
struct IndicatorInputs {
    const SeriesWindow& window;
    const IndicatorConstants& constants;
    const ParabolicSettings& parabolic;
    const RatingSeries& rating;
    int cursor;  // display index, for the parabolic stops
};

using IndicatorComputation = void (*)(const IndicatorInputs&, IndicatorSet&);

struct CatalogueItem {
    int page;  // 1 or 2
    int item;  // 1..12, shown on row 6 + item
    std::array<SeriesId, 4> produced;
    std::array<int, 3> constants;  // words, kNoConstant after the last
    PanelValue panel;
    SeriesId panelSeries;
    IndicatorComputation compute;  // nullptr: nothing to compute here
};

extern const std::array<CatalogueItem, kMenuPages * kMenuItems> kIndicatorCatalogue;

// Page 1..2, item 1..12.
const CatalogueItem& catalogueItem(int page, int item);

// The parabolic item follows the side in force: 'L' is the long side, anything else short.
bool longSideInForce(const ParabolicSettings& p);

}  // namespace plotmod
