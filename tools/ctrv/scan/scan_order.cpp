/*
 * Decides which rows of a scan are shown and sorts them. One key is compared at a time, and rows
 * that tie on it fall back to their place in the security list, so the result does not depend on
 * the order the rows came in.
 */
#include "tools/ctrv/scan/scan_order.h"

#include <algorithm>
#include <compare>

namespace ctrv {

namespace {

// Rows compared by one key alone.
std::weak_ordering byKey(const ScanRow& a, const ScanRow& b, ScanOrder key) {
    switch (key) {
        case ScanOrder::kTicker:
            // Compares the place in the list, not the ticker's text.
            return a.order <=> b.order;
        case ScanOrder::kName:
            return a.name <=> b.name;
        case ScanOrder::kDate:
            return a.date <=> b.date;
        case ScanOrder::kClose:
            return std::weak_order(a.close, b.close);
        case ScanOrder::kChange:
            // The zeros matter only when both changes are missing, which makes such rows tie;
            // sortRows settles the mixed case first.
            return std::weak_order(a.change.value_or(0), b.change.value_or(0));
        case ScanOrder::kUp:
            return a.up <=> b.up;
        case ScanOrder::kDown:
            return a.down <=> b.down;
        case ScanOrder::kPhase:
            return a.phase <=> b.phase;
        case ScanOrder::kRules:
            return a.rules <=> b.rules;
    }
    return std::weak_ordering::equivalent;
}

}  // namespace

bool passesMinimum(const ScanRow& row, int minimum, ScanSide side) {
    switch (side) {
        case ScanSide::kUp:
            return row.up >= minimum;
        case ScanSide::kDown:
            return row.down >= minimum;
        case ScanSide::kBoth:
            break;
    }
    return row.up >= minimum || row.down >= minimum;
}

void sortRows(std::vector<ScanRow>& rows, ScanOrder key, bool descending) {
    std::sort(rows.begin(), rows.end(), [key, descending](const ScanRow& a, const ScanRow& b) {
        // Decided before the direction is applied, so rows without a change stand last both ways.
        if (key == ScanOrder::kChange && a.change.has_value() != b.change.has_value())
            return a.change.has_value();
        const std::weak_ordering c = byKey(a, b, key);
        if (c != 0) return descending ? c > 0 : c < 0;
        // Not reversed when descending: tied rows keep the list's order either way.
        return a.order < b.order;
    });
}

bool descendsFirst(ScanOrder key) {
    return key == ScanOrder::kClose || key == ScanOrder::kChange || key == ScanOrder::kUp ||
           key == ScanOrder::kDown;
}

}  // namespace ctrv
