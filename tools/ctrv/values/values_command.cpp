/*
 * Runs `ctrv values`: reads the command line, loads the suite's parameters, computes the chart's
 * numbers for one ticker and writes them as rows. parseValuesArguments takes out the options of
 * this command and leaves the other arguments to readTickerLine. runValues goes on only while each
 * step succeeds, so rows are written only after a complete load; its status is 2 for a bad command
 * line, 1 for a suite or load failure and 0 otherwise.
 */
#include "tools/ctrv/values/values_command.h"

#include <memory>
#include <ostream>
#include <string_view>

#include "analysis/series_loader.h"
#include "common/store/module_start.h"
#include "platform/clock.h"
#include "tools/ctrv/suite/date_text.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/ticker_line.h"
#include "tools/ctrv/values/values_table.h"

namespace ctrv {

// The counts are plain text that no constant feeds: 165 - 20 + 1 = 146 rows. They, and the column
// names, must be kept in step by hand.
const char* const kValuesHelp =
    "Usage: ctrv values TICKER [--date DATE] [--csv]\n"
    "Prints the numbers the chart computes for TICKER: one row for each of the 146 visible\n"
    "days (display indexes 20 to 165), oldest first, after a header row of column names:\n"
    "date, close, high, low, volume, every indicator series, the bands and rule inputs of the\n"
    "rating pass, the limits of the band pass, upRating and downRating in whole percent as\n"
    "the rating box shows them, and ruleMessages, the numbers of the rules that fired joined\n"
    "by '+' (150 when none fired). A day without data leaves the last three empty.\n"
    "Columns are separated by tabs; --csv separates them by commas. Floats print with nine\n"
    "significant digits.\n"
    "Run it in the suite directory: SYSPARMS.IDX names the data directory and the holidays,\n"
    "TRV.PLT there holds the indicator constants, the price file the parabolic settings.\n"
    "  --date DATE  the day the window ends on (YYYY-MM-DD, MM/DD/YYYY or MM/DD/YY), as\n"
    "               the chart's end date; without it the window ends today (there is no\n"
    "               launcher to pass the market date)\n"
    "  --csv        comma-separated values\n";

// A date error returns at once, before the ticker and help are read, so the request is complete
// only when `error` is empty.
ParsedValues parseValuesArguments(const std::vector<std::string>& arguments) {
    ParsedValues parsed;
    ValuesRequest& r = parsed.request;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view a = arguments[i];
        // Being optional, it tells an argument that is no date option from "--date=", whose empty
        // text must still reach the parser and be refused.
        std::optional<std::string_view> dateText;
        if (a == "--csv") {
            r.csv = true;
        } else if (a == "--date") {
            if (i + 1 == arguments.size()) {
                parsed.error = std::string("--date wants a date (") + kDateForms + ")";
                return parsed;
            }
            dateText = arguments[++i];
        } else if (a.substr(0, 7) == "--date=") {
            dateText = a.substr(7);
        } else {
            rest.emplace_back(a);
        }
        if (dateText) {
            // Both forms of the option meet here. With several dates the last one counts, but each
            // must be readable.
            r.date = parseDateText(*dateText);
            if (!r.date) {
                parsed.error = dateOptionRefusal("date", "a date", *dateText);
                return parsed;
            }
        }
    }
    // `rest` keeps the order typed and still holds options not known here, so readTickerLine
    // decides on them and on help.
    const TickerLine line = readTickerLine("values", rest);
    r.help = line.help;
    r.ticker = line.ticker;
    parsed.error = line.error;
    return parsed;
}

int runValues(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const ParsedValues parsed = parseValuesArguments(arguments);
    // Tested before help, so a line with both an error and a help request reports the error.
    if (!parsed.error.empty()) {
        err << "ctrv values: " << parsed.error << '\n';
        return 2;
    }
    const ValuesRequest& request = parsed.request;
    if (request.help) {
        out << kValuesHelp;
        return 0;
    }

    store::StoreState state;
    store::loadSystemParameters(state);
    // Must come before chartSourceOf, which reads the plot settings from the data directory.
    if (!state.dataDirectoryProblem.empty()) {
        err << "ctrv values: " << escaped(state.dataDirectoryProblem) << '\n';
        return 1;
    }
    const ChartSource source = chartSourceOf(state.parameters);
    // The clock is read only when no date was given, so the output for a given date does not hang
    // on the day of the run.
    const store::MarketDate endDate =
        request.date.value_or(store::todayOf(platform::currentDateTime()));
    auto numbers = std::make_unique<ChartNumbers>();
    store::PriceFileCaches caches;
    const plotmod::LoadResult loaded =
        loadChartNumbers(caches, source, request.ticker, endDate, *numbers);
    if (loaded.status != plotmod::kLoaded) {
        // The load message goes out without the "ctrv values: " prefix the other errors have;
        // escaping shows any control characters in it in caret notation.
        err << escaped(plotmod::loadMessage(loaded)) << '\n';
        return 1;
    }
    writeValueRows(*numbers, request.csv ? ',' : '\t', out);
    return 0;
}

}  // namespace ctrv
