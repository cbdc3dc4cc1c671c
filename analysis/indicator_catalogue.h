// The catalogue of the 24 indicators on the two menu pages: label, series, constants, chart
// style, the value the panel prints, and the computation behind each. The chart draws from
// this table; nothing else lists the items.
#pragma once

#include <array>
#include <string>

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

enum class ChartStyle {
    kHistogram,
    kVolumeBars,
    kUpDownVolume,
    kOscillatorNarrow,  // 0 to 100, reference lines at 20 and 80
    kOscillatorWide,    // 0 to 100, reference lines at 30 and 70
    kOneLine,
    kTwoLines,
    kTwoLinesReference,  // the range includes 25, with a reference line there
    kTwoLinesSwapped,    // the colours of the two series swapped
    kMiniPriceBars,
    kZoom,
};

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
    const char* label;
    int periodWord;  // the constant printed before the label, or kNoConstant
    std::array<SeriesId, 4> produced;
    std::array<int, 3> constants;  // words, kNoConstant after the last
    ChartStyle style;
    std::array<SeriesId, 2> drawn;  // the style's first and second series
    PanelValue panel;
    SeriesId panelSeries;
    IndicatorComputation compute;  // nullptr: nothing to compute here
};

extern const std::array<CatalogueItem, kMenuPages * kMenuItems> kIndicatorCatalogue;

// Page 1..2, item 1..12.
const CatalogueItem& catalogueItem(int page, int item);

// The parabolic item follows the side in force: 'L' is the long side, anything else short.
bool longSideInForce(const ParabolicSettings& p);

// The label as the menu shows it: "21d VA%", "Para Shrt", …
std::string itemLabel(const CatalogueItem& item, const IndicatorConstants& c,
                      const ParabolicSettings& p);

// The series drawn first and second, with the parabolic item's side applied.
std::array<SeriesId, 2> drawnSeries(const CatalogueItem& item, const ParabolicSettings& p);

}  // namespace plotmod
