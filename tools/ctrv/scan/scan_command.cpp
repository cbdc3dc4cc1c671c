/*
 * Runs the scan command from its arguments to its exit status. The command line and the column
 * names are checked before the suite is loaded, so a bad command line gives status 2 even outside
 * a suite. After that the rows reach a sink that filters them and either prints them at once or
 * keeps them for sorting, while failures are gathered and written last.
 */
#include "tools/ctrv/scan/scan_command.h"

#include <optional>
#include <ostream>

#include "common/store/security_list.h"
#include "platform/clock.h"
#include "tools/ctrv/scan/scan_order.h"
#include "tools/ctrv/scan/scan_output.h"
#include "tools/ctrv/scan/scan_pool.h"
#include "tools/ctrv/scan/scan_progress.h"
#include "tools/ctrv/scan/scan_suite.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/holiday_rules.h"
#include "tools/ctrv/suite/suite_files.h"

namespace ctrv {

namespace {

// The columns named, or the complaint about the first unknown one.
std::optional<std::vector<const ScanColumn*>> namedColumns(const std::vector<std::string>& names,
                                                           std::ostream& err) {
    // Keeps the order and the repeats of the names given; the pointers lead into the lasting list
    // of scanColumns().
    std::vector<const ScanColumn*> columns;
    for (const std::string& name : names) {
        const ScanColumn* c = findScanColumn(name);
        if (c == nullptr) {
            err << "ctrv scan: --columns names no column " << escaped(name)
                << "; the columns are ticker, name, change and those of ctrv values (see "
                   "ctrv values --help)\n";
            return std::nullopt;
        }
        columns.push_back(c);
    }
    return columns;
}

}  // namespace

int runScan(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const ParsedScan parsed = parseScanArguments(arguments);
    if (!parsed.error.empty()) {
        err << "ctrv scan: " << parsed.error << '\n';
        return 2;
    }
    const ScanRequest& request = parsed.request;
    if (request.help) {
        out << kScanHelp;
        return 0;
    }
    const std::optional<std::vector<const ScanColumn*>> columns =
        namedColumns(request.columns, err);
    if (!columns) return 2;
    const std::optional<store::SystemParameters> suite = loadSuite("scan", err);
    if (!suite) return 1;
    if (!store::securityListExists(suite->dataDirectory)) {
        err << noListComplaint("scan", suite->dataDirectory);
        return 1;
    }

    const ChartSource source = chartSourceOf(*suite);
    // A given --today replaces the clock, which makes a run repeatable.
    const store::MarketDate today =
        request.today.value_or(store::todayOf(platform::currentDateTime()));
    ScanSettings settings;
    // Only the default is moved back to a trading day; a date that was asked for is passed on as
    // it is.
    settings.endDate = request.date.value_or(
        tradingDayOnOrBefore(toolCalendar(suite->holidayTable, today), today));
    settings.all = request.all;
    settings.columns = *columns;
    settings.threads = scanThreads();

    // In the list's order the rows go out as they come; another order keeps them (never the
    // windows) until the end.
    const bool streamed = request.order == ScanOrder::kTicker;
    // The writer holds a span over settings.columns, not a copy, so that vector must not change
    // from here on.
    ScanTableWriter table(request.format, settings.columns, out);
    std::vector<ScanRow> kept;
    std::vector<ScanFailure> failures;
    std::optional<ScanProgressLine> progress;
    if (isTerminalError(err)) progress.emplace(err);
    ScanSinks sinks;
    sinks.row = [&](ScanRow&& row) {
        // The minimum is applied here, before a row is kept, and leaves failures alone: they are
        // reported whatever the minimum.
        if (!passesMinimum(row, request.minimum, request.side)) return;
        if (streamed)
            table.row(row);
        else
            kept.push_back(std::move(row));
    };
    sinks.failure = [&](ScanFailure&& f) { failures.push_back(std::move(f)); };
    if (progress) sinks.progress = [&](std::size_t r, std::size_t t) { progress->show(r, t); };

    // The header has to go out before the scan, since streamed rows are printed while it runs.
    table.header();
    if (!scanSuite(source, settings, sinks)) {
        err << noListComplaint("scan", suite->dataDirectory);
        return 1;
    }
    // Ends the progress line before the sorted rows and the complaints are written.
    progress.reset();
    // When the rows were streamed, kept is empty and both steps do nothing.
    sortRows(kept, request.order, descendsFirst(request.order));
    for (const ScanRow& row : kept)
        table.row(row);
    writeFailures(request.format, failures, out, err);
    return failures.empty() ? 0 : 1;
}

}  // namespace ctrv
