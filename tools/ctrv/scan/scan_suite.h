// The scan of a suite: the security list walked in its order, the securities rated a batch at
// a time by the pool, and each outcome handed on in the list's order as soon as its batch is
// done, so that only a batch of windows' results is held at once whatever the list's length.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "tools/ctrv/scan/scan_columns.h"
#include "tools/ctrv/scan/scan_row.h"
#include "tools/ctrv/values/chart_numbers.h"

namespace ctrv {

struct ScanSettings {
    store::MarketDate endDate = 0;
    bool all = false;                        // inactive securities too
    std::vector<const ScanColumn*> columns;  // the cells each row gets
    unsigned threads = 1;
};

// Where the outcomes go, each called on the caller's thread.
struct ScanSinks {
    std::function<void(ScanRow&& row)> row;
    std::function<void(ScanFailure&& failure)> failure;
    // The count rated and the count to rate, about ten times a second while the scan runs;
    // the list is counted first only when this is set.
    std::function<void(std::size_t rated, std::size_t total)> progress;
};

// Scans the suite whose data directory and constants `source` holds. False when it has no
// security list (SECLIST.IDX); nothing was handed on then.
bool scanSuite(const ChartSource& source, const ScanSettings& settings, const ScanSinks& sinks);

}  // namespace ctrv
