/*
 * Prints text and numbers on the chart's character grid, and a date in a box placed by pixel. Each
 * value is printed in two steps: its area is filled with the background colour, then the text is
 * drawn, so that no pixels of a longer old value stay behind. Cell positions become pixels through
 * textX and textY, with the row's baseline as the y of the text. printAt alone clears nothing, so
 * a caller that reprints must clear first.
 */
#include <string>

#include "graphics/drawing.h"
#include "graphics/text.h"
#include "plotmod/screen/chart_drawing.h"
#include "plotmod/screen/chart_screen.h"
#include "plotmod/screen/value_text.h"

namespace plotmod {

namespace {

constexpr int kFontSlot = 0;
constexpr int kDateBoxX = 328;
constexpr int kDateBoxWidth = 80;

// The pixel rows of a text row: from just below the previous baseline to this one.
int rowTop(const ChartLayout& l, int row) {
    return textY(l, row - 1) + 1;
}

void printRightAligned(ChartScreen& screen, int row, int column, int width, int colour,
                       const std::string& text, bool negative) {
    // One cell more than the width is cleared: column 10 with width 6 blanks cells 10 to 16, so
    // the cell after the field must stay free.
    clearCells(screen, row, column, width + 1);
    printAt(screen, row, rightAlignedColumn(column, width, text, negative), colour, text);
}

}  // namespace

void printAt(ChartScreen& screen, int row, int column, int colour, std::string_view text) {
    gfx::text(screen.graphics, screen.video(), kFontSlot, text, colour,
              textX(screen.layout, column), textY(screen.layout, row));
}

void clearRectangle(ChartScreen& screen, int left, int top, int right, int bottom) {
    gfx::fillRectangle(screen.graphics, screen.video(), left, top, right, bottom,
                       screen.colours.background);
}

void clearCells(ChartScreen& screen, int row, int column, int width) {
    if (width <= 0) return;
    const ChartLayout& l = screen.layout;
    // The right edge is one pixel short of the next cell, so the neighbour keeps its first column.
    clearRectangle(screen, textX(l, column), rowTop(l, row), textX(l, column + width) - 1,
                   textY(l, row));
}

void clearTextBox(ChartScreen& screen, int row, int x, int widthPixels) {
    if (widthPixels <= 0) return;
    const ChartLayout& l = screen.layout;
    clearRectangle(screen, x, rowTop(l, row), x + widthPixels - 1, textY(l, row));
}

// The price starts at the column itself, so the width must cover the longest price printed there.
void printPrice(ChartScreen& screen, int row, int column, int width, int colour, float price) {
    clearCells(screen, row, column, width);
    printAt(screen, row, column, colour, priceText(price));
}

void printFloatValue(ChartScreen& screen, int row, int column, int width, int colour, float value) {
    printRightAligned(screen, row, column, width, colour, floatValueText(value), value < 0);
}

void printWholeNumber(ChartScreen& screen, int row, int column, int width, int colour,
                      std::int64_t value) {
    printRightAligned(screen, row, column, width, colour, wholeNumberText(value), value < 0);
}

void printDateBox(ChartScreen& screen, store::MarketDate date) {
    clearTextBox(screen, 1, kDateBoxX, kDateBoxWidth);
    gfx::text(screen.graphics, screen.video(), kFontSlot, store::formatDate(date),
              screen.colours.value, kDateBoxX, textY(screen.layout, 1));
}

}  // namespace plotmod
