// The columns `ctrv scan` can print: the security's ticker and name, the change of the close,
// and every column of `ctrv values` for the rated day, with the very cells it prints.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/ctrv/scan/scan_row.h"
#include "tools/ctrv/values/values_table.h"

namespace ctrv {

// What a cell is made from.
struct ScanSubject {
    const SecurityEntry& security;
    const DayRow& day;
    std::optional<double> change;
};

struct ScanColumn {
    std::string name;
    bool rightAligned = false;  // numbers in the text table
    std::size_t width = 0;      // in the text table, at least the name's length
    std::function<std::string(const ScanSubject&)> cell;
};

// ticker, name, change, then the columns of ctrv values in its order.
const std::vector<ScanColumn>& scanColumns();

// The column of that name; nothing for an unknown name.
const ScanColumn* findScanColumn(std::string_view name);

// A percentage as the change column prints it: two decimals.
std::string changeText(double percent);

}  // namespace ctrv
