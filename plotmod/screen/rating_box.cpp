/*
 * Draws the double-framed box titled "ER" and prints the up and down ratings inside it. The frame
 * runs through the middles of its border cells, which leaves the row and columns between them for
 * the numbers. Frame and ratings are separate calls, so the numbers can be printed again without
 * redrawing the box.
 */
#include "analysis/expert/rule_engine.h"
#include "graphics/drawing.h"
#include "plotmod/screen/chart_drawing.h"
#include "plotmod/screen/value_text.h"

namespace plotmod {

namespace {

constexpr int kFirstColumn = 65, kLastColumn = 78;
constexpr int kTitleRow = 23, kRatingRow = 24, kLastRow = 25;
constexpr int kTitleColumn = 71;
constexpr int kUpColumn = 66, kDownColumn = 74, kRatingWidth = 3;
constexpr int kLineGap = 2;  // the inner line, inside the outer one at −1

void rectangle(ChartScreen& s, int left, int top, int right, int bottom, int colour) {
    auto& g = s.graphics;
    auto& video = s.video();
    gfx::line(g, video, left, top, right, top, colour);
    gfx::line(g, video, left, bottom, right, bottom, colour);
    gfx::line(g, video, left, top, left, bottom, colour);
    gfx::line(g, video, right, top, right, bottom, colour);
}

// The middle of a text cell, where a frame line runs as it would through a box character.
int cellMiddleX(const ChartLayout& l, int column) {
    return (textX(l, column) + textX(l, column + 1) - 1) / 2;
}
// The formula takes textY as a row's last pixel line, so the line after the previous row's is this
// row's first. Rows ending at 300 and 314 give (301 + 314) / 2 = 307.
int cellMiddleY(const ChartLayout& l, int row) {
    return (textY(l, row - 1) + 1 + textY(l, row)) / 2;
}

}  // namespace

void drawRatingBox(ChartScreen& screen) {
    const ChartLayout& l = screen.layout;
    const int left = cellMiddleX(l, kFirstColumn), right = cellMiddleX(l, kLastColumn);
    const int top = cellMiddleY(l, kTitleRow), bottom = cellMiddleY(l, kLastRow);
    rectangle(screen, left - 1, top - 1, right + 1, bottom + 1, screen.colours.label);
    rectangle(screen, left + kLineGap, top + kLineGap, right - kLineGap, bottom - kLineGap,
              screen.colours.label);
    // The title shares its row with the top frame lines, so its two cells are cleared after the
    // frame is drawn; the other order would run the lines through the letters.
    clearCells(screen, kTitleRow, kTitleColumn, 2);
    printAt(screen, kTitleRow, kTitleColumn, screen.colours.value, "ER");
}

void printRatings(ChartScreen& screen, float upRating, float downRating) {
    const int colour = screen.colours.value;
    printWholeNumber(screen, kRatingRow, kUpColumn, kRatingWidth, colour, shownRating(upRating));
    printWholeNumber(screen, kRatingRow, kDownColumn, kRatingWidth, colour,
                     shownRating(downRating));
}

}  // namespace plotmod
