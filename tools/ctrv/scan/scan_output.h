// The scan's table as printed: aligned columns for reading, or comma- or tab-separated values
// with a header row; and the securities that could not be rated.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/ctrv/scan/scan_columns.h"
#include "tools/ctrv/scan/scan_request.h"
#include "tools/ctrv/scan/scan_row.h"

namespace ctrv {

// Writes the header and then each row as it comes; the columns' cells are texts already
// escaped, so a tab-separated field never holds a tab or a line end.
class ScanTableWriter {
  public:
    ScanTableWriter(ScanFormat format, std::span<const ScanColumn* const> columns,
                    std::ostream& out);
    void header();
    void row(const ScanRow& row);

  private:
    void line(std::span<const std::string> cells);

    ScanFormat format_;
    std::span<const ScanColumn* const> columns_;
    std::ostream& out_;
};

// A CSV field: quoted, with its quotes doubled, when it holds a comma, a quote or a blank at
// either end.
std::string csvField(std::string_view text);

// The securities not rated, in the list's order: after the table under a heading of their
// own, or for the separated forms one complaint a line on `err` (the table stays a table).
void writeFailures(ScanFormat format, std::span<const ScanFailure> failures, std::ostream& out,
                   std::ostream& err);

}  // namespace ctrv
