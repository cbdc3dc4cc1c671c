/*
 * Loads one security's price window and runs the chart's computations over it. A ChartSource
 * carries what is the same for each security of a suite, so it can be made once and used for many
 * loads. loadChartNumbers fills the window, then the settings, then the series computed from them,
 * and rateDay rates single days from the result.
 */
#include "tools/ctrv/values/chart_numbers.h"

#include "analysis/expert/rating_pass.h"
#include "analysis/indicator_catalogue.h"
#include "analysis/parabolic_settings.h"
#include "analysis/plot_settings.h"
#include "analysis/value_panel.h"
#include "common/store/module_start.h"

namespace ctrv {

using namespace plotmod;

namespace {

constexpr float kPaneUnit = 18;  // the 350-line screens' layout unit

}  // namespace

// The window, constants and parabolic settings must be filled in beforehand. The rating pass goes
// first because the band pass and the indicators are both handed `n.rating`.
void computeChartNumbers(ChartNumbers& n) {
    computeRatingPass(n.window, RatingParts::kAll, n.rating);
    computeBands(n.window, n.rating, n.bands);
    PanelStale stale;
    markWindowChanged(stale);
    const IndicatorInputs in{n.window, n.constants, n.parabolic, n.rating, kLastVisible};
    for (int page = 1; page <= kMenuPages; ++page)
        refreshValuePanel(page, stale, in, n.indicators);
}

ChartSource chartSourceOf(const store::SystemParameters& parameters) {
    ChartSource source;
    source.dataDirectory = parameters.dataDirectory;
    source.holidays = parameters.holidayTable;
    // Reads from the directory set above, so that assignment has to come first.
    source.constants = loadPlotSettings(source.dataDirectory);
    return source;
}

// The state is dropped on return; a caller that wants to report dataDirectoryProblem loads the
// parameters itself and calls chartSourceOf, as runValues does.
ChartSource loadChartSource() {
    store::StoreState state;
    store::loadSystemParameters(state);
    return chartSourceOf(state.parameters);
}

LoadResult loadChartNumbers(store::PriceFileCaches& caches, const ChartSource& source,
                            std::string_view ticker, store::MarketDate endDate, ChartNumbers& n) {
    // Clears what an earlier load left, so one ChartNumbers can be used for several securities in
    // turn.
    n = ChartNumbers{};
    const LoadResult loaded = loadSeriesWindow(caches, source.dataDirectory, source.holidays,
                                               ticker, endDate, kPaneUnit, n.window);
    if (loaded.status != kLoaded) return loaded;
    n.constants = source.constants;
    // Needs the header and the last date of the loaded window, so it follows the load; it comes
    // before the computation, which reads the settings.
    parabolicSettingsOf(loaded.header, n.window.date[kLastSlot], n.parabolic);
    computeChartNumbers(n);
    return loaded;
}

DayRating rateDay(const ChartNumbers& n, int displayIndex) {
    DayRating day;
    // The window is asked by slot but the rule engine by display index, hence slotOf here only.
    // For an empty day the rating and messages keep their initial values, so check hasData first.
    day.hasData = !n.window.isEmpty(slotOf(displayIndex));
    if (day.hasData) day.rating = evaluateRules(n.window, n.rating, displayIndex, day.messages);
    return day;
}

}  // namespace ctrv
