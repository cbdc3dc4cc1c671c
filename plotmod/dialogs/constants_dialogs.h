// The indicator constants dialogs opened by Ctrl+Enter: a one-line dialog on the bottom text row
// that edits the marked item's constants, recomputes that indicator and prints its value again.
#pragma once

#include <cstdint>
#include <span>

#include "plotmod/session/chart_state.h"

namespace plotmod {

// The dialog of menu `page`'s `item`; 1 when a constant (or a parabolic setting) changed,
// else 0. The caller redraws the indicator pane and remembers to save the settings.
int editIndicatorConstants(ChartSession& session, int cursorDisplayIndex, int item, int page);

// The one-field "Number of days" dialog for `constant` (1 to `maximum`, Ctrl+Backspace gives
// `defaultValue`); F1 pages through `help`. 1 when the constant changed.
int askNumberOfDays(ChartSession& session, std::int16_t& constant, int maximum, int defaultValue,
                    std::span<const int> help);

// Clears the prompt area and prints "Computing ......" on the prompt row.
void showComputing(ChartSession& session);

}  // namespace plotmod
