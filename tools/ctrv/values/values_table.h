// The numbers of the chart for one window, as a table: a row per visible day, a column per
// price, series, rating and message list.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/ctrv/values/chart_numbers.h"

namespace ctrv {

// One visible day, rated when it has data.
struct DayRow {
    const ChartNumbers& n;
    int displayIndex;
    bool hasData;
    plotmod::ExpertRating rating;
    plotmod::RuleMessages messages;
};

struct ValueColumn {
    std::string name;
    std::function<std::string(const DayRow&)> cell;
};

const std::vector<ValueColumn>& valueColumns();

// The day at display index `displayIndex`, rated when it has data.
DayRow dayRow(const ChartNumbers& n, int displayIndex);

// The header row and the rows of display indexes 20..165, cells joined by `separator`.
void writeValueRows(const ChartNumbers& n, char separator, std::ostream& out);

}  // namespace ctrv
