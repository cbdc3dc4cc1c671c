// How the 24 menu items look on the chart: the label, the constant printed before it, the style
// the indicator pane draws the item in and the series it draws. In the order of the catalogue
// (analysis/indicator_catalogue.h), which holds what each item computes.
#pragma once

#include <array>
#include <string>

#include "analysis/indicator_catalogue.h"

namespace plotmod {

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

struct ItemLook {
    int page;  // 1 or 2
    int item;  // 1..12, shown on row 6 + item
    const char* label;
    int periodWord;  // the constant printed before the label, or kNoConstant
    ChartStyle style;
    std::array<SeriesId, 2> drawn;  // the style's first and second series
};

extern const std::array<ItemLook, kMenuPages * kMenuItems> kItemLooks;

// Page 1..2, item 1..12.
const ItemLook& itemLook(int page, int item);

// The label as the menu shows it: "21d VA%", "Para Shrt", …
std::string itemLabel(int page, int item, const IndicatorConstants& c, const ParabolicSettings& p);

// The series drawn first and second, with the parabolic item's side applied.
std::array<SeriesId, 2> drawnSeries(int page, int item, const ParabolicSettings& p);

}  // namespace plotmod
