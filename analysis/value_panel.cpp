/*
 * Turns the indicator results of a menu page into the values printed for the cursor day. A refresh
 * walks the page's catalogue items in order, runs their computations if the page is stale, and
 * reads each row through panelEntry, which only picks and formats. The flag is cleared once the
 * page is done.
 */
#include "analysis/value_panel.h"

#include <cmath>
#include <cstddef>

namespace plotmod {

void markWindowChanged(PanelStale& stale) {
    stale.page.fill(true);
}

std::int32_t tenthRounded(double value) {
    const double q = value / 10.0;
    // Truncation drops the fraction after half a unit is added away from zero: −25 gives −2.5,
    // then −3.0, so −3; −24 gives −2.9, so −2.
    return static_cast<std::int32_t>(std::trunc(q > 0 ? q + 0.5 : q < 0 ? q - 0.5 : q));
}

PanelEntry panelEntry(const CatalogueItem& item, const IndicatorInputs& in,
                      const IndicatorSet& set) {
    PanelEntry e;
    e.row = 6 + item.item;
    const std::size_t k = static_cast<std::size_t>(in.cursor);
    // The cursor is a display index. Indicator series are read with it directly, but the window's
    // arrays need the slot, 180 higher.
    const int slot = slotOf(in.cursor);
    switch (item.panel) {
        case PanelValue::kSeries:
            e.value = (*seriesOf(item.panelSeries, set, in.rating))[k];
            break;
        case PanelValue::kVolumeThousands:
            e.format = PanelFormat::kLong;
            e.whole = tenthRounded(in.window.volume[static_cast<std::size_t>(slot)]);
            break;
        case PanelValue::kSlopeTenths:
            e.format = PanelFormat::kLong;
            e.whole = tenthRounded(set.volumeSlopeWhole[k]);
            break;
        case PanelValue::kParabolicStop:
            e.value = std::fabs(longSideInForce(in.parabolic) ? set.paraLong[k] : set.paraShort[k]);
            break;
        case PanelValue::kCursorDate:
            e.format = PanelFormat::kDate;
            e.date = in.window.date[static_cast<std::size_t>(slot)];
            break;
    }
    return e;
}

PanelRows refreshValuePanel(int page, PanelStale& stale, const IndicatorInputs& in,
                            IndicatorSet& out) {
    const bool recompute = stale.of(page);
    PanelRows rows;
    IndicatorComputation previous = nullptr;
    for (int item = 1; item <= kMenuItems; ++item) {
        const CatalogueItem& entry = catalogueItem(page, item);
        // P Vol Ind and N Vol Ind share one computation.
        if (recompute && entry.compute != nullptr && entry.compute != previous) {
            entry.compute(in, out);
        }
        // Only the item just before is remembered, so items that share a computation must be
        // neighbours in the catalogue to have it run once.
        previous = entry.compute;
        rows[static_cast<std::size_t>(item - 1)] = panelEntry(entry, in, out);
    }
    stale.of(page) = false;
    return rows;
}

// Works without the stale flags, so a page already waiting for a full recompute stays waiting.
PanelEntry recomputeItem(int page, int item, const IndicatorInputs& in, IndicatorSet& out) {
    const CatalogueItem& entry = catalogueItem(page, item);
    if (entry.compute != nullptr) entry.compute(in, out);
    return panelEntry(entry, in, out);
}

}  // namespace plotmod
