/*
 * Moves the cursor on a ring of display indexes; searchRating is built from single steps of
 * stepCursor and so skips empty days too.
 */
#include "plotmod/session/cursor_step.h"

namespace plotmod {

namespace {

constexpr int kVisibleDays = kLastVisible - kFirstVisible + 1;

// Corrects by one turn only, so a step may not exceed 146 days.
int wrapped(int index) {
    if (index < kFirstVisible) return index + kVisibleDays;
    if (index > kLastVisible) return index - kVisibleDays;
    return index;
}

}  // namespace

int stepCursor(const SeriesWindow& w, int cursor, int n, CursorDirection direction) {
    const int step = direction == CursorDirection::kRight ? 1 : -1;
    int at = wrapped(cursor + step * n);
    for (int turn = 0; w.isEmpty(slotOf(at)); ++turn) {
        if (turn == kVisibleDays) return cursor;
        at = wrapped(at + step);
    }
    return at;
}

int searchRating(const SeriesWindow& w, int cursor, CursorDirection direction,
                 const std::function<bool(int displayIndex)>& reachesNinety) {
    int at = cursor;
    for (int day = 0; day < kVisibleDays; ++day) {
        const int next = stepCursor(w, at, 1, direction);
        // Landing on the same empty day means that no visible day has data.
        if (next == at && w.isEmpty(slotOf(next))) break;
        at = next;
        if (reachesNinety(at)) return at;
    }
    return cursor;
}

}  // namespace plotmod
