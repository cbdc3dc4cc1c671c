/*
 * Turns the numbers of one chart window into text rows. A list of columns, built once, pairs each
 * name with a function that makes a cell from a DayRow; the writer prints the names and then runs
 * the functions for every visible day. The functions hold member pointers or series ids but no
 * chart data, so the same list serves any ChartNumbers. Each day is rated once, in dayRow, and the
 * rating and message columns read that stored result.
 */
#include "tools/ctrv/values/values_table.h"

#include <cstddef>
#include <cstdio>
#include <ostream>

#include "analysis/indicator_catalogue.h"
#include "common/store/market_date.h"

namespace ctrv {

using namespace plotmod;

namespace {

// Nine significant digits are enough to read any single-precision value back unchanged, and %g
// drops trailing zeros: 30.375 stays "30.375", while 0.1f becomes "0.100000001". The longest
// results, such as -1.17549435e-38, fit the buffer easily.
std::string floatText(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

// Two index spaces are in use. The window's dates, prices and volumes, and the rating's
// volumeAverage, go by slot; the other per-day arrays go by display index through frameIndex. A
// new column must use the one its array is laid out for.
std::size_t slotIndex(const DayRow& d) {
    return static_cast<std::size_t>(slotOf(d.displayIndex));
}
std::size_t frameIndex(const DayRow& d) {
    return static_cast<std::size_t>(d.displayIndex);
}

// The member pointer is captured by value and applied to the row's own window when the cell is
// made, so one helper covers close, high and low.
ValueColumn windowPrice(const char* name, std::array<float, kWindowSlots> SeriesWindow::*price) {
    return {name,
            [price](const DayRow& d) { return floatText((d.n.window.*price)[slotIndex(d)]); }};
}

ValueColumn ratingSeries(const char* name, IndicatorSeries RatingSeries::*series) {
    return {name,
            [series](const DayRow& d) { return floatText((d.n.rating.*series)[frameIndex(d)]); }};
}

ValueColumn phaseSeries(const char* name, PhaseSeries RatingSeries::*series) {
    return {name, [series](const DayRow& d) {
                return std::to_string((d.n.rating.*series)[frameIndex(d)]);
            }};
}

// A rating as the chart shows it; an empty day is never rated.
ValueColumn shownRatingColumn(const char* name, float ExpertRating::*rating) {
    // A day without data gives an empty cell, not a zero, and the separators around it keep the
    // later columns in place.
    return {name, [rating](const DayRow& d) {
                return d.hasData ? std::to_string(shownRating(d.rating.*rating)) : std::string();
            }};
}

// Joins the nonzero message numbers with '+', so 12, 0, 7 gives "12+7". The list stays a single
// cell because '+' is neither of the separators in use, comma and tab. The result is empty for a
// day without data and also when every number is zero.
std::string firedMessages(const DayRow& d) {
    if (!d.hasData) return {};
    std::string text;
    for (std::int16_t m : d.messages) {
        if (m == 0) continue;
        if (!text.empty()) text += '+';
        text += std::to_string(m);
    }
    return text;
}

std::vector<ValueColumn> buildColumns() {
    // The order of this list is the order of the printed columns.
    std::vector<ValueColumn> columns{
        {"date", [](const DayRow& d) { return store::formatDate(d.n.window.date[slotIndex(d)]); }},
        windowPrice("close", &SeriesWindow::close),
        windowPrice("high", &SeriesWindow::high),
        windowPrice("low", &SeriesWindow::low),
        {"volume", [](const DayRow& d) { return std::to_string(d.n.window.volume[slotIndex(d)]); }},
    };
    // The indicator series of the menus, in catalogue order of their families.
    for (int id = static_cast<int>(SeriesId::kPhaseOscillator);
         id <= static_cast<int>(SeriesId::kZigzag); ++id) {
        // The loop counts through the enumerators, so every value from kPhaseOscillator to kZigzag
        // must be a real series for which seriesOf gives a pointer that can be dereferenced. A
        // series added between the two gets its column without a change here.
        const auto series = static_cast<SeriesId>(id);
        columns.push_back({seriesName(series), [series](const DayRow& d) {
                               return floatText(
                                   (*seriesOf(series, d.n.indicators, d.n.rating))[frameIndex(d)]);
                           }});
    }
    // Kept apart so that it can follow the indicator series. upLimitPct and downLimitPct are
    // single values of the window, so they repeat in every row.
    const std::vector<ValueColumn> rating{
        ratingSeries("esa18", &RatingSeries::esa18),
        ratingSeries("esa07", &RatingSeries::esa07),
        ratingSeries("esa04", &RatingSeries::esa04),
        ratingSeries("esaOscillator", &RatingSeries::esaOscillator),
        ratingSeries("closePct", &RatingSeries::closePct),
        ratingSeries("highPct", &RatingSeries::highPct),
        ratingSeries("lowPct", &RatingSeries::lowPct),
        phaseSeries("marketPhase", &RatingSeries::marketPhase),
        phaseSeries("esaSlope", &RatingSeries::esaSlope),
        {"volumeAverage",
         [](const DayRow& d) { return floatText(d.n.rating.volumeAverage[slotIndex(d)]); }},
        ratingSeries("accumDist", &RatingSeries::accumDist),
        ratingSeries("moneyFlowPct21", &RatingSeries::moneyFlowPct21),
        ratingSeries("stoch21", &RatingSeries::stoch21),
        ratingSeries("obv", &RatingSeries::obv),
        ratingSeries("obvHigh", &RatingSeries::obvHigh),
        ratingSeries("obvLow", &RatingSeries::obvLow),
        ratingSeries("highSince", &RatingSeries::highSince),
        ratingSeries("lowSince", &RatingSeries::lowSince),
        ratingSeries("mfi10", &RatingSeries::mfi10),
        {"upLimitPct", [](const DayRow& d) { return floatText(d.n.bands.upLimitPct); }},
        {"downLimitPct", [](const DayRow& d) { return floatText(d.n.bands.downLimitPct); }},
        {"upLimit", [](const DayRow& d) { return floatText(d.n.bands.upLimit[frameIndex(d)]); }},
        {"downLimit",
         [](const DayRow& d) { return floatText(d.n.bands.downLimit[frameIndex(d)]); }},
        shownRatingColumn("upRating", &ExpertRating::upRating),
        shownRatingColumn("downRating", &ExpertRating::downRating),
        {"ruleMessages", firedMessages},
    };
    columns.insert(columns.end(), rating.begin(), rating.end());
    return columns;
}

}  // namespace

// The row refers to `n` and does not copy it, so the chart numbers must outlive the row.
DayRow dayRow(const ChartNumbers& n, int displayIndex) {
    const DayRating day = rateDay(n, displayIndex);
    return {n, displayIndex, day.hasData, day.rating, day.messages};
}

const std::vector<ValueColumn>& valueColumns() {
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // later callers.
    static const std::vector<ValueColumn> columns = buildColumns();
    return columns;
}

void writeValueRows(const ChartNumbers& n, char separator, std::ostream& out) {
    const std::vector<ValueColumn>& columns = valueColumns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // The separator goes before every cell but the first, so no line ends with one.
        if (c > 0) out << separator;
        out << columns[c].name;
    }
    out << '\n';
    // Both ends are included: 165 - 20 + 1 = 146 rows.
    for (int k = kFirstVisible; k <= kLastVisible; ++k) {
        const DayRow day = dayRow(n, k);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0) out << separator;
            // Cells are written without quoting, so a column's text must not contain the separator
            // or a line break.
            out << columns[c].cell(day);
        }
        out << '\n';
    }
}

}  // namespace ctrv
