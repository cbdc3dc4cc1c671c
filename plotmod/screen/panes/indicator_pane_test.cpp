#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/expert/rating_pass.h"
#include "platform/testing/table_cases.h"
#include "plotmod/screen/chart_drawing.h"
#include "plotmod/screen/item_labels.h"
#include "plotmod/screen/panes/indicator_styles.h"
#include "plotmod/testing/chart_drawing_fixture.h"

namespace plotmod {
namespace {

using platform::testing::forEachCase;
using testing::DrawingFixture;

using testing::DrawnChart;
using Chart = DrawnChart;

constexpr int kEmptyIndex = DrawnChart::kEmptyIndex;

// Pixels of the two series colours in the pane (and the strip) within the columns.
int seriesInk(const Chart& c, int left, int right) {
    const PaneRows r = c.rows();
    const auto& colours = c.f.screen.colours;
    const int top = stripTop(c.f.screen.layout);
    return c.f.count(left, top, right, r.bottom, colours.firstSeries) +
           c.f.count(left, top, right, r.bottom, colours.secondSeries);
}

class EveryItem : public ::testing::TestWithParam<int> {};

TEST_P(EveryItem, DrawsInThePaneAndLeavesTheEmptyDayBlank) {
    for (int menu = 1; menu <= 2; ++menu) {
        for (int item = 1; item <= kMenuItems; ++item) {
            const ItemLook& entry = itemLook(menu, item);
            SCOPED_TRACE(std::string(entry.label) + " on adapter " + std::to_string(GetParam()));
            Chart c(GetParam());
            c.draw(menu, item);
            const PaneRows r = c.rows();
            EXPECT_GT(seriesInk(c, 40, 480) +
                          c.f.count(40, r.top, 480, r.bottom, c.f.screen.colours.reference),
                      100);
            // Nothing above the pane's clear area or past its right edge.
            EXPECT_EQ(c.f.ink(481, r.top, 510, r.bottom), 0);
            if (entry.style == ChartStyle::kZoom) continue;
            const int x = dayX(kEmptyIndex);
            EXPECT_EQ(seriesInk(c, x - 1, x + 1), 0);
            // Only the dotted reference lines cross the empty day.
            int rowsCrossed = 0;
            for (int y = r.top; y <= r.bottom; ++y)
                rowsCrossed += c.f.ink(x - 1, y, x + 1, y) > 0;
            EXPECT_LE(rowsCrossed, 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, EveryItem, ::testing::Values(3, 5));

TEST(IndicatorPane, HistogramScalesToTheLargestMagnitude) {
    Chart c(5);
    const PaneRows r = c.rows();
    c.set.phaseOscillator.fill(0);
    c.set.phaseOscillator[50] = -2;  // the largest magnitude: −45 + 0.5 truncates to −44
    c.set.phaseOscillator[51] = 1;   // half of it up: 45 / 2 + 0.5 = 23
    c.draw(1, 1);
    const int first = c.f.screen.colours.firstSeries;
    EXPECT_EQ(c.f.count(dayX(50), r.top, dayX(50), r.bottom, first), 45);
    EXPECT_EQ(c.f.at(dayX(50), r.middle + 44), first);
    EXPECT_EQ(c.f.at(dayX(51), r.middle - 23), first);
    EXPECT_NE(c.f.at(dayX(51), r.middle - 24), first);
    EXPECT_EQ(c.f.at(dayX(52), r.middle), first);  // a zero bar is the middle pixel
    EXPECT_NE(c.f.at(dayX(52), r.middle - 1), first);
    // The dotted middle line shows between the bars.
    EXPECT_EQ(c.f.at(dayX(60) + 1, r.middle), c.f.screen.colours.reference);
    EXPECT_GT(c.f.count(43, r.middle, 480, r.middle, c.f.screen.colours.reference), 200);
}

TEST(IndicatorPane, AllZeroHistogramReachesThePaneTop) {
    Chart c(5);
    const PaneRows r = c.rows();
    c.set.phaseOscillator.fill(0);
    c.draw(1, 1);
    for (int k : {20, 89, 91, 165}) {
        EXPECT_EQ(c.f.count(dayX(k), r.top, dayX(k), r.middle, c.f.screen.colours.firstSeries),
                  r.middle - r.top + 1)
            << k;
    }
}

TEST(IndicatorPane, OscillatorClampsToTheEdgesAndMarksPointsOutsideTheBand) {
    Chart c(5);
    const PaneRows r = c.rows();
    c.set.rsi.fill(50);
    c.set.rsi[60] = 150;
    c.set.rsi[61] = -20;
    c.set.rsi[62] = 75;  // outside the wide band (30 to 70)
    c.draw(1, 10);
    const auto& colours = c.f.screen.colours;
    EXPECT_EQ(c.f.at(dayX(60), r.top), colours.secondSeries);
    EXPECT_EQ(c.f.at(dayX(61), r.bottom), colours.secondSeries);
    EXPECT_EQ(c.f.at(dayX(62), r.bottom - 68), colours.secondSeries);  // 75 · 90 / 100 + 0.5
    EXPECT_EQ(c.f.at(dayX(63), r.bottom - 45), colours.firstSeries);
    // The vertical step from the clamped top down to the bottom fills day 61's column.
    EXPECT_EQ(c.f.count(dayX(61), r.top, dayX(61), r.bottom, colours.firstSeries), 90);
    // Reference lines 1.5U inside the pane: 216 + 27 and 306 − 27.
    EXPECT_GT(c.f.count(43, 243, 480, 243, colours.reference), 300);
    EXPECT_GT(c.f.count(43, 279, 480, 279, colours.reference), 300);
}

TEST(IndicatorPane, TwoLinesDrawTheStripUntilTheNextItem) {
    Chart c(3);
    const int strip = stripTop(c.f.screen.layout);
    c.draw(2, 1);  // MACDI
    EXPECT_TRUE(c.f.screen.pane.stripShown);
    const auto& colours = c.f.screen.colours;
    const int x = dayX(40);
    const bool above = c.set.macdLine[40] > c.set.macdSignal[40];
    EXPECT_EQ(c.f.count(x, strip, x, strip + 2, above ? colours.firstSeries : colours.secondSeries),
              3);
    // The cursor's arrow 1 stands short of the strip.
    EXPECT_EQ(c.f.ink(dayX(100) - 2, strip, dayX(100) + 2, strip + 2) > 0,
              c.f.at(dayX(100), strip) != colours.value);
    c.draw(2, 2);
    EXPECT_FALSE(c.f.screen.pane.stripShown);
    EXPECT_EQ(
        c.f.ink(43, strip, 480, strip + 2) - c.f.count(43, strip, 480, strip + 2, colours.value),
        0);
}

TEST(IndicatorPane, LeavingZoomRestoresTheDateAxis) {
    Chart c(5);
    const int axis = dateAxisY(c.f.screen.layout);
    c.draw(1, 12);
    EXPECT_TRUE(c.f.screen.pane.zoomShown);
    EXPECT_LT(c.f.count(42, axis, 480, axis, c.f.screen.colours.label), 10);
    c.draw(1, 1);
    EXPECT_FALSE(c.f.screen.pane.zoomShown);
    EXPECT_EQ(c.f.count(42, axis, 480, axis, c.f.screen.colours.label), 439);
    EXPECT_GT(c.f.ink(1, axis + 9, 40, axis + 13), 20);
    // The zoom's bars left the pane.
    EXPECT_EQ(c.f.count(40, 216, 480, 306, c.f.screen.colours.secondSeries), 0);
}

// Series that hold no numbers, infinities or huge values (a division by zero upstream) are
// drawn inside the pane like any other value.
TEST(IndicatorPane, ValuesThatAreNoNumberStayInThePane) {
    const float odd[] = {std::nanf(""), INFINITY, -INFINITY, 1e30f, -1e30f, 0.0f};
    for (int menu = 1; menu <= 2; ++menu) {
        for (int item = 1; item <= kMenuItems; ++item) {
            SCOPED_TRACE(itemLook(menu, item).label);
            Chart c(5);
            for (IndicatorSeries* s : {&c.set.phaseOscillator,
                                       &c.set.movingAverage,
                                       &c.set.macdLine,
                                       &c.set.macdSignal,
                                       &c.set.stochastic,
                                       &c.set.stochKD,
                                       &c.set.rsi,
                                       &c.set.adx,
                                       &c.set.adxr,
                                       &c.set.dmIndex,
                                       &c.set.svma,
                                       &c.set.volumeOscillator,
                                       &c.set.volumeAccumPct,
                                       &c.set.obvPct,
                                       &c.set.moneyFlowIndex,
                                       &c.set.volumeSlope,
                                       &c.set.equalVolume,
                                       &c.set.pvi,
                                       &c.set.nvi,
                                       &c.set.pviAverage,
                                       &c.set.nviAverage,
                                       &c.set.paraLong,
                                       &c.set.zigzag}) {
                for (std::size_t k = 0; k < s->size(); k += 3)
                    (*s)[k] = odd[(k / 3) % std::size(odd)];
            }
            c.draw(menu, item);
            const PaneRows r = c.rows();
            const auto& colours = c.f.screen.colours;
            const int strip = stripTop(c.f.screen.layout);
            for (int colour : {colours.firstSeries, colours.secondSeries}) {
                EXPECT_EQ(c.f.count(0, 0, 639, strip - 1, colour), 0);
                EXPECT_EQ(c.f.count(0, r.bottom + 1, 639, 349, colour), 0);
            }
        }
    }
}

// Monochrome screens: the crossover strip leaves the days of the first line above dark.
TEST(IndicatorPane, MonochromeStripShowsTheSecondLineAbove) {
    Chart c(2);
    c.draw(2, 1);  // MACDI
    const int strip = stripTop(c.f.screen.layout);
    int dark = 0, lit = 0;
    for (int k = kFirstVisible; k <= kLastVisible; ++k) {
        if (k == kEmptyIndex) continue;
        const auto i = static_cast<std::size_t>(k);
        const int ink = c.f.ink(dayX(k), strip, dayX(k), strip + 2);
        if (c.set.macdLine[i] > c.set.macdSignal[i]) {
            EXPECT_EQ(ink, 0) << k;
            ++dark;
        } else if (k != 100) {  // the cursor's column
            EXPECT_EQ(ink, 3) << k;
            ++lit;
        }
    }
    EXPECT_GT(dark, 20);
    EXPECT_GT(lit, 20);
}

TEST(Zoom, WindowAroundTheCursorWithinTheVisibleDays) {
    struct Case {
        int days, cursor, first, last;
    };
    const Case cases[] = {{21, 100, 90, 110}, {20, 100, 90, 110}, {21, 160, 145, 165},
                          {21, 25, 20, 40},   {1, 20, 20, 20},    {27, 152, 139, 165}};
    forEachCase(cases, [](const Case& c) {
        const ZoomWindow z = zoomWindow(c.days, c.cursor);
        EXPECT_EQ(z.first, c.first) << c.days << " " << c.cursor;
        EXPECT_EQ(z.last, c.last) << c.days << " " << c.cursor;
    });
}

TEST(Zoom, DaysFifteenPixelsWideAndTheCursorOnItsTick) {
    Chart c(5);
    const auto& colours = c.f.screen.colours;
    const int axis = 316;
    c.draw(1, 12, 100);  // days 90 to 110, x0 = 245 − 150
    const int x0 = 95;
    const int bx = x0 + 15 * (100 - 90);
    EXPECT_EQ(c.f.count(bx + 1, axis + 1, bx + 15, axis + 1, colours.label), 15);
    EXPECT_EQ(c.f.count(bx + 11, axis + 1, bx + 11, axis + 5, colours.label), 5);
    EXPECT_EQ(c.f.count(bx + 8, 216, bx + 14, 216, colours.firstSeries) +
                      c.f.count(bx + 8, 216, bx + 14, 306, colours.firstSeries) >
                  7 * 3,
              true);
    EXPECT_EQ(c.f.count(bx + 7, 216, bx + 7, 306, colours.firstSeries), 0);
    // The close as 11 pixels across the bar.
    int closeRows = 0;
    for (int y = 216; y <= 306; ++y) {
        closeRows += c.f.count(bx + 6, y, bx + 16, y, colours.secondSeries) == 11;
    }
    EXPECT_EQ(closeRows, 1);
    // The empty day keeps its axis pixels and tick but has no bar.
    const int ex = x0 + 15 * (kEmptyIndex - 90);
    EXPECT_EQ(c.f.count(ex + 8, 216, ex + 14, 306, colours.firstSeries), 0);
    EXPECT_EQ(c.f.count(ex + 11, axis + 1, ex + 11, axis + 5, colours.label), 5);
    // The cursor stands on the tick's x, with no arrow under the pane.
    EXPECT_EQ(c.f.screen.pane.cursor.x, bx + 11);
    EXPECT_EQ(c.f.ink(bx + 9, 307, bx + 13, 315), 0);
    // Dates at x0 − 27 and after the last day, seven rows under the line.
    EXPECT_GT(c.f.ink(x0 - 27, axis + 7, x0 - 1, axis + 11), 15);
    EXPECT_GT(c.f.ink(x0 + 15 * 20 + 18, axis + 7, x0 + 15 * 20 + 50, axis + 11), 15);

    // Near the last day the window stays at 145 to 165: a move there moves only the cursor.
    c.draw(1, 12, 160);
    EXPECT_EQ(c.f.screen.pane.zoomFirstDay, 145);
    const auto before = c.f.console.video.pixels;
    c.draw(1, 12, 161);
    EXPECT_EQ(c.f.screen.pane.cursor.x, x0 + 15 * (161 - 145) + 11);
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        changed += before[i] != c.f.console.video.pixels[i];
    }
    EXPECT_GT(changed, 0);
    EXPECT_LE(changed, 2 * 2 * (8 + 2 + 4));  // two arrows away, two drawn
    // A shift marks the window for drawing anew.
    markZoomForRedraw(c.f.screen);
    EXPECT_EQ(c.f.screen.pane.zoomFirstDay, -1);
}

// A changed Zoom constant that keeps the first day still draws the new, shorter window.
TEST(Zoom, ChangedConstantDrawsTheNewWindow) {
    Chart c(5);
    c.draw(1, 12, 25);  // 21 days: 20 to 40 from x0 95
    EXPECT_EQ(c.f.screen.pane.zoomLastDay, 40);
    c.constants.zoomDays = 11;
    c.draw(1, 12, 25);  // 20 to 30 from x0 = 245 − 75
    EXPECT_EQ(c.f.screen.pane.zoomFirstDay, 20);
    EXPECT_EQ(c.f.screen.pane.zoomLastDay, 30);
    EXPECT_EQ(c.f.screen.pane.zoomX0, 170);
    EXPECT_EQ(c.f.count(40, 216, 169, 306, c.f.screen.colours.firstSeries), 0);
    EXPECT_EQ(c.f.count(170 + 15 * 11, 216, 480, 306, c.f.screen.colours.firstSeries), 0);
    // A constant past the visible days shows them all.
    EXPECT_EQ(zoomDayCount(0), 1);
    EXPECT_EQ(zoomDayCount(500), 146);
}

}  // namespace
}  // namespace plotmod
