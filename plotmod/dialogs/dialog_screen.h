// What the constants dialogs draw around their fields: the prompt area they cover and give
// back, and an item's label drawn again with a new period.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "plotmod/session/chart_pager.h"
#include "plotmod/session/chart_state.h"

namespace plotmod {

// The band under the date axis to column 64, down to row 25; one pixel lower while Zoom is
// shown, whose axis band reaches into it.
PagerRect promptArea(const ChartScreen& screen);

void clearPromptArea(ChartScreen& screen);

// The prompt area as it was before a dialog covered it.
struct SavedPromptArea {
    PagerRect rect{};
    std::vector<std::uint8_t> image;
};

// Saves the prompt area and clears it.
SavedPromptArea coverPromptArea(ChartScreen& screen);

// Gives the area back: after a change while Zoom is shown the key-functions prompt stands
// there, otherwise the saved image. The image is released.
void uncoverPromptArea(ChartScreen& screen, SavedPromptArea& saved, bool changed);

// The label box of the active menu's `item` cleared and `label` drawn in it; the frame of the
// marked item, whose top edge runs through the box, is drawn whole again.
void redrawItemLabel(ChartSession& s, int item, std::string_view label);

}  // namespace plotmod
