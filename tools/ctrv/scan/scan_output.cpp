/*
 * Turns rated rows into lines of text in one of three forms and reports the securities that were
 * not rated. The header and the rows take the same path through line(), which joins the cells and
 * so keeps headings and values aligned. Cells arrive already escaped, whereas the tickers and
 * names of failures are escaped here.
 */
#include "tools/ctrv/scan/scan_output.h"

#include <ostream>

#include "tools/ctrv/suite/escaped_text.h"

namespace ctrv {

namespace {

// The widths of the ticker and name columns in the table, so the failures below it line up with
// its default layout.
constexpr std::size_t kTickerWidth = 8, kNameWidth = 35;

std::string padded(std::string text, std::size_t width, bool right) {
    // A longer text is left whole, not cut, and pushes the rest of its line to the right.
    if (text.size() >= width) return text;
    const std::string blanks(width - text.size(), ' ');
    return right ? blanks + text : text + blanks;
}

}  // namespace

std::string csvField(std::string_view text) {
    const bool quoted = text.find_first_of(",\"") != text.npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) return std::string(text);
    std::string field = "\"";
    for (char c : text) {
        // The field a"b becomes "a""b".
        if (c == '"') field += '"';
        field += c;
    }
    return field + '"';
}

ScanTableWriter::ScanTableWriter(ScanFormat format, std::span<const ScanColumn* const> columns,
                                 std::ostream& out)
    : format_(format), columns_(columns), out_(out) {}

void ScanTableWriter::header() {
    std::vector<std::string> names;
    for (const ScanColumn* c : columns_)
        names.push_back(c->name);
    line(names);
}

void ScanTableWriter::row(const ScanRow& row) {
    line(row.cells);
}

void ScanTableWriter::line(std::span<const std::string> cells) {
    std::string text;
    for (std::size_t c = 0; c < cells.size() && c < columns_.size(); ++c) {
        switch (format_) {
            case ScanFormat::kCsv:
                text += (c > 0 ? "," : "") + csvField(cells[c]);
                break;
            case ScanFormat::kTsv:
                text += (c > 0 ? "\t" : "") + cells[c];
                break;
            case ScanFormat::kTable:
                text += (c > 0 ? " " : "") +
                        padded(cells[c], columns_[c]->width, columns_[c]->rightAligned);
                break;
        }
    }
    // Padding on the last column would leave trailing blanks. For a line of blanks alone the
    // search gives npos, and npos + 1 is 0, so the whole line is erased.
    if (format_ == ScanFormat::kTable) text.erase(text.find_last_not_of(' ') + 1);
    out_ << text << '\n';
}

void writeFailures(ScanFormat format, std::span<const ScanFailure> failures, std::ostream& out,
                   std::ostream& err) {
    if (failures.empty()) return;
    if (format != ScanFormat::kTable) {
        for (const ScanFailure& f : failures)
            err << "ctrv scan: " << escaped(f.ticker) << " (" << escaped(f.name)
                << ") not rated: " << f.reason << '\n';
        return;
    }
    out << "\nNot rated:\n";
    for (const ScanFailure& f : failures)
        out << padded(escaped(f.ticker), kTickerWidth, false) << ' '
            << padded(escaped(f.name), kNameWidth, false) << ' ' << f.reason << '\n';
}

}  // namespace ctrv
