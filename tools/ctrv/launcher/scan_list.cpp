/*
 * Keeps the lines of a scan filtered, sorted and selected. arrangeList rebuilds the shown rows
 * from the full set and finds the selected security again by its order number, since its line can
 * change. It leaves the top line alone, so a caller has to run moveSelection, if only by 0 lines,
 * before drawing.
 */
#include "tools/ctrv/launcher/scan_list.h"

#include <algorithm>

#include "tools/ctrv/scan/scan_order.h"

namespace ctrv {

namespace {

// The security on the selected line, by its place in the security list.
std::optional<std::size_t> selectedSecurity(const ScanList& list) {
    if (const ScanRow* row = selectedRow(list)) return row->order;
    if (const ScanFailure* f = selectedFailure(list)) return f->order;
    return std::nullopt;
}

int lineOf(const ScanList& list, std::size_t security) {
    for (std::size_t i = 0; i < list.shown.size(); ++i)
        if (list.shown[i].order == security) return static_cast<int>(i);
    for (std::size_t i = 0; i < list.failures.size(); ++i)
        if (list.failures[i].order == security) return static_cast<int>(list.shown.size() + i);
    return 0;
}

}  // namespace

int listLines(const ScanList& list) {
    return static_cast<int>(list.shown.size() + list.failures.size());
}

void arrangeList(ScanList& list) {
    // Read before the shown rows are cleared, as the selected line has its meaning in the old
    // arrangement.
    const std::optional<std::size_t> security =
        list.arranged ? selectedSecurity(list) : std::nullopt;
    list.arranged = true;
    list.shown.clear();
    for (const ScanRow& row : list.rows)
        if (passesMinimum(row, list.minimum, list.side)) list.shown.push_back(row);
    sortRows(list.shown, list.order, list.descending);
    list.selected = security ? lineOf(list, *security) : 0;
}

void sortListBy(ScanList& list, ScanOrder key) {
    // Compares with the old order, so this has to come before the order is set.
    list.descending = key == list.order ? !list.descending : descendsFirst(key);
    list.order = key;
    arrangeList(list);
}

void moveSelection(ScanList& list, int lines, int height) {
    const int last = std::max(listLines(list) - 1, 0);
    list.selected = std::clamp(list.selected + lines, 0, last);
    if (list.selected < list.top) list.top = list.selected;
    if (list.selected >= list.top + height) list.top = list.selected - height + 1;
    // Pulls the screen back when the list has become shorter: with 5 lines and a height of 3, top
    // is at most 2.
    list.top = std::clamp(list.top, 0, std::max(listLines(list) - height, 0));
}

const ScanRow* selectedRow(const ScanList& list) {
    const auto k = static_cast<std::size_t>(list.selected);
    return list.selected >= 0 && k < list.shown.size() ? &list.shown[k] : nullptr;
}

const ScanFailure* selectedFailure(const ScanList& list) {
    // The subtraction wraps round while a rated row is selected; the first test below rules that
    // case out.
    const auto k = static_cast<std::size_t>(list.selected) - list.shown.size();
    return list.selected >= static_cast<int>(list.shown.size()) && k < list.failures.size()
               ? &list.failures[k]
               : nullptr;
}

}  // namespace ctrv
