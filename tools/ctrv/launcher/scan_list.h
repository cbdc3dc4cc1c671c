// The launcher's scan as a list to look through: every rated row, the securities not rated
// after them, the rows shown as the minimum and the order ask, and the selected one.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "tools/ctrv/scan/scan_request.h"
#include "tools/ctrv/scan/scan_row.h"

namespace ctrv {

struct ScanList {
    std::vector<ScanRow> rows;  // every rated row, in the list's order
    std::vector<ScanFailure> failures;
    ScanOrder order = ScanOrder::kTicker;
    bool descending = false;
    int minimum = 0;
    ScanSide side = ScanSide::kBoth;

    std::vector<ScanRow> shown;  // the rows that reach the minimum, in the order
    int selected = 0;            // among the shown rows and then the failures
    int top = 0;                 // the first line on the screen
    bool arranged = false;       // shown has been made: the selection stands on a security
};

// The lines of the list: the shown rows, then the failures.
int listLines(const ScanList& list);

// The shown rows again after the rows, the minimum or the order changed; the selection stays
// on its security while it is shown, else (and the first time) goes to the first line.
void arrangeList(ScanList& list);

// Sorts by `key`: a new key in the direction it sorts in first, the same key again the other
// way round.
void sortListBy(ScanList& list, ScanOrder key);

// Moves the selection by `lines` (held to the list) and keeps it among the `height` lines on
// the screen.
void moveSelection(ScanList& list, int lines, int height);

// The selected rated row; nothing on a failure's line or in an empty list.
const ScanRow* selectedRow(const ScanList& list);
const ScanFailure* selectedFailure(const ScanList& list);

}  // namespace ctrv
