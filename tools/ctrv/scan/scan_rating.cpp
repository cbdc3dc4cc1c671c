/*
 * Turns one security into either a row or a failure with its reason. The window is loaded into the
 * workspace's reused numbers, the last visible day with data is picked, and the row's date, close,
 * ratings and cells are read from that day. Days go by two indexes here: the display index of a
 * visible day, and the slot that slotOf makes of it for the window's arrays.
 */
#include "tools/ctrv/scan/scan_rating.h"

namespace ctrv {

using namespace plotmod;

namespace {

std::string failureReason(const LoadResult& loaded, store::MarketDate endDate) {
    switch (loaded.status) {
        // One status covers two causes, so the file error decides whether the user hears of a
        // damaged header or of a missing file.
        case kNotOnFile:
            if (loaded.fileError == store::kPriceFileDamaged)
                return "its price file's header is damaged (ctrv check tells more)";
            return "its price file is missing or cannot be opened";
        case kNoDataForDate:
            return "no data on or before " + store::formatDate(endDate);
        case kNoDataForSecurity:
            return "its price file holds no days (its header's first and last dates agree)";
        default:
            return "the window cannot be loaded";
    }
}

}  // namespace

std::optional<int> lastDayWithData(const SeriesWindow& w) {
    for (int k = kLastVisible; k >= kFirstVisible; --k)
        if (!w.isEmpty(slotOf(k))) return k;
    return std::nullopt;
}

std::optional<double> closeChange(const SeriesWindow& w, int displayIndex) {
    const int slot = slotOf(displayIndex);
    // The walk counts slots, not display indexes, so it can go on to slot 0, past the first
    // visible day. Blank days are skipped: closes of 50, blank, 51 give (51 - 50) / 50 * 100 = 2
    // percent for the last.
    for (int before = slot - 1; before >= 0; --before) {
        if (w.isEmpty(before)) continue;
        const double previous = w.close[static_cast<std::size_t>(before)];
        return (w.close[static_cast<std::size_t>(slot)] - previous) / previous * 100.0;
    }
    return std::nullopt;
}

ScanOutcome rateSecurity(ScanWorkspace& workspace, const ChartSource& source,
                         store::MarketDate endDate, const SecurityEntry& security,
                         std::span<const ScanColumn* const> columns) {
    ScanOutcome outcome;
    // The identity is filled in before anything can fail, so each early return has only the reason
    // to add; the reason stays empty when a row is made.
    outcome.failure = {security.order, security.ticker, security.name, {}};
    ChartNumbers& n = *workspace.numbers;
    const LoadResult loaded =
        loadChartNumbers(workspace.caches, source, security.ticker, endDate, n);
    if (loaded.status != kLoaded) {
        outcome.failure.reason = failureReason(loaded, endDate);
        return outcome;
    }
    const std::optional<int> k = lastDayWithData(n.window);
    if (!k) {
        outcome.failure.reason = "none of the 146 days up to " + store::formatDate(endDate) +
                                 " has prices (they are blank)";
        return outcome;
    }
    const DayRow day = dayRow(n, *k);
    const auto slot = static_cast<std::size_t>(slotOf(*k));
    ScanRow row;
    row.order = security.order;
    row.ticker = security.ticker;
    row.name = security.name;
    row.date = n.window.date[slot];
    row.close = n.window.close[slot];
    row.change = closeChange(n.window, *k);
    row.up = shownRating(day.rating.upRating);
    row.down = shownRating(day.rating.downRating);
    // The market phase is indexed by the display index itself, unlike the window's date and close,
    // which take the slot.
    row.phase = n.rating.marketPhase[static_cast<std::size_t>(*k)];
    // The subject is built from row.change, so the change has to be computed before this.
    const ScanSubject subject{security, day, row.change};
    // Looked up once for the whole process; the initialization of a local static is thread-safe,
    // which matters as several workers run this. The rules are filled in for each row, whether or
    // not the printed columns include them.
    static const ScanColumn* const rules = findScanColumn("ruleMessages");
    row.rules = rules->cell(subject);
    row.cells.reserve(columns.size());
    for (const ScanColumn* c : columns)
        row.cells.push_back(c->cell(subject));
    outcome.row = std::move(row);
    return outcome;
}

}  // namespace ctrv
