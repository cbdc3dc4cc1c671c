// The numbers of the chart for one window, as a table: a row per visible day, a column per
// price, series, rating and message list.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "analysis/expert/rating_series.h"
#include "analysis/expert/rule_engine.h"
#include "analysis/indicators/indicators.h"
#include "analysis/series_window.h"

namespace ctrv {

// Everything the chart computes after a load.
struct ChartNumbers {
    plotmod::SeriesWindow window;
    plotmod::IndicatorConstants constants;
    plotmod::ParabolicSettings parabolic;
    plotmod::RatingSeries rating;
    plotmod::BandSeries bands;
    plotmod::IndicatorSet indicators;
};

// The rating pass, the band pass and both menu pages' indicators with the cursor on the last
// day, in the chart's order.
void computeChartNumbers(ChartNumbers& n);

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

// The header row and the rows of display indexes 20..165, cells joined by `separator`.
void writeValueRows(const ChartNumbers& n, char separator, std::ostream& out);

}  // namespace ctrv
