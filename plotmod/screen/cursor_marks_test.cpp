#include <gtest/gtest.h>

#include "plotmod/screen/chart_drawing.h"
#include "plotmod/testing/chart_drawing_fixture.h"

namespace plotmod {
namespace {

using testing::DrawingFixture;

// Pixels of the value colour in column x from y1 to y2.
int valueRun(const DrawingFixture& f, int x, int y1, int y2) {
    return f.count(x, y1, x, y2, f.screen.colours.value);
}

TEST(DayCursor, ThreeArrowsAroundTheBarAndUnderTheIndicatorPane) {
    DrawingFixture f(5, true);
    const int value = f.screen.colours.value;
    drawDayCursor(f.screen, 100, 120, 60);
    // Arrow 1: tip 3 below the bar, a stem of 8, the head 3 and 5 wide at the tip.
    EXPECT_EQ(valueRun(f, 100, 121, 132), 8);
    EXPECT_EQ(f.at(100, 123), value);
    EXPECT_EQ(f.at(100, 130), value);
    EXPECT_EQ(f.count(97, 123, 103, 123, value), 3);
    EXPECT_EQ(f.count(97, 124, 103, 124, value), 5);
    // Arrow 2: from 11 above the bar down to its tip, 4 above it.
    EXPECT_EQ(valueRun(f, 100, 40, 59), 8);
    EXPECT_EQ(f.at(100, 49), value);
    EXPECT_EQ(f.at(100, 56), value);
    EXPECT_EQ(f.count(97, 56, 103, 56, value), 3);
    EXPECT_EQ(f.count(97, 55, 103, 55, value), 5);
    // Arrow 3: under the indicator pane (bottom 306), above the date axis line at 316.
    EXPECT_EQ(valueRun(f, 100, 307, 316), 8);
    EXPECT_EQ(f.at(100, 308), value);
    EXPECT_EQ(f.at(100, 315), value);

    // The next day's cursor takes the old arrows away.
    drawDayCursor(f.screen, 103, 130, 70);
    EXPECT_EQ(f.count(95, 0, 99, 349, value), 0);
    EXPECT_GT(valueRun(f, 103, 0, 349), 20);
}

TEST(DayCursor, ArrowLimits) {
    {
        SCOPED_TRACE("arrow 1 stays above the gap; arrow 2 only below U - 1");
        DrawingFixture f(5, true);
        drawDayCursor(f.screen, 200, 198, 29);  // top − 11 = 18 is below U − 1 = 17
        EXPECT_EQ(valueRun(f, 200, 198, 215), 8);
        EXPECT_EQ(f.at(200, 200), f.screen.colours.value);
        EXPECT_EQ(valueRun(f, 200, 0, 29), 8);
        drawDayCursor(f.screen, 300, 198, 28);
        EXPECT_EQ(valueRun(f, 300, 0, 28), 0);
    }
    {
        SCOPED_TRACE("200 lines: stems of 6, arrow 1 cut to 2 above the strip");
        DrawingFixture f(3, true);
        drawDayCursor(f.screen, 100, 110, 50);
        EXPECT_EQ(valueRun(f, 100, 111, 119), 6);  // tip at 11U + 2 = 112
        EXPECT_EQ(valueRun(f, 100, 30, 49), 6);    // from top − 9
        EXPECT_EQ(f.at(100, 41), f.screen.colours.value);
        EXPECT_EQ(valueRun(f, 100, 171, 178), 6);
        f.screen.pane.stripShown = true;
        drawDayCursor(f.screen, 100, 110, 50);
        EXPECT_EQ(valueRun(f, 100, 111, 119), 2);
        EXPECT_EQ(f.ink(90, 116, 110, 118), 0);  // the strip rows stay free
    }
    {
        SCOPED_TRACE("no arrow under the pane while Zoom is shown");
        DrawingFixture f(5, true);
        f.screen.pane.zoomShown = true;
        drawDayCursor(f.screen, 100, 120, 60);
        EXPECT_EQ(f.ink(90, 300, 110, 320), 0);
    }
}

TEST(DayCursor, ResetForgetsTheArrowsOnTheScreen) {
    DrawingFixture f(5, true);
    drawDayCursor(f.screen, 100, 120, 60);
    const int before = valueRun(f, 100, 0, 349);
    drawDayCursor(f.screen, -1, 0, 0);
    drawDayCursor(f.screen, 150, 120, 60);
    EXPECT_EQ(valueRun(f, 100, 0, 349), before);
    eraseDayCursor(f.screen);
    EXPECT_EQ(valueRun(f, 150, 0, 349), 0);
}

TEST(Markers, DirectionArrowsAndBandArrows) {
    DrawingFixture f(5, true);
    const ChartLayout& l = f.screen.layout;
    const int value = f.screen.colours.value;
    const int y = textY(l, 22) - 7;
    const int left = textX(l, 73) + 2, right = textX(l, 77) + 5;
    drawDirectionMarker(f.screen, 0);
    EXPECT_EQ(f.count(left, y - 2, left + 1, y + 2, value), 8);
    EXPECT_EQ(f.count(right - 1, y - 2, right, y + 2, value), 2);  // the line alone
    EXPECT_EQ(f.count(left, y, right, y, value), right - left + 1);
    drawDirectionMarker(f.screen, 1);
    EXPECT_EQ(f.count(left, y - 2, left + 1, y + 2, value), 2);
    EXPECT_EQ(f.count(right - 1, y - 2, right, y + 2, value), 8);

    RatingSeries r;
    r.esa18[50] = 10, r.esa18[49] = 9;   // up
    r.esa07[50] = 10, r.esa07[49] = 10;  // not higher: down
    r.esa04[50] = 9, r.esa04[49] = 10;   // down
    drawBandArrows(f.screen, r, 50);
    const int x = textX(l, 70) + 3;
    auto headRow = [&](int row) {
        // The row of the arrow cell holding 5 pixels: near the top for an up arrow.
        const int top = textY(l, row - 1) + 1;
        for (int yy = top; yy <= textY(l, row); ++yy) {
            if (f.count(x - 2, yy, x + 2, yy, value) == 5) return yy - top;
        }
        return -1;
    };
    EXPECT_LT(headRow(19), 7);
    EXPECT_GT(headRow(20), 7);
    EXPECT_GT(headRow(21), 7);
    // Drawn again for another day, the cell holds one arrow only: the stem and the head's rows
    // of 3 and 5 around it.
    r.esa18[51] = 8;
    drawBandArrows(f.screen, r, 51);
    EXPECT_EQ(f.count(x - 2, textY(l, 18) + 1, x + 2, textY(l, 19), value), 8 + 2 + 4);
    EXPECT_GT(headRow(19), 7);
}

}  // namespace
}  // namespace plotmod
