/*
 * Builds the one list of columns that the scan can print and looks columns up by name. Each column
 * pairs its layout in the text table with a function that makes its cell from a ScanSubject, so
 * callers pick columns by pointer and call their cells without knowing what lies behind them. The
 * list is built on first use and then kept, which is what lets callers hold those pointers.
 */
#include "tools/ctrv/scan/scan_columns.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "tools/ctrv/suite/escaped_text.h"

namespace ctrv {

namespace {

// The text table's widths of the columns that want more or less than a number's.
struct ColumnLook {
    std::string_view name;
    bool rightAligned;
    std::size_t width;
};
// clang-format off
constexpr std::array<ColumnLook, 8> kLooks{{
    {"ticker",       false, 8},
    {"name",         false, 35},
    {"date",         false, 8},
    {"change",       true,  7},
    {"upRating",     true,  3},
    {"downRating",   true,  3},
    {"marketPhase",  true,  1},
    {"ruleMessages", false, 0},
}};
// clang-format on
constexpr std::size_t kNumberWidth = 10;

ScanColumn looked(std::string name, std::function<std::string(const ScanSubject&)> cell) {
    ScanColumn c{std::move(name), true, kNumberWidth, std::move(cell)};
    // A name without an entry in kLooks keeps the defaults set above: right-aligned, ten wide.
    const auto look = std::find_if(kLooks.begin(), kLooks.end(),
                                   [&](const ColumnLook& l) { return l.name == c.name; });
    if (look != kLooks.end()) {
        c.rightAligned = look->rightAligned;
        c.width = look->width;
    }
    // The heading has to fit too: upRating asks for 3 but gets 8, the length of its name.
    c.width = std::max(c.width, c.name.size());
    return c;
}

std::vector<ScanColumn> buildColumns() {
    std::vector<ScanColumn> columns{
        looked("ticker", [](const ScanSubject& s) { return escaped(s.security.ticker); }),
        looked("name", [](const ScanSubject& s) { return escaped(s.security.name); }),
        looked("change",
               [](const ScanSubject& s) { return s.change ? changeText(*s.change) : ""; }),
    };
    for (const ValueColumn& v : valueColumns()) {
        const ValueColumn* value = &v;  // the table lives as long as the program
        columns.push_back(
            looked(v.name, [value](const ScanSubject& s) { return value->cell(s.day); }));
    }
    return columns;
}

}  // namespace

const std::vector<ScanColumn>& scanColumns() {
    // Never changed after this, so pointers into it stay good for the rest of the run.
    static const std::vector<ScanColumn> columns = buildColumns();
    return columns;
}

const ScanColumn* findScanColumn(std::string_view name) {
    for (const ScanColumn& c : scanColumns())
        if (c.name == name) return &c;
    return nullptr;
}

std::string changeText(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", percent);
    return text;
}

}  // namespace ctrv
