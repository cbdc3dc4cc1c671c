// The right-hand column of the chart: the labels of both menus, the frame around the active
// item, and the value panels printed beside the labels.
#pragma once

#include <array>
#include <string>

#include "plotmod/session/chart_state.h"

namespace plotmod {

constexpr int kLabelColumn = 61;
constexpr int kFirstItemRow = 7;

// Menu 1's 22 labels of rows 1 to 22, the periods of the dynamic ones from the settings.
std::array<std::string, 22> menu1Labels(const IndicatorConstants& c, const ParabolicSettings& p);

// The frame around an item's row, corners inclusive.
struct ItemFrame {
    int left, top, right, bottom;
};
ItemFrame itemFrame(const ChartLayout& l, int item);

// The label a CGA redraws after the frame left `fromItem` upwards (`up`) or downwards, since
// its 8-pixel rows let the frame touch the neighbouring labels; 0 for none.
int cgaNeighbourToRedraw(int menu, int fromItem, bool up, const ParabolicSettings& p);

// Menu 1 in full, once per ticker prompt: ticks, date axis line, all 22 labels, the prompt
// "Enter ticker symbol for security to plot.", the rating box and the active item's frame.
void drawMenu1Full(ChartSession& s);

// The twelve labels of the active menu (rows 7 to 18 cleared first) and the active item's frame.
void drawMenuItems(ChartSession& s);

// Moves the frame to `item`: the old frame is drawn again in the background colour first.
void markItem(ChartSession& s, int item);

// The active item one up or down (wrapping 1 ↔ 12), with the frame moved and, on a CGA, the
// touched neighbour's label drawn again.
void moveActiveItem(ChartSession& s, bool up);

// The active menu's values for the cursor day (recomputed first when the page is stale), then
// the frame's top, bottom and right edges again, which printed values may have broken.
void showValuePanel(ChartSession& s);

// The top, bottom and right edges of the marked item's frame again, after a print or a clear in
// its row may have broken them.
void redrawMarkedFrame(ChartSession& s);

// One row of the value panel in the panel's form, as showValuePanel prints it (the constants
// dialogs print the row of a recomputed item alone).
void printPanelEntry(ChartScreen& screen, const PanelEntry& e);

}  // namespace plotmod
