// What the chart loop draws for a window: the full redraw after a ticker or a window shift, and
// the value display after every cursor move.
#pragma once

#include <string_view>

#include "analysis/series_loader.h"
#include "plotmod/session/chart_state.h"

namespace plotmod {

enum class RedrawCause {
    kNewTicker,    // the screen was cleared at the prompt and the menu drawn there
    kWindowShift,  // the chart area is cleared and the menus stay
};

// Loads the window of the chart's ticker that ends on `chartEndDate`.
LoadResult loadChartWindow(ChartSession& s);

// Draws everything of a newly loaded window with the cursor on its last day, moving left.
void fullRedraw(ChartSession& s, RedrawCause cause);

// Rates the cursor day and keeps its fired rules for "?".
void rateCursorDay(ChartSession& s);

// The cursor day's date, prices, limits, bands, menu values, frame and band arrows.
void refreshValueDisplay(ChartSession& s);

// The key-functions prompt on the bottom row, or a notice there in its place until the next
// key puts the prompt back.
void printKeyPrompt(ChartSession& s);
void showPromptNotice(ChartSession& s, std::string_view notice);

// The indicator pane for the active item.
void redrawIndicatorPane(ChartSession& s);

}  // namespace plotmod
