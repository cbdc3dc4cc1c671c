/*
 * Redraws the indicator pane for a menu item in two stages: it wipes what the last item left on
 * screen, then looks up the item's series and runs the drawing for its style. How much to wipe
 * comes from screen.pane, which remembers between calls whether a crossover strip or the Zoom
 * window is showing. twoLines raises the strip flag and drawZoom the zoom flag; drawIndicatorPane
 * lowers them again as it erases the strip or leaves Zoom.
 */
#include <array>

#include "plotmod/screen/item_labels.h"
#include "plotmod/screen/panes/indicator_styles.h"

namespace plotmod {

namespace {

// Borrowed pointers, either of which may be null; a style that needs a missing series draws
// nothing.
struct DrawnSeries {
    const IndicatorSeries* first;
    const IndicatorSeries* second;
};

using StyleDrawing = void (*)(ChartScreen&, const PaneInputs&, DrawnSeries);

// Every chart style of the catalogue and how it is drawn.
struct StyleRow {
    ChartStyle style;
    StyleDrawing draw;
};

void twoLines(ChartScreen& s, const PaneInputs& in, DrawnSeries d, TwoLineOptions options) {
    if (d.first == nullptr || d.second == nullptr) return;
    drawTwoLines(s, in.window, *d.first, *d.second, options);
    // The strip is drawn; arrow 1 now stops short of it.
    s.pane.stripShown = true;
    drawCursorAtDay(s, in.cursor);
}

// The count must match the rows: a larger one would add zeroed entries whose draw pointer is null.
const std::array<StyleRow, 11> kStyleDrawings = {{
    {ChartStyle::kHistogram,
     [](ChartScreen& s, const PaneInputs& in, DrawnSeries d) {
         if (d.first) drawHistogram(s, in.window, *d.first);
     }},
    {ChartStyle::kVolumeBars,
     [](ChartScreen& s, const PaneInputs& in, DrawnSeries) { drawVolumeBars(s, in.window); }},
    {ChartStyle::kUpDownVolume,
     [](ChartScreen& s, const PaneInputs& in, DrawnSeries) { drawUpDownVolume(s, in.window); }},
    {ChartStyle::kOscillatorNarrow,
     [](ChartScreen& s, const PaneInputs& in, DrawnSeries d) {
         if (d.first) drawOscillator(s, in.window, *d.first, false);
     }},
    {ChartStyle::kOscillatorWide,
     [](ChartScreen& s, const PaneInputs& in, DrawnSeries d) {
         if (d.first) drawOscillator(s, in.window, *d.first, true);
     }},
    {ChartStyle::kOneLine,
     [](ChartScreen& s, const PaneInputs& in, DrawnSeries d) {
         if (d.first) drawOneLine(s, in.window, *d.first);
     }},
    {ChartStyle::kTwoLines,
     [](ChartScreen& s, const PaneInputs& in, DrawnSeries d) { twoLines(s, in, d, {}); }},
    {ChartStyle::kTwoLinesReference,
     [](ChartScreen& s, const PaneInputs& in, DrawnSeries d) {
         twoLines(s, in, d, {.reference = true});
     }},
    {ChartStyle::kTwoLinesSwapped, [](ChartScreen& s, const PaneInputs& in,
                                      DrawnSeries d) { twoLines(s, in, d, {.swapped = true}); }},
    {ChartStyle::kMiniPriceBars,
     [](ChartScreen& s, const PaneInputs& in, DrawnSeries d) {
         if (d.first) drawMiniPriceBars(s, in.window, *d.first);
     }},
    {ChartStyle::kZoom, [](ChartScreen& s, const PaneInputs& in, DrawnSeries) { drawZoom(s, in); }},
}};

void clearPane(ChartScreen& s, int top, int bottom) {
    clearRectangle(s, kPaneLeft, top, kPaneRight, bottom);
}

}  // namespace

void drawIndicatorPane(ChartScreen& screen, const PaneInputs& in, int menu, int item) {
    const ChartLayout& l = screen.layout;
    PaneState& pane = screen.pane;
    const ChartStyle style = itemLook(menu, item).style;
    const int bottom = indicatorPaneBottom(l);
    // The flag goes down before the cursor is redrawn, because the length of arrow 1 depends on
    // it. With a pane unit of 18 the wipe starts at row 207, nine rows above the pane top at 216,
    // so it takes the strip too.
    if (pane.stripShown) {
        clearPane(screen, static_cast<int>(11.5 * l.paneUnit), bottom);
        pane.stripShown = false;
        drawCursorAtDay(screen, in.cursor);
    } else if (!pane.zoomShown) {
        // When Zoom is showing and stays selected, neither this branch nor the next runs: drawZoom
        // compares its window with the one on screen and may only move the cursor, so the pane
        // must not be wiped here.
        clearPane(screen, indicatorPaneTop(l) - 1, bottom);
    } else if (style != ChartStyle::kZoom) {
        pane.zoomShown = false;
        pane.zoomFirstDay = pane.zoomLastDay = -1;
        // Zoom also draws below the pane. With unit 18 and half height 45 this clears to row 324,
        // across the date axis at 316, so the axis and the cursor have to be put back.
        clearPane(screen, indicatorPaneTop(l) - 1,
                  static_cast<int>(13.0 * l.paneUnit + 2.0 * l.indicatorHalfHeight));
        clearAxisBand(screen);
        drawDateAxis(screen, in.window);
        drawCursorAtDay(screen, in.cursor);
    }

    const auto series = drawnSeries(menu, item, in.parabolic);
    const DrawnSeries drawn{seriesOf(series[0], in.set, in.rating),
                            seriesOf(series[1], in.set, in.rating)};
    for (const StyleRow& row : kStyleDrawings) {
        if (row.style == style) {
            row.draw(screen, in, drawn);
            return;
        }
    }
}

void resetPaneState(ChartScreen& screen) {
    screen.pane.stripShown = false;
    screen.pane.zoomShown = false;
    screen.pane.zoomFirstDay = screen.pane.zoomLastDay = -1;
    resetDayCursor(screen);
}

// Leaves zoomShown set, so leaving Zoom still restores the date axis. No display day is -1, so the
// next drawZoom sees a changed window and draws it in full.
void markZoomForRedraw(ChartScreen& screen) {
    screen.pane.zoomFirstDay = screen.pane.zoomLastDay = -1;
}

}  // namespace plotmod
