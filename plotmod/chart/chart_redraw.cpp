/*
 * Draws the chart for a loaded window and refreshes the values around it when the cursor moves,
 * working on the chart and screen state held in the session. The window has to be loaded first,
 * because the drawing functions read their dates and prices from it. A full redraw computes the
 * ratings, then the bands, and goes on to the value panel, the axes and the indicator pane. A
 * cursor refresh prints the stored series for the new day instead. Both mark the active item and
 * rate the cursor day near their end.
 */
#include "plotmod/chart/chart_redraw.h"

#include "analysis/expert/rating_pass.h"
#include "analysis/parabolic_settings.h"
#include "analysis/series_loader.h"
#include "plotmod/screen/chart_drawing.h"
#include "plotmod/session/menus.h"

namespace plotmod {

namespace {

constexpr const char* kKeyHelpPrompt = "Press F1 for description of key functions.";

// Rows 4 to 6: Up Limit, Close % and Dn Limit of a day.
void printLimits(ChartSession& s, int displayIndex) {
    ChartScreen& screen = s.screen;
    // Bands and rating series are indexed by display index, not by window slot, and both must be
    // computed before this runs.
    const std::size_t k = static_cast<std::size_t>(displayIndex);
    const int colour = screen.colours.value;
    printFloatValue(screen, 4, 70, 9, colour, s.chart.bands.upLimit[k]);
    printFloatValue(screen, 5, 70, 9, colour, s.chart.ratingSeries.closePct[k]);
    printFloatValue(screen, 6, 70, 9, colour, s.chart.bands.downLimit[k]);
}

PaneInputs paneInputs(const ChartState& c) {
    return {c.window, c.indicators, c.ratingSeries, c.constants, c.parabolic, c.cursor};
}

}  // namespace

LoadResult loadChartWindow(ChartSession& s) {
    ChartState& c = s.chart;
    return loadSeriesWindow(c.caches, s.dataDirectory(), s.holidays(), c.ticker, c.chartEndDate,
                            s.screen.layout.paneUnit, c.window);
}

void printKeyPrompt(ChartSession& s) {
    showPromptNotice(s, kKeyHelpPrompt);
}

void showPromptNotice(ChartSession& s, std::string_view notice) {
    // Clearing first keeps the tail of a longer text from showing behind a shorter one.
    clearCells(s.screen, 25, 0, 64);
    printAt(s.screen, 25, 5, s.screen.colours.label, notice);
}

void redrawIndicatorPane(ChartSession& s) {
    drawIndicatorPane(s.screen, paneInputs(s.chart), s.chart.activeMenu, s.chart.activeItem);
}

void rateCursorDay(ChartSession& s) {
    ChartState& c = s.chart;
    // Reads c.cursor, so the cursor must be set before the call; the result stays in c.rating for
    // printRatings.
    c.rating = evaluateRules(c.window, c.ratingSeries, c.cursor, c.ruleMessages);
}

void fullRedraw(ChartSession& s, RedrawCause cause) {
    ChartScreen& screen = s.screen;
    ChartState& c = s.chart;
    // Set before any drawing, because the pane inputs, the cursor mark and the rating below all
    // read it.
    c.cursor = kLastVisible;
    c.direction = CursorDirection::kLeft;
    if (cause == RedrawCause::kNewTicker) {
        // Parabolic settings belong to a ticker, so a window shift keeps the ones already loaded.
        resetPaneState(screen);
        loadParabolicSettings(s.dataDirectory(), c.ticker, c.window.date[kLastSlot], c.parabolic);
    } else {
        clearChartForShift(screen);
    }
    resetDayCursor(screen);

    printKeyPrompt(s);
    printDateBox(screen, c.window.date[kLastSlot]);

    ChartPassDrawing drawing(screen, c.window);
    // The ratings come before the bands because computeBands reads the rating series, and
    // printLimits needs the results of both.
    computeRatingPass(c.window, RatingParts::kAll, c.ratingSeries, &drawing);
    drawBandArrows(screen, c.ratingSeries, kLastVisible);
    computeBands(c.window, c.ratingSeries, c.bands, &drawing);
    printLimits(s, kLastVisible);

    // The indicators still belong to the previous window, so the active menu is marked stale
    // before its panel is shown.
    c.stale.of(c.activeMenu) = true;
    showValuePanel(s);

    drawPriceAxis(screen, c.window.priceCeiling, c.window.priceFloor);
    // With Zoom shown, a shift marks the zoom instead of drawing the date axis; the mark is in
    // place before redrawIndicatorPane runs.
    if (cause == RedrawCause::kWindowShift && screen.pane.zoomShown)
        markZoomForRedraw(screen);
    else
        drawDateAxis(screen, c.window);

    redrawIndicatorPane(s);
    markItem(s, c.activeItem);
    drawDirectionMarker(screen, static_cast<int>(c.direction));
    resetDayCursor(screen);
    drawCursorAtDay(screen, c.cursor);

    rateCursorDay(s);
    printRatings(screen, c.rating.upRating, c.rating.downRating);
}

void refreshValueDisplay(ChartSession& s) {
    ChartScreen& screen = s.screen;
    ChartState& c = s.chart;
    // Prices and dates use the window slot while the computed series use the display index, so the
    // two must not be swapped.
    const std::size_t slot = static_cast<std::size_t>(slotOf(c.cursor));
    const std::size_t k = static_cast<std::size_t>(c.cursor);
    const int colour = screen.colours.value;
    printDateBox(screen, c.window.date[slot]);
    printPrice(screen, 1, 69, 10, colour, c.window.close[slot]);
    printPrice(screen, 2, 69, 10, colour, c.window.high[slot]);
    printPrice(screen, 3, 69, 10, colour, c.window.low[slot]);
    printLimits(s, c.cursor);
    printFloatValue(screen, 19, 69, 10, colour, c.ratingSeries.esa18[k]);
    printFloatValue(screen, 20, 69, 10, colour, c.ratingSeries.esa07[k]);
    printFloatValue(screen, 21, 69, 10, colour, c.ratingSeries.esa04[k]);
    showValuePanel(s);
    drawBandArrows(screen, c.ratingSeries, c.cursor);
    // Last: the arrow boxes of row 19 reach the bottom edge of a frame on row 18 (Zoom,
    // ZigZag).
    markItem(s, c.activeItem);
    rateCursorDay(s);
}

}  // namespace plotmod
