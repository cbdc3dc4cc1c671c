// What the scan makes of one security: the row of its rated day, or why it has none.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/store/market_date.h"

namespace ctrv {

// An entry of the security list as the scan takes it, with its place in the list's order.
struct SecurityEntry {
    std::size_t order = 0;
    std::string ticker;
    std::string name;
};

// The rated day of one security: what the screen shows and sorts by, and the cells of the
// columns the command prints.
struct ScanRow {
    std::size_t order = 0;  // the security's place in the list
    std::string ticker;
    std::string name;
    store::MarketDate date = 0;
    float close = 0;
    std::optional<double> change;  // percent since the day before with data; none for the first
    int up = 0;                    // the shown ratings, whole percent
    int down = 0;
    int phase = 0;
    std::string rules;  // the fired rules' numbers joined by '+'
    std::vector<std::string> cells;
};

struct ScanFailure {
    std::size_t order = 0;
    std::string ticker;
    std::string name;
    std::string reason;
};

// A row, or a failure.
struct ScanOutcome {
    std::optional<ScanRow> row;
    ScanFailure failure;
};

}  // namespace ctrv
