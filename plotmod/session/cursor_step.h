// The day cursor's moves over the 146 visible days: steps of n trading days with wrap-around,
// and the Ctrl+cursor search for a day rated 90 or more.
#pragma once

#include <functional>

#include "analysis/series_window.h"

namespace plotmod {

enum class CursorDirection : int { kLeft = 0, kRight = 1 };

// The cursor n days on in `direction` (display indexes 20..165, wrapping round), then on past
// days without a close. A window with no visible day of data has nowhere to stop: the cursor
// stays where it was after one full turn.
int stepCursor(const SeriesWindow& w, int cursor, int n, CursorDirection direction);

// Steps one day at a time until `reachesNinety` holds for the day stepped to. After a full turn
// of the visible days without such a day the cursor stays where it was.
int searchRating(const SeriesWindow& w, int cursor, CursorDirection direction,
                 const std::function<bool(int displayIndex)>& reachesNinety);

}  // namespace plotmod
