// The value panel of a menu page: rows 7 to 18 show one value per item for the cursor day,
// and a stale page recomputes its indicators first.
#pragma once

#include <array>
#include <cstdint>

#include "analysis/indicator_catalogue.h"
#include "common/store/market_date.h"

namespace plotmod {

// Owned by the chart loop: which pages must recompute at their next refresh.
struct PanelStale {
    std::array<bool, kMenuPages> page{true, true};
    bool& of(int p) { return page[p == 2 ? 1 : 0]; }
};

// A new window (a ticker, a shift, a new end date): both pages go stale; the chart then
// refreshes the page in view, which recomputes it at once, and the other page when shown.
void markWindowChanged(PanelStale& stale);

enum class PanelFormat {
    kFloat,  // the float value form, `value`
    kLong,   // the long number form, `whole`
    kDate,   // the cursor day's date, `date`, printed at column 71
};

struct PanelEntry {
    int row = 0;
    PanelFormat format = PanelFormat::kFloat;
    float value = 0;
    std::int32_t whole = 0;
    store::MarketDate date = 0;
};

using PanelRows = std::array<PanelEntry, kMenuItems>;

// Computes the page's indicators in catalogue order when its flag is set, clears the flag and
// gives the twelve values of the cursor day (`in.cursor`) for the chart to print.
PanelRows refreshValuePanel(int page, PanelStale& stale, const IndicatorInputs& in,
                            IndicatorSet& out);

// After a constants dialog changed an item's constant: that indicator alone, and its row.
PanelEntry recomputeItem(int page, int item, const IndicatorInputs& in, IndicatorSet& out);

// The value of one item for the cursor day, as the panel shows it.
PanelEntry panelEntry(const CatalogueItem& item, const IndicatorInputs& in,
                      const IndicatorSet& set);

// A quotient by ten rounded half away from zero: 25 → 3, 24 → 2, −25 → −3.
std::int32_t tenthRounded(double value);

}  // namespace plotmod
