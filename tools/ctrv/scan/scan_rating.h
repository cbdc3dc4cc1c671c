// One security of the scan: its window loaded and computed as `ctrv values` computes it, and
// the last day with data rated into a row.
#pragma once

#include <memory>
#include <span>

#include "common/store/market_date.h"
#include "common/store/price_file.h"
#include "tools/ctrv/scan/scan_columns.h"
#include "tools/ctrv/scan/scan_row.h"
#include "tools/ctrv/values/chart_numbers.h"

namespace ctrv {

// What one worker reuses from one security to the next: the record cache and the numbers.
struct ScanWorkspace {
    store::PriceFileCaches caches;
    std::unique_ptr<ChartNumbers> numbers = std::make_unique<ChartNumbers>();
};

// The row of `security` with the cells of `columns`, or the reason it cannot be rated.
ScanOutcome rateSecurity(ScanWorkspace& workspace, const ChartSource& source,
                         store::MarketDate endDate, const SecurityEntry& security,
                         std::span<const ScanColumn* const> columns);

// The display index of the last visible day with data; nothing when none has.
std::optional<int> lastDayWithData(const plotmod::SeriesWindow& w);

// The close of display index `displayIndex` against the close of the day with data before it,
// in percent; nothing when the window holds no such day.
std::optional<double> closeChange(const plotmod::SeriesWindow& w, int displayIndex);

}  // namespace ctrv
