/*
 * Turns an adapter type and a colour flag into a graphics mode and the pixel geometry the drawing
 * works from. One table gives an adapter's driver, mode, font and screen class, a second the
 * metrics of each class. selectChartMode searches the first, sets the mode and stores the metrics
 * in the screen's layout. The pane, axis and text functions derive their coordinates from that
 * layout, so they follow the mode selected last.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "common/store/module_start.h"
#include "graphics/fonts.h"
#include "graphics/modes.h"
#include "plotmod/screen/chart_screen.h"

namespace plotmod {

namespace {

// kAny is for adapters that get the same mode on a monochrome and on a colour display.
enum class Display { kAny, kMonochrome, kColour };

// One row of the mode selection: which driver, mode and font an adapter gets, and its layout.
struct ModeChoice {
    int adapterType;
    Display display;
    gfx::Driver driver;
    int mode;
    const char* font;
    // Has to be a class listed in `kLayouts`: selectChartMode does not look at the result of
    // layoutMetrics.
    int screenClass;
    bool colourScreen;  // the background colour is set and the plot colours are distinct
};

// One adapter and display a row. An EGA with 128 KB could show mode 16 on a colour display;
// nothing tells the display memory, so the 200-line colour mode is used.
// clang-format off
constexpr std::array<ModeChoice, 7> kModeChoices = {{
//   adapter                  display               driver                  mode  font       class  colour screen
    {store::kHerculesAdapter, Display::kAny,        gfx::Driver::kHercules, 20,   "IBMROM",  0,     false},
    {store::kCgaAdapter,      Display::kAny,        gfx::Driver::kCga,      6,    "IBMROM",  1,     false},
    {store::kEgaAdapter,      Display::kMonochrome, gfx::Driver::kEgaVga,   15,   "EGA8X14", 2,     false},
    {store::kEgaAdapter,      Display::kColour,     gfx::Driver::kEgaVga,   14,   "IBMROM",  1,     true},
    {store::kCgaMode6Adapter, Display::kAny,        gfx::Driver::kCga,      6,    "IBMROM",  1,     false},
    {store::kVgaAdapter,      Display::kMonochrome, gfx::Driver::kEgaVga,   15,   "EGA8X14", 2,     false},
    {store::kVgaAdapter,      Display::kColour,     gfx::Driver::kEgaVga,   16,   "EGA8X14", 2,     true},
}};
// clang-format on

constexpr int kHerculesGraphicsLevel = 2;

// Sizes in pixels. In each row the half height is 2.5 units, so the indicator pane, from 12U to
// 12U + 2H, ends at 17U: 170 for U = 10, 306 for U = 18.
struct LayoutRow {
    int screenClass;
    float paneUnit, indicatorHalfHeight, charCellWidth, charCellHeight;
};

constexpr std::array<LayoutRow, 4> kLayouts = {{
    {0, 18.0f, 45.0f, 8.5f, 13.6f},
    {1, 10.0f, 25.0f, 8.0f, 8.0f},
    {2, 18.0f, 45.0f, 8.0f, 14.0f},
    {3, 24.0f, 60.0f, 8.0f, 20.0f},
}};

// The second comparison pairs kColour with true and kMonochrome with false: for kMonochrome and a
// false flag both sides are false, which is a match.
bool displayMatches(Display d, bool colourDisplay) {
    return d == Display::kAny || (d == Display::kColour) == colourDisplay;
}

// kNone shares the EGA/VGA branch, though no row of `kModeChoices` names it.
void selectDriver(gfx::GraphicsState& g, gfx::Driver driver) {
    switch (driver) {
        case gfx::Driver::kHercules:
            gfx::selectHerculesDriver(g, kHerculesGraphicsLevel);
            break;
        case gfx::Driver::kCga:
            gfx::selectCgaDriver(g);
            break;
        case gfx::Driver::kEgaVga:
        case gfx::Driver::kNone:
            gfx::selectEgaVgaDriver(g);
            break;
    }
}

// Drops the fraction without a range check, which suits the small products of layout metrics;
// values computed from a series belong in pixelWithin.
int truncated(double v) {
    return static_cast<int>(v);
}

}  // namespace

bool layoutMetrics(int screenClass, ChartLayout& layout) {
    auto it = std::find_if(kLayouts.begin(), kLayouts.end(), [screenClass](const LayoutRow& r) {
        return r.screenClass == screenClass;
    });
    // Returns before the first assignment, so a caller never gets a mixture of two classes.
    if (it == kLayouts.end()) return false;
    layout.screenClass = screenClass;
    layout.paneUnit = it->paneUnit;
    layout.indicatorHalfHeight = it->indicatorHalfHeight;
    layout.charCellWidth = it->charCellWidth;
    layout.charCellHeight = it->charCellHeight;
    return true;
}

// Every field is assigned here, so none of the ChartPalette defaults survive; a new colour needs
// its line here too.
ChartPalette chartPalette(const store::ScreenColours& screen, const store::ChartColours& chart) {
    ChartPalette p;
    p.label = screen.screenFg;
    p.background = screen.screenBg;
    p.value = chart.value;
    p.helpText = chart.helpText;
    p.priceBar = chart.priceBar;
    p.closeMark = chart.closeMark;
    p.bandDot = chart.bandDot;
    p.reference = chart.reference;
    p.firstSeries = chart.firstSeries;
    p.secondSeries = chart.secondSeries;
    return p;
}

int selectChartMode(ChartScreen& screen, int adapterType, bool colourDisplay) {
    // An adapter has either one kAny row or one row for each display, so at most one row matches
    // and the order of the rows does not matter.
    auto it = std::find_if(kModeChoices.begin(), kModeChoices.end(), [&](const ModeChoice& c) {
        return c.adapterType == adapterType && displayMatches(c.display, colourDisplay);
    });
    // Nothing has been touched yet, and the old class comes back instead of an error. A caller
    // that must know the type is valid has to ask first, as main does with isChartAdapter.
    if (it == kModeChoices.end()) return screen.layout.screenClass;
    selectDriver(screen.graphics, it->driver);
    // Reads the palette, so `screen.colours` must be filled before the call.
    const int background = it->colourScreen ? screen.colours.background : 0;
    gfx::setMode(screen.graphics, screen.video(), it->mode, 0, background);
    gfx::freeFont(screen.graphics, 0);
    gfx::loadFont(screen.graphics, 0, it->font);
    screen.colourScreen = it->colourScreen;
    layoutMetrics(it->screenClass, screen.layout);
    return it->screenClass;
}

int pricePaneTop(const ChartLayout& l) {
    return truncated(l.paneUnit);
}
int pricePaneBottom(const ChartLayout& l) {
    return truncated(11.0 * l.paneUnit);
}
// Puts the strip in the gap between the panes: for U = 18 it starts at 207 + 1 = 208, below the
// price pane's end at 198 and above the indicator pane at 216.
int stripTop(const ChartLayout& l) {
    return truncated(11.5 * l.paneUnit) + 1;
}
int indicatorPaneTop(const ChartLayout& l) {
    return truncated(12.0 * l.paneUnit);
}
int indicatorPaneMiddle(const ChartLayout& l) {
    return truncated(12.0 * l.paneUnit + l.indicatorHalfHeight);
}
int indicatorPaneBottom(const ChartLayout& l) {
    return truncated(12.0 * l.paneUnit + 2.0 * l.indicatorHalfHeight);
}
// Fixed rows, not multiples of U: 178 lies 8 pixels below the indicator pane of class 1, 316 lies
// 10 below that of classes 0 and 2.
int dateAxisY(const ChartLayout& l) {
    return l.screenClass == 1 ? 178 : 316;
}

// The limits are compared as doubles before the cast, since converting a NaN or a value too large
// for an int is undefined. With limits 216 and 306, 250.9 gives 250, 400 gives 306 and NaN gives
// 216. `low` must not exceed `high`.
int pixelWithin(double v, int low, int high) {
    if (!(v >= low)) return low;  // below the range, or no number at all
    if (v >= high) return high;
    return static_cast<int>(v);
}

int textX(const ChartLayout& l, int column) {
    return truncated(column * static_cast<double>(l.charCellWidth));
}
// The float nearest to 13.6 lies slightly above it, so row 5 comes to just over 68 and truncates
// to 68, not 67.
int textY(const ChartLayout& l, int row) {
    return truncated(row * static_cast<double>(l.charCellHeight));
}

}  // namespace plotmod
