/*
 * Draws and clears the parts of the chart screen that the constants dialogs touch. coverPromptArea
 * and uncoverPromptArea form a pair: the first keeps the rectangle and its pixels in a
 * SavedPromptArea, the second puts them back and empties it, so one saved image serves one return.
 * redrawItemLabel works apart from them, on the menu.
 */
#include "plotmod/dialogs/dialog_screen.h"

#include "graphics/images.h"
#include "graphics/modes.h"
#include "graphics/text.h"
#include "plotmod/screen/chart_drawing.h"
#include "plotmod/session/menus.h"

namespace plotmod {

namespace {

constexpr const char* kKeyFunctionsPrompt = "Press F1 for description of key functions.";
// Nine cells, the length of "Para Shrt"; clearing them all removes what a longer old label would
// leave behind.
constexpr int kLabelWidth = 9;

}  // namespace

PagerRect promptArea(const ChartScreen& screen) {
    PagerRect r = pagerLowerRect(screen.layout);
    if (screen.pane.zoomShown) ++r.top;
    return r;
}

void clearPromptArea(ChartScreen& screen) {
    const PagerRect r = promptArea(screen);
    clearRectangle(screen, r.left, r.top, r.right, r.bottom);
}

SavedPromptArea coverPromptArea(ChartScreen& screen) {
    SavedPromptArea saved;
    saved.rect = promptArea(screen);
    const PagerRect& r = saved.rect;
    const long size = gfx::imageSize(gfx::currentMode(screen.graphics, screen.video()), r.left,
                                     r.top, r.right, r.bottom);
    // When the size is not positive or saving fails, the image stays empty, which tells
    // uncoverPromptArea that there is nothing to restore.
    if (size > 0) {
        saved.image.resize(static_cast<std::size_t>(size));
        if (gfx::saveImage(screen.graphics, screen.video(), r.left, r.top, r.right, r.bottom,
                           saved.image) < 0)
            saved.image.clear();
    }
    clearRectangle(screen, r.left, r.top, r.right, r.bottom);
    return saved;
}

void uncoverPromptArea(ChartScreen& screen, SavedPromptArea& saved, bool changed) {
    // The rectangle kept at covering is used, not a new promptArea, so the image returns to its
    // old place even if zoomShown has changed since.
    const PagerRect& r = saved.rect;
    clearRectangle(screen, r.left, r.top, r.right, r.bottom);
    if (changed && screen.pane.zoomShown) {
        printAt(screen, 25, 5, screen.colours.label, kKeyFunctionsPrompt);
    } else if (!saved.image.empty()) {
        gfx::restoreImage(screen.graphics, screen.video(), r.left, r.top, saved.image, gfx::kCopy);
    }
    saved.image.clear();
    saved.image.shrink_to_fit();
}

void redrawItemLabel(ChartSession& s, int item, std::string_view label) {
    ChartScreen& screen = s.screen;
    const ChartLayout& l = screen.layout;
    const int row = kFirstItemRow + item - 1;
    clearCells(screen, row, kLabelColumn, kLabelWidth);
    // Labels stand a pixel higher on the Hercules layout, as the menus draw them.
    const int y = textY(l, row) - (l.screenClass == 0 ? 1 : 0);
    gfx::text(screen.graphics, screen.video(), 0, label, screen.colours.label,
              textX(l, kLabelColumn), y);
    redrawMarkedFrame(s);
}

}  // namespace plotmod
