// The chart's drawing context: the console and graphics state it draws with, the layout of the
// graphics mode chosen for the adapter, the colours, and the pixel records and pane flags the
// drawing keeps between calls. One instance, owned by the chart program, passed by reference.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "analysis/series_window.h"
#include "common/store/system_parameters.h"
#include "graphics/graphics_state.h"
#include "platform/console.h"

namespace plotmod {

// The layout metrics of a `screenClass` (0 Hercules, 1 the 200-line modes, 2 the 350-line
// modes, 3 a 480-line layout that no adapter selects).
struct ChartLayout {
    int screenClass = 2;
    float paneUnit = 18;             // U
    float indicatorHalfHeight = 45;  // H
    float charCellWidth = 8;
    float charCellHeight = 14;
};

// The metrics of `screenClass`; false (and `layout` unchanged) for a class not in the table.
bool layoutMetrics(int screenClass, ChartLayout& layout);

// The colours of the chart screen, as colour numbers of the current mode.
struct ChartPalette {
    int label = 7;       // axes, labels, frames
    int background = 0;  // what every clear fills with
    int value = 15;      // values, the cursor, the markers
    int helpText = 7;    // help texts on a colour display
    int priceBar = 7;
    int closeMark = 7;
    int bandDot = 7;
    int reference = 7;  // zero and reference lines, mini price bars
    int firstSeries = 7;
    int secondSeries = 7;
};

// Labels and background are the screen colours, the rest the chart colours.
ChartPalette chartPalette(const store::ScreenColours& screen, const store::ChartColours& chart);

// Where the bars of the visible days were drawn, by display index: filled by the price bars and
// widened by the limit dots, read by the day cursor.
struct BarPixels {
    std::array<int, kFrameDays> barX{};
    std::array<int, kFrameDays> barTopY{};     // the smallest y drawn for the day
    std::array<int, kFrameDays> barBottomY{};  // the largest y drawn for the day
};

// One arrow of the day cursor as drawn: its tip, stem length and whether it points up.
struct CursorArrow {
    int x = 0, tipY = 0, stem = 0;
    bool up = true;
};

// The day cursor last drawn, so that it can be drawn again in the background colour.
struct CursorMarks {
    int x = -1, bottom = 0, top = 0;  // x < 0: no cursor on the screen
    int arrowCount = 0;
    std::array<CursorArrow, 3> arrows{};
};

// State of the indicator pane between drawings.
struct PaneState {
    bool stripShown = false;  // the strip flag: a two-line style drew the crossover strip
    bool zoomShown = false;   // the zoom flag: the Zoom item is in the pane
    int zoomFirstDay = -1;    // first display index of the zoom window on the screen; −1 none
    int zoomLastDay = -1;     // its last display index
    int zoomX0 = 0;           // x0 of that zoom window
    std::array<int, kFrameDays> zoomTopY{}, zoomBottomY{};  // its bars, by display index
    CursorMarks cursor;
};

struct ChartScreen {
    platform::Console& console;
    gfx::GraphicsState& graphics;
    ChartLayout layout{};
    ChartPalette colours{};
    bool colourScreen = false;  // the two 16-colour modes (EGA and VGA with a colour display)
    BarPixels bars{};
    PaneState pane{};

    platform::VideoMemory& video() { return console.video; }
};

// Sets the graphics mode for the adapter type (1..5) and colour display flag: driver, mode,
// palette argument 0 and the background colour (0 except on the two colour modes), slot 0
// freed and loaded with the mode's font. Sets `layout` for the class and `colourScreen`. Returns
// the `screenClass`; an adapter type not in the table leaves the screen and the class as they
// are and returns the class unchanged.
int selectChartMode(ChartScreen& screen, int adapterType, bool colourDisplay);

// The pixel geometry of the layout; every product truncated to an integer pixel.
int pricePaneTop(const ChartLayout& l);         // U
int pricePaneBottom(const ChartLayout& l);      // 11U
int stripTop(const ChartLayout& l);             // 11.5U + 1, the strip's three rows from here
int indicatorPaneTop(const ChartLayout& l);     // 12U
int indicatorPaneMiddle(const ChartLayout& l);  // 12U + H
int indicatorPaneBottom(const ChartLayout& l);  // 12U + 2H
int dateAxisY(const ChartLayout& l);            // 178 on class 1, 316 otherwise

// A computed coordinate as a pixel: truncated toward zero and limited to [low, high]. A value
// that is no number (a series divided by zero upstream) lands on `low`, so that no value can
// draw outside the place it was meant for.
int pixelWithin(double v, int low, int high);

constexpr int kPaneLeft = 40;
constexpr int kPaneRight = 480;
constexpr int kFirstBarX = 43;
constexpr int kDayStep = 3;

// The x of display index i's bar: 43 + 3·(i − 20).
constexpr int dayX(int displayIndex) {
    return kFirstBarX + kDayStep * (displayIndex - kFirstVisible);
}

// The text grid of 80 columns and 25 rows over the graphics screen: column c starts at
// x = c·charCellWidth; row r's baseline (the bottom pixel row of its cells) is r·charCellHeight.
int textX(const ChartLayout& l, int column);
int textY(const ChartLayout& l, int row);

// Draws `text` (code page 437) in font slot 0 at the row's baseline from the column's left edge.
void printAt(ChartScreen& screen, int row, int column, int colour, std::string_view text);

// Fills `width` columns of one row from `column` with the background colour.
void clearCells(ChartScreen& screen, int row, int column, int width);

// Fills a box of one row from pixel x, `widthPixels` wide, with the background colour (the date
// box: x 328, width 80, row 1).
void clearTextBox(ChartScreen& screen, int row, int x, int widthPixels);

// Fills the pixel rectangle (corners inclusive) with the background colour.
void clearRectangle(ChartScreen& screen, int left, int top, int right, int bottom);

}  // namespace plotmod
