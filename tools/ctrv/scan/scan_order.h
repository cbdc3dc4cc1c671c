// Which rows of the scan are shown and in what order.
#pragma once

#include <vector>

#include "tools/ctrv/scan/scan_request.h"
#include "tools/ctrv/scan/scan_row.h"

namespace ctrv {

// The row's rating on `side` (either of them for both) reaches `minimum`.
bool passesMinimum(const ScanRow& row, int minimum, ScanSide side);

// Sorts by `key`, highest first when `descending`; rows that tie keep the list's order, and
// rows without a change stand last when sorted by it.
void sortRows(std::vector<ScanRow>& rows, ScanOrder key, bool descending);

// The direction a key sorts in first: the highest first for the numbers a scan looks for
// (close, change, the ratings), the rest ascending.
bool descendsFirst(ScanOrder key);

}  // namespace ctrv
