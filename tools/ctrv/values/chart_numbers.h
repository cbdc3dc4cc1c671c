// The chart's numbers of one security's window, as the chart computes them after a load: the
// one computation `ctrv values` prints and `ctrv scan` rates.
#pragma once

#include <string>
#include <string_view>

#include "analysis/expert/rating_series.h"
#include "analysis/expert/rule_engine.h"
#include "analysis/indicators/indicators.h"
#include "analysis/series_loader.h"
#include "analysis/series_window.h"
#include "common/store/market_date.h"
#include "common/store/price_file.h"
#include "common/store/system_parameters.h"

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

// What every window of a suite is computed with: the data directory and the holidays of the
// system parameters, and the indicator constants of its TRV.PLT.
struct ChartSource {
    std::string dataDirectory;
    store::HolidayTable holidays{};
    plotmod::IndicatorConstants constants;
};

// The source of a suite of these system parameters; TRV.PLT is read from its data directory.
ChartSource chartSourceOf(const store::SystemParameters& parameters);

// The source of the suite directory (the current directory).
ChartSource loadChartSource();

// Loads the window of `ticker` ending on `endDate` and computes its numbers with the constants
// of `source` and the parabolic settings of its price file header. `n` starts from zeros, as
// a program that charts this one security: the passes leave the entries of empty days as they
// find them. On a failure `n` holds nothing to use.
plotmod::LoadResult loadChartNumbers(store::PriceFileCaches& caches, const ChartSource& source,
                                     std::string_view ticker, store::MarketDate endDate,
                                     ChartNumbers& n);

// One day at display index `displayIndex` (20..165): rated by the rule engine when it has data.
struct DayRating {
    bool hasData = false;
    plotmod::ExpertRating rating;
    plotmod::RuleMessages messages{};
};
DayRating rateDay(const ChartNumbers& n, int displayIndex);

}  // namespace ctrv
