/*
 * Checks the mode table, the layout metrics and the fixed parts of the chart frame against numbers
 * written out by hand. The mode tests call selectChartMode and read the video state back; the
 * frame tests let the fixture choose a mode, draw, and then probe single pixels or count them
 * along a row. Probes just outside a line matter as much as those on it, because they catch a line
 * that is too long or misplaced.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/table_cases.h"
#include "plotmod/screen/chart_drawing.h"
#include "plotmod/testing/chart_drawing_fixture.h"

namespace plotmod {
namespace {

using platform::testing::forEachCase;
using testing::DrawingFixture;

// One call's two arguments, then the mode, font, class and colour flag expected from it.
struct ModeCase {
    int adapterType;
    bool colourDisplay;
    int mode;
    const char* font;
    int screenClass;
    bool colourScreen;
};

TEST(SelectChartMode, FollowsTheAdapterTable) {
    const ModeCase cases[] = {
        {1, false, 20, "IBMROM", 0, false},  {1, true, 20, "IBMROM", 0, false},
        {2, true, 6, "IBMROM", 1, false},    {3, false, 15, "EGA8X14", 2, false},
        {3, true, 14, "IBMROM", 1, true},    {4, false, 6, "IBMROM", 1, false},
        {5, false, 15, "EGA8X14", 2, false}, {5, true, 16, "EGA8X14", 2, true},
    };
    forEachCase(cases, [](const ModeCase& c) {
        SCOPED_TRACE("adapter " + std::to_string(c.adapterType) + " colour " +
                     std::to_string(c.colourDisplay));
        // Adapter 0 has no row in the mode table, so the mode checked below has to come from the
        // call under test.
        DrawingFixture f(0, false);
        // Not 0, so a mode that takes this background can be told from one that must keep 0.
        f.screen.colours.background = 1;
        // A font already in slot 0 must give way to the mode's font.
        f.graphics.fonts[0] = gfx::Font{"OLD", {}};
        EXPECT_EQ(selectChartMode(f.screen, c.adapterType, c.colourDisplay), c.screenClass);
        EXPECT_EQ(f.console.video.mode, c.mode);
        EXPECT_EQ(f.screen.layout.screenClass, c.screenClass);
        EXPECT_EQ(f.screen.colourScreen, c.colourScreen);
        // Stops the case if the slot is empty, since the next line dereferences it.
        ASSERT_TRUE(f.graphics.fonts[0].has_value());
        EXPECT_EQ(f.graphics.fonts[0]->name, c.font);
        // Only the two colour modes take the background colour.
        const platform::Rgb expected = c.colourScreen ? platform::kPcColours[1] : platform::Rgb{};
        const platform::Rgb zero = f.console.video.palette[0];
        EXPECT_EQ(zero.r, expected.r);
        EXPECT_EQ(zero.g, expected.g);
        EXPECT_EQ(zero.b, expected.b);
    });
}

TEST(SelectChartMode, AnUnknownAdapterLeavesTheScreenAndClass) {
    DrawingFixture f(5, true);
    const int mode = f.console.video.mode;
    // 2 is the class the fixture's VGA colour mode had set, handed back unchanged; types on both
    // sides of the valid range 1 to 5 are tried.
    EXPECT_EQ(selectChartMode(f.screen, 6, true), 2);
    EXPECT_EQ(selectChartMode(f.screen, 0, false), 2);
    EXPECT_EQ(f.console.video.mode, mode);
}

TEST(LayoutMetrics, TheFourClassesAndNoOther) {
    ChartLayout l;
    ASSERT_TRUE(layoutMetrics(0, l));
    EXPECT_EQ(textX(l, 10), 85);  // 8.5 per column, truncated
    EXPECT_EQ(textY(l, 5), 68);   // 13.6 per row
    EXPECT_EQ(textY(l, 25), 340);
    ASSERT_TRUE(layoutMetrics(3, l));
    // 12U + 2H with U = 24 and H = 60, which is 408.
    EXPECT_EQ(indicatorPaneBottom(l), 12 * 24 + 120);
    // The failed lookup comes after a successful one, so the checks below can see that the metrics
    // of class 3 are still there.
    EXPECT_FALSE(layoutMetrics(4, l));
    EXPECT_EQ(l.screenClass, 3);
    EXPECT_EQ(l.paneUnit, 24.0f);
}

// The frame drawn on the pixel array: the axis line and the ends of both panes' tick lines.
TEST(ChartFrame, SitsWhereTheLayoutSays) {
    struct Case {
        int adapterType;
        int axisY, priceBottom, indicatorTop, indicatorBottom;
    };
    // The rows are 11U, 12U and 12U + 2H: for U = 10 they give 110, 120 and 170, for U = 18 they
    // give 198, 216 and 306.
    const Case cases[] = {
        {3, 178, 110, 120, 170},
        {5, 316, 198, 216, 306},
        {1, 316, 198, 216, 306},
        {2, 178, 110, 120, 170},
    };
    forEachCase(cases, &Case::adapterType, [](const Case& c) {
        DrawingFixture f(c.adapterType, true);
        drawChartFrame(f.screen);
        const int label = f.lit(f.screen.colours.label);
        // Both ends count: 480 − 42 + 1 = 439 pixels, with the neighbours at 41 and 481 left dark.
        EXPECT_EQ(f.count(42, c.axisY, 480, c.axisY, f.screen.colours.label), 439);
        EXPECT_EQ(f.at(41, c.axisY), 0);
        EXPECT_EQ(f.at(481, c.axisY), 0);
        EXPECT_EQ(f.at(39, c.priceBottom), label);
        EXPECT_EQ(f.at(34, c.priceBottom), label);  // long tick at 11U
        EXPECT_EQ(f.at(39, c.priceBottom + 1), 0);
        EXPECT_EQ(f.at(39, c.indicatorTop - 1), 0);
        EXPECT_EQ(f.at(39, c.indicatorTop), label);
        EXPECT_EQ(f.at(39, c.indicatorBottom), label);
        EXPECT_EQ(f.at(34, c.indicatorBottom), label);
        EXPECT_EQ(f.at(39, c.indicatorBottom + 1), 0);
        // The axis row 178 marks the 200-line layout, where 11.5 · 10 + 1 = 116; otherwise 11.5 ·
        // 18 + 1 = 208.
        EXPECT_EQ(stripTop(f.screen.layout), c.axisY == 178 ? 116 : 208);
    });
}

TEST(ChartFrame, ShortTicksEveryUnitAndEveryEighthOfTheIndicatorPane) {
    DrawingFixture f(5, true);
    drawVerticalTicks(f.screen);
    const int label = f.screen.colours.label;
    // Covers the ticks between the pane's two ends, from 2U to 10U. A short tick reaches left to x
    // 36 and no further; the one at 6U is long, so x 35 is lit there too.
    for (int k = 2; k <= 10; ++k) {
        EXPECT_EQ(f.at(36, 18 * k), label) << k;
        EXPECT_EQ(f.at(35, 18 * k), k == 6 ? label : 0) << k;
    }
    // ceil(90 / 8) = 12 pixels apart from the pane top at 216.
    for (int y = 228; y < 306; y += 12)
        EXPECT_EQ(f.at(36, y), label) << y;
    // The row below the tick at 228 is dark, so a tick is one pixel high.
    EXPECT_EQ(f.at(36, 229), 0);
}

TEST(RatingBox, DoubleFrameAroundTheRatingsWithItsTitle) {
    DrawingFixture f(5, true);
    drawRatingBox(f.screen);
    // The negative zero checks that a rating of nothing prints as a plain 0 without a sign: (0 +
    // 0.005) × 100 is 0.5, truncated to 0.
    printRatings(f.screen, 0.904f, -0.0f);
    const int label = f.screen.colours.label;
    // Columns 65 to 78 (x 520 to 631), rows 23 to 25 (y 309 to 350): two lines on each side.
    EXPECT_EQ(f.count(515, 330, 531, 330, label), 2);
    EXPECT_EQ(f.count(620, 330, 639, 330, label), 2);
    const auto& trace = f.console.video.textTrace;
    // The title and the two ratings, in drawing order; the checks below index the trace by it.
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[0].text, "ER");
    EXPECT_EQ(trace[0].x, 71 * 8);
    EXPECT_EQ(trace[0].colour, f.screen.colours.value);
    EXPECT_EQ(trace[1].text, "90");  // (0.904 + 0.005) × 100, right-aligned in 3 columns
    // Two digits in the field of columns 66 to 68 start at column 67; the single digit of the
    // second rating, in columns 74 to 76, stands at 76.
    EXPECT_EQ(trace[1].x, 67 * 8);
    EXPECT_EQ(trace[1].y, 24 * 14);
    EXPECT_EQ(trace[2].text, "0");
    EXPECT_EQ(trace[2].x, 76 * 8);
}

}  // namespace
}  // namespace plotmod
