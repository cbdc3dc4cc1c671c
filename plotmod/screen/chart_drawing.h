// Everything the chart loop draws on the graphics screen: the frame and axes, the price bars
// (through the rating pass's drawing), the indicator pane in its eight styles and Zoom, the day
// cursor and markers, the rating box and the value fields.
#pragma once

#include <cstdint>

#include "analysis/expert/rating_pass.h"
#include "analysis/expert/rating_series.h"
#include "analysis/indicator_catalogue.h"
#include "analysis/indicators/indicators.h"
#include "analysis/series_window.h"
#include "common/store/market_date.h"
#include "plotmod/screen/chart_screen.h"

namespace plotmod {

// ---- Frame and axes -------------------------------------------------------------------------

// The frame drawn once per ticker prompt: the vertical ticks of both panes, the date axis line
// and the rating box.
void drawChartFrame(ChartScreen& screen);

// The line at x 39 with its long and short ticks, beside the price pane and the indicator pane.
void drawVerticalTicks(ChartScreen& screen);

// The date axis line alone, x 42 to 480.
void drawDateAxisLine(ChartScreen& screen);

// The three price labels in the small digits (ceiling, floor and their mean, each + 0.5
// truncated), right-aligned to x 34 after erasing their five pixel rows.
void drawPriceAxis(ChartScreen& screen, float priceCeiling, float priceFloor);

// The date axis of the visible days: the line, weekly ticks, the dates of slots 200 and 345 and
// the month marks.
void drawDateAxis(ChartScreen& screen, const SeriesWindow& w);

// A window shift: clears the chart area (x 40 to 480, U − 1 down to just above the axis line)
// and the axis band below the line (x 0 to 510, down to row 24); the menus stay.
void clearChartForShift(ChartScreen& screen);

// The axis band alone: x 0 to 510 from the axis line (included) down to row 24.
void clearAxisBand(ChartScreen& screen);

// ---- Price pane -----------------------------------------------------------------------------

// The rating pass's and band pass's drawing on the chart: price bars with their 07% band dots,
// the pass's end values on rows 1 to 3 and 19 to 21, the limit dots and close marks. Records
// `barX`, `barTopY` and `barBottomY` in the screen. Construct one per window, pass it to
// `computeRatingPass` and then to `computeBands`.
class ChartPassDrawing : public PassDrawing {
  public:
    ChartPassDrawing(ChartScreen& screen, const SeriesWindow& w);
    void priceBar(int displayIndex, float high, float low, float close, float esa07) override;
    void passValues(float close, float high, float low, float esa18, float esa07,
                    float esa04) override;
    void limitDots(int displayIndex, float upLimit, float downLimit, float close) override;

  private:
    ChartScreen& screen_;
    const SeriesWindow& window_;
};

// A price's y in the price pane: 11U − 10·(price − priceFloor)/priceStep, truncated.
int priceY(const ChartLayout& l, const SeriesWindow& w, float price);

// ---- Indicator pane -------------------------------------------------------------------------

// What the indicator pane draws from.
struct PaneInputs {
    const SeriesWindow& window;
    const IndicatorSet& set;
    const RatingSeries& rating;
    const IndicatorConstants& constants;  // the Zoom days
    const ParabolicSettings& parabolic;   // the side the parabolic item draws
    int cursor;                           // display index of the cursor day
};

// The pane driver for the active menu (1, 2) and item (1..12, already wrapped): clears what
// the previous item left (the strip, or the Zoom's pane and axis band, after which the date axis
// and cursor are drawn again) and draws the item in its catalogue style. While Zoom is shown,
// call it after every cursor move: it redraws the zoom window or only moves its cursor.
void drawIndicatorPane(ChartScreen& screen, const PaneInputs& in, int menu, int item);

// A new ticker: no strip, no Zoom and no zoom window on the screen.
void resetPaneState(ChartScreen& screen);

// A window shift while Zoom is shown: its next drawing redraws the whole zoom window (the date
// axis is then not drawn by the shift).
void markZoomForRedraw(ChartScreen& screen);

// ---- Cursor and markers ---------------------------------------------------------------------

// Forgets the cursor on the screen (after a clear), so the next drawing erases nothing.
void resetDayCursor(ChartScreen& screen);

// Draws the cursor's arrows again in the background colour and forgets them.
void eraseDayCursor(ChartScreen& screen);

// Draws the day cursor's arrows for a bar at x from `top` to `bottom`, first drawing the
// previous cursor's arrows again in the background colour. A negative x resets the cursor.
void drawDayCursor(ChartScreen& screen, int x, int bottom, int top);

// The cursor at a display index: on its price bar, or on its zoom bar while Zoom is shown.
void drawCursorAtDay(ChartScreen& screen, int displayIndex);

// The direction marker on row 22 near column 75: the arrow of `direction` (0 left, 1 right) in
// the value colour, the other in the background colour, joined by a line.
void drawDirectionMarker(ChartScreen& screen, int direction);

// The arrows at column 70 of rows 19 to 21 for the 18%, 07% and 04% bands: down when the band
// is not higher than the day before, up otherwise.
void drawBandArrows(ChartScreen& screen, const RatingSeries& rating, int displayIndex);

// The rating box: a double frame around columns 65 to 78 of rows 23 to 25, titled "ER".
void drawRatingBox(ChartScreen& screen);

// The two ratings at row 24, columns 66 and 74, width 3, as `shownRating`.
void printRatings(ChartScreen& screen, float upRating, float downRating);

// ---- Value fields ---------------------------------------------------------------------------

// A price from `column`, after clearing `width` columns (rows 1 to 3: column 69, width 10).
void printPrice(ChartScreen& screen, int row, int column, int width, int colour, float price);

// A float value right-aligned to the field (a negative one a column further), after clearing
// width + 1 columns.
void printFloatValue(ChartScreen& screen, int row, int column, int width, int colour, float value);

// A whole or long number right-aligned as a float value, after clearing width + 1 columns.
void printWholeNumber(ChartScreen& screen, int row, int column, int width, int colour,
                      std::int64_t value);

// The date box: clears x 328, width 80, on row 1 and prints the date there in the value colour.
void printDateBox(ChartScreen& screen, store::MarketDate date);

}  // namespace plotmod
