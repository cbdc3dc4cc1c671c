/*
 * Draws the chart's menu column and keeps one frame around the active item. `activeItem` is the
 * choice, while `markedItem` is the item whose frame is on the screen, 0 when there is none.
 * markItem brings the two together, and it needs `markedItem` to match the screen because it
 * erases by drawing that frame again in the background colour. Labels are drawn before the frame,
 * and panel values before the frame's edges are repaired, since the last drawing wins.
 */
#include "plotmod/session/menus.h"

#include <cmath>

#include "common/store/module_start.h"
#include "graphics/drawing.h"
#include "graphics/text.h"
#include "plotmod/screen/chart_drawing.h"
#include "plotmod/screen/item_labels.h"

namespace plotmod {

namespace {

constexpr int kLastItemRow = kFirstItemRow + kMenuItems - 1;
constexpr int kValueColumn = 70;  // values end at column 78
constexpr int kValueWidth = 9;
constexpr int kDateColumn = 71;
constexpr int kLabelWidth = 9;
constexpr const char* kTickerPrompt = "Enter ticker symbol for security to plot.";

constexpr std::array<const char*, 6> kPriceLabels = {"Close",    "High",    "Low",
                                                     "Up Limit", "Close %", "Dn Limit"};
constexpr std::array<const char*, 4> kBandLabels = {"18% ESA", "07% ESA", "04% ESA", "Cursor"};

// The labels a CGA draws again when the frame leaves an item: the label of `item` after a move
// up from `upFrom` or down from `downFrom`.
struct CgaNeighbour {
    int menu;
    int item;
    int upFrom;
    int downFrom;
    bool longSideOnly;  // the parabolic label touches only as "Para Long"
};

// A move up names the item just left, a move down the item above it: up from 3 and down from 4
// both name item 3. Menu 2's item 12 differs, since down from it wraps to item 1, so both
// directions name 12 itself.
constexpr std::array<CgaNeighbour, 7> kCgaNeighbours = {{
    {1, 3, 3, 4, false},     // Split Vol
    {1, 7, 7, 8, false},     // Movng Avg
    {1, 11, 11, 12, false},  // Money FLW
    {2, 2, 2, 3, false},     // d Slope
    {2, 4, 4, 5, false},     // Equal Vol
    {2, 7, 7, 8, true},      // Para Long
    {2, 12, 12, 12, false},  // ZigZag, after any move away from it
}};

// A label on text row `row` at column 61; on class 0 one pixel higher.
void drawLabel(ChartScreen& screen, int row, std::string_view text) {
    const ChartLayout& l = screen.layout;
    const int y = textY(l, row) - (l.screenClass == 0 ? 1 : 0);
    gfx::text(screen.graphics, screen.video(), 0, text, screen.colours.label,
              textX(l, kLabelColumn), y);
}

void drawFrame(ChartScreen& screen, int item, int colour) {
    const ItemFrame f = itemFrame(screen.layout, item);
    gfx::line(screen.graphics, screen.video(), f.left, f.top, f.right, f.top, colour);
    gfx::line(screen.graphics, screen.video(), f.right, f.top, f.right, f.bottom, colour);
    gfx::line(screen.graphics, screen.video(), f.right, f.bottom, f.left, f.bottom, colour);
    gfx::line(screen.graphics, screen.video(), f.left, f.bottom, f.left, f.top, colour);
}

// The left edge is left out because panel values start at column 70, well to its right. An item
// below 1 means that no frame is drawn yet.
void redrawFrameEdges(ChartScreen& screen, int item) {
    if (item < 1) return;
    const ItemFrame f = itemFrame(screen.layout, item);
    const int colour = screen.colours.value;
    gfx::line(screen.graphics, screen.video(), f.left, f.top, f.right, f.top, colour);
    gfx::line(screen.graphics, screen.video(), f.right, f.top, f.right, f.bottom, colour);
    gfx::line(screen.graphics, screen.video(), f.right, f.bottom, f.left, f.bottom, colour);
}

std::string labelOf(const ChartSession& s, int menu, int item) {
    return itemLabel(menu, item, s.chart.constants, s.chart.parabolic);
}

void printEntry(ChartScreen& screen, const PanelEntry& e) {
    const int colour = screen.colours.value;
    switch (e.format) {
        case PanelFormat::kFloat:
            printFloatValue(screen, e.row, kValueColumn, kValueWidth, colour, e.value);
            break;
        case PanelFormat::kLong:
            printWholeNumber(screen, e.row, kValueColumn, kValueWidth, colour, e.whole);
            break;
        case PanelFormat::kDate:
            // The date starts one column later than the other forms, so ten cells are cleared from
            // column 70 to remove what an earlier print left on either side of it.
            clearCells(screen, e.row, kValueColumn, kValueWidth + 1);
            printAt(screen, e.row, kDateColumn, colour, store::formatDate(e.date));
            break;
    }
}

}  // namespace

std::array<std::string, 22> menu1Labels(const IndicatorConstants& c, const ParabolicSettings& p) {
    std::array<std::string, 22> labels;
    for (std::size_t k = 0; k < kPriceLabels.size(); ++k)
        labels[k] = kPriceLabels[k];
    // Item 8 goes to index 13 and so to row 14, the same row that drawMenuItems computes as 7 + 8
    // - 1. The two ways of drawing menu 1 must agree on this.
    for (int item = 1; item <= kMenuItems; ++item)
        labels[static_cast<std::size_t>(5 + item)] = itemLabel(1, item, c, p);
    for (std::size_t k = 0; k < kBandLabels.size(); ++k)
        labels[18 + k] = kBandLabels[k];
    return labels;
}

// With cells of 8 by 14 pixels, item 1 is on row 7: left is 60.5 * 8 = 484, right 640 - 1 = 639,
// top 6 * 14 + 1 = 85 and bottom 7 * 14 + 1 = 99. The bottom of one item is the top of the next,
// so neighbouring frames share an edge.
ItemFrame itemFrame(const ChartLayout& l, int item) {
    const int row = kFirstItemRow + item - 1;
    const int below = l.screenClass == 0 ? 3 : 1;
    const int left = static_cast<int>((kLabelColumn - 0.5f) * l.charCellWidth);
    const int right = static_cast<int>(80 * l.charCellWidth) - 1;
    const int top = static_cast<int>(static_cast<float>(row - 1) * l.charCellHeight) + below;
    const int bottom = static_cast<int>(static_cast<float>(row) * l.charCellHeight) + below;
    return {left, top, right, bottom};
}

// `fromItem` is the active item before the move, not after it. Within a menu no two entries have
// the same start for the same direction, so the first match is the sole one.
int cgaNeighbourToRedraw(int menu, int fromItem, bool up, const ParabolicSettings& p) {
    for (const CgaNeighbour& n : kCgaNeighbours) {
        if (n.menu != menu || (n.longSideOnly && !longSideInForce(p))) continue;
        if (fromItem == (up ? n.upFrom : n.downFrom)) return n.item;
    }
    return 0;
}

void drawMenu1Full(ChartSession& s) {
    ChartScreen& screen = s.screen;
    drawVerticalTicks(screen);
    // With no frame marked, markItem below skips its erasing step, which would otherwise draw
    // background lines through the labels just printed.
    s.chart.markedItem = 0;
    drawDateAxisLine(screen);
    const auto labels = menu1Labels(s.chart.constants, s.chart.parabolic);
    for (std::size_t k = 0; k < labels.size(); ++k)
        drawLabel(screen, static_cast<int>(k) + 1, labels[k]);
    printAt(screen, 25, 5, screen.colours.label, kTickerPrompt);
    drawRatingBox(screen);
    markItem(s, s.chart.activeItem);
}

void drawMenuItems(ChartSession& s) {
    ChartScreen& screen = s.screen;
    const ChartLayout& l = screen.layout;
    // The clear covers the nine label columns from 61, so the values from column 70 stay.
    // `markedItem` is kept here, unlike in drawMenu1Full: parts of the old frame lie outside this
    // rectangle and markItem still has to erase them.
    const int top = static_cast<int>(static_cast<float>(kFirstItemRow - 1) * l.charCellHeight) + 1;
    const int bottom = textY(l, kLastItemRow);
    clearRectangle(screen, textX(l, kLabelColumn), top, textX(l, kLabelColumn + kLabelWidth) - 1,
                   bottom);
    for (int item = 1; item <= kMenuItems; ++item)
        drawLabel(screen, kFirstItemRow + item - 1, labelOf(s, s.chart.activeMenu, item));
    markItem(s, s.chart.activeItem);
}

// `item` must be 1 to 12, as it is not checked. Erasing comes first because of the shared edge:
// from item 4 to 5, the reverse order would wipe out the top of the new frame.
void markItem(ChartSession& s, int item) {
    ChartScreen& screen = s.screen;
    if (s.chart.markedItem >= 1) drawFrame(screen, s.chart.markedItem, screen.colours.background);
    drawFrame(screen, item, screen.colours.value);
    s.chart.markedItem = item;
}

void moveActiveItem(ChartSession& s, bool up) {
    ChartState& c = s.chart;
    // The old item is kept because the neighbour table is keyed by where the move began.
    const int from = c.activeItem;
    c.activeItem = up ? (from == 1 ? kMenuItems : from - 1) : (from == kMenuItems ? 1 : from + 1);
    markItem(s, c.activeItem);
    if (c.adapterType != store::kCgaAdapter) return;
    // This has to follow markItem, whose background lines are what damage the label.
    const int neighbour = cgaNeighbourToRedraw(c.activeMenu, from, up, c.parabolic);
    if (neighbour > 0)
        drawLabel(s.screen, kFirstItemRow + neighbour - 1, labelOf(s, c.activeMenu, neighbour));
}

// Does nothing while `markedItem` is 0.
void redrawMarkedFrame(ChartSession& s) {
    redrawFrameEdges(s.screen, s.chart.markedItem);
}

void printPanelEntry(ChartScreen& screen, const PanelEntry& e) {
    printEntry(screen, e);
}

void showValuePanel(ChartSession& s) {
    ChartState& c = s.chart;
    const IndicatorInputs in{c.window, c.constants, c.parabolic, c.ratingSeries, c.cursor};
    const PanelRows rows = refreshValuePanel(c.activeMenu, c.stale, in, c.indicators);
    for (const PanelEntry& e : rows)
        printEntry(s.screen, e);
    redrawMarkedFrame(s);
}

}  // namespace plotmod
