/*
 * Draws the price pane and the frame around both panes: axis lines, ticks, price labels, daily
 * bars and their dots. ChartPassDrawing receives the values of a pass day by day; its constructor
 * resets the stored bar extents, priceBar sets a day's extent and limitDots widens it, so
 * limitDots has to follow priceBar for the same day. Prices become rows through priceY, which can
 * return rows outside the pane, and bandDots filters those out.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "graphics/drawing.h"
#include "plotmod/screen/chart_drawing.h"
#include "plotmod/screen/small_digits.h"

namespace plotmod {

namespace {

constexpr int kAxisX = 39;
constexpr int kLongTickLeft = 34;
constexpr int kShortTickLeft = 36;
constexpr int kTickRight = 38;
constexpr int kLabelRight = 34;  // the labels fill x 0 to 34
constexpr int kAxisBandRight = 510;
constexpr int kAxisBandBottomRow = 24;

// Far enough outside every mode that a line there is simply clipped.
constexpr int kFarAbove = -32768, kFarBelow = 32767;

// The three rows of the price pane that carry a long tick and a label: U, 6U and 11U.
std::array<int, 3> labelledRows(const ChartLayout& l) {
    return {pricePaneTop(l), static_cast<int>(6.0 * l.paneUnit), pricePaneBottom(l)};
}

void longTick(ChartScreen& s, int y) {
    gfx::line(s.graphics, s.video(), kLongTickLeft, y, kTickRight, y, s.colours.label);
}

void shortTick(ChartScreen& s, int y) {
    gfx::line(s.graphics, s.video(), kShortTickLeft, y, kTickRight, y, s.colours.label);
}

// A band or limit value's two dots, when it maps strictly inside the price pane; true when drawn.
bool bandDots(ChartScreen& s, int x, int y) {
    const ChartLayout& l = s.layout;
    if (y <= pricePaneTop(l) || y >= pricePaneBottom(l)) return false;
    gfx::pixel(s.graphics, s.video(), x - 1, y, s.colours.bandDot);
    gfx::pixel(s.graphics, s.video(), x, y, s.colours.bandDot);
    return true;
}

// A price label's whole dollars; a scale that is no number shows 0.
long long wholeDollars(double v) {
    constexpr double kLimit = 1e9;
    // The negated test also catches NaN, for which both comparisons are false. Converting NaN or a
    // value too large for long long would be undefined. The fraction is cut off, so callers add
    // 0.5 first to round.
    if (!(v > -kLimit && v < kLimit)) return 0;
    return static_cast<long long>(v);
}

}  // namespace

// One priceStep is ten pixels, counted up from the floor at 11 units: with unit 18, a price three
// steps above the floor is at 198 - 30 = 168. A step that is zero, negative or NaN puts every
// price on the bottom row instead of dividing by it.
int priceY(const ChartLayout& l, const SeriesWindow& w, float price) {
    const double bottom = 11.0 * l.paneUnit;
    if (!(w.priceStep > 0)) return static_cast<int>(bottom);
    return pixelWithin(bottom - 10.0 * (static_cast<double>(price) - w.priceFloor) /
                                    static_cast<double>(w.priceStep),
                       kFarAbove, kFarBelow);
}

ChartPassDrawing::ChartPassDrawing(ChartScreen& screen, const SeriesWindow& w)
    : screen_(screen), window_(w) {
    const int bottom = pricePaneBottom(screen.layout);
    // Gives each visible day an empty extent at the pane's bottom, so a day that never gets a
    // priceBar call doesn't keep the extent of an earlier chart.
    for (int k = kFirstVisible; k <= kLastVisible; ++k) {
        const auto i = static_cast<std::size_t>(k);
        screen.bars.barX[i] = dayX(k);
        screen.bars.barTopY[i] = bottom;
        screen.bars.barBottomY[i] = bottom;
    }
}

// Days outside the visible range are ignored, which also keeps the array index valid. The stored
// extent is replaced, not widened, and covers high to low only: the esa07 dots don't count toward
// it. The dots are drawn after the bar and so show on top of it.
void ChartPassDrawing::priceBar(int displayIndex, float high, float low, float /*close*/,
                                float esa07) {
    if (displayIndex < kFirstVisible || displayIndex > kLastVisible) return;
    const auto i = static_cast<std::size_t>(displayIndex);
    const ChartLayout& l = screen_.layout;
    const int x = dayX(displayIndex);
    const int yHigh = priceY(l, window_, high);
    const int yLow = priceY(l, window_, low);
    screen_.bars.barX[i] = x;
    screen_.bars.barTopY[i] = yHigh;
    screen_.bars.barBottomY[i] = yLow;
    gfx::line(screen_.graphics, screen_.video(), x, yHigh, x, yLow, screen_.colours.priceBar);
    bandDots(screen_, x, priceY(l, window_, esa07));
}

// Here close comes first, while priceBar takes high, low, close. All are floats, so a mix-up would
// compile.
void ChartPassDrawing::passValues(float close, float high, float low, float esa18, float esa07,
                                  float esa04) {
    constexpr int kColumn = 69, kWidth = 10;
    const int colour = screen_.colours.value;
    printPrice(screen_, 1, kColumn, kWidth, colour, close);
    printPrice(screen_, 2, kColumn, kWidth, colour, high);
    printPrice(screen_, 3, kColumn, kWidth, colour, low);
    printFloatValue(screen_, 19, kColumn, kWidth, colour, esa18);
    printFloatValue(screen_, 20, kColumn, kWidth, colour, esa07);
    printFloatValue(screen_, 21, kColumn, kWidth, colour, esa04);
}

void ChartPassDrawing::limitDots(int displayIndex, float upLimit, float downLimit, float close) {
    if (displayIndex < kFirstVisible || displayIndex > kLastVisible) return;
    const auto i = static_cast<std::size_t>(displayIndex);
    const ChartLayout& l = screen_.layout;
    const int x = dayX(displayIndex);
    for (float limit : {upLimit, downLimit}) {
        const int y = priceY(l, window_, limit);
        if (!bandDots(screen_, x, y)) continue;
        // Rows grow downward, so the smaller y is the top. A bar from 60 to 90 with limits at 40
        // and 120 becomes 40 to 120.
        screen_.bars.barTopY[i] = std::min(screen_.bars.barTopY[i], y);
        screen_.bars.barBottomY[i] = std::max(screen_.bars.barBottomY[i], y);
    }
    // Drawn last, so it covers a limit dot on the same pixel. It bypasses bandDots, so a close on
    // the pane's first or last row still gets its mark.
    gfx::pixel(screen_.graphics, screen_.video(), x - 1, priceY(l, window_, close),
               screen_.colours.closeMark);
}

void drawVerticalTicks(ChartScreen& screen) {
    const ChartLayout& l = screen.layout;
    const int label = screen.colours.label;
    gfx::line(screen.graphics, screen.video(), kAxisX, pricePaneTop(l), kAxisX, pricePaneBottom(l),
              label);
    for (int k = 2; k <= 10; ++k)
        shortTick(screen, static_cast<int>(static_cast<float>(k) * l.paneUnit));
    for (int y : labelledRows(l))
        longTick(screen, y);

    const int top = indicatorPaneTop(l), bottom = indicatorPaneBottom(l);
    gfx::line(screen.graphics, screen.video(), kAxisX, top, kAxisX, bottom, label);
    // Rounded up to whole pixels: a pane of 90 rows gives 11.25, so 12, and ticks at 228, 240 and
    // on to 300 between 216 and 306. The check for a positive step keeps the loop from running
    // forever when the pane has no height.
    const int step = static_cast<int>(std::ceil(2.0 * l.indicatorHalfHeight / 8.0));
    if (step > 0) {
        for (int y = top + step; y < bottom; y += step)
            shortTick(screen, y);
    }
    longTick(screen, top);
    longTick(screen, bottom);
}

void drawPriceAxis(ChartScreen& screen, float priceCeiling, float priceFloor) {
    const ChartLayout& l = screen.layout;
    const auto rows = labelledRows(l);
    const long long top = wholeDollars(priceCeiling + 0.5);
    const long long bottom = wholeDollars(priceFloor + 0.5);
    // The middle label is the mean of the two rounded ends with its half dropped: 105 and 50 give
    // 77.
    const std::array<std::string, 3> labels = {
        std::to_string(top), std::to_string((top + bottom) / 2), std::to_string(bottom)};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int y = rows[r] - 1;
        // Labels are right-aligned, so without the erase a change from 1000 to 999 would leave the
        // old first digit standing.
        clearRectangle(screen, 0, y, kLabelRight, y + kSmallDigitHeight - 1);
        // The erase takes the long tick's first pixel with it.
        longTick(screen, rows[r]);
        drawSmallTextRight(screen.graphics, screen.video(), kLabelRight, y, labels[r],
                           screen.colours.label);
    }
}

void drawDateAxisLine(ChartScreen& screen) {
    const int y = dateAxisY(screen.layout);
    gfx::line(screen.graphics, screen.video(), 42, y, kPaneRight, y, screen.colours.label);
}

void drawChartFrame(ChartScreen& screen) {
    drawVerticalTicks(screen);
    drawDateAxisLine(screen);
    drawRatingBox(screen);
}

// Takes the axis line along with the dates, so the caller has to draw the date axis again.
void clearAxisBand(ChartScreen& screen) {
    const ChartLayout& l = screen.layout;
    clearRectangle(screen, 0, dateAxisY(l), kAxisBandRight, textY(l, kAxisBandBottomRow));
}

void clearChartForShift(ChartScreen& screen) {
    const ChartLayout& l = screen.layout;
    const int axis = dateAxisY(l);
    // The two rectangles stop one row short of the date axis on either side, so its line survives
    // the shift and only the dates below it need drawing again.
    clearRectangle(screen, kPaneLeft, pricePaneTop(l) - 1, kPaneRight, axis - 1);
    clearRectangle(screen, 0, axis + 1, kAxisBandRight, textY(l, kAxisBandBottomRow));
    // The cursor went with the chart area.
    resetDayCursor(screen);
}

}  // namespace plotmod
