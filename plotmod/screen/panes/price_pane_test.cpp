#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/expert/rating_pass.h"
#include "graphics/drawing.h"
#include "plotmod/screen/chart_drawing.h"
#include "plotmod/testing/chart_drawing_fixture.h"

namespace plotmod {
namespace {

using testing::DrawingFixture;

// The rating pass and band pass of a window, drawing on the fixture's screen.
void drawPasses(DrawingFixture& f, const SeriesWindow& w) {
    ChartPassDrawing drawing(f.screen, w);
    RatingSeries rating;
    BandSeries bands;
    computeRatingPass(w, RatingParts::kAll, rating, &drawing);
    computeBands(w, rating, bands, &drawing);
}

class PricePane : public ::testing::TestWithParam<int> {};

TEST_P(PricePane, BarsStandThreeApartWithAGapForAnEmptyDay) {
    DrawingFixture f(GetParam(), true);
    const ChartLayout& l = f.screen.layout;
    SeriesWindow w = testing::syntheticWindow(l.paneUnit);
    const int emptyIndex = 90;
    testing::emptyDay(w, slotOf(emptyIndex), l.paneUnit);
    drawPasses(f, w);

    const int top = pricePaneTop(l), bottom = pricePaneBottom(l);
    const int gapX = dayX(emptyIndex);
    EXPECT_EQ(f.ink(gapX - 1, top - 2, gapX + 1, bottom + 1), 0);
    // The neighbours have their bars; nothing is drawn left of the first day or past the last.
    EXPECT_GT(f.count(gapX - 3, top, gapX - 3, bottom, f.screen.colours.priceBar), 0);
    EXPECT_GT(f.count(gapX + 3, top, gapX + 3, bottom, f.screen.colours.priceBar), 0);
    EXPECT_EQ(f.ink(kPaneLeft, top, 41, bottom), 0);
    EXPECT_EQ(f.ink(480, top, 500, bottom), 0);
    EXPECT_EQ(f.screen.bars.barX[20], 43);
    EXPECT_EQ(f.screen.bars.barX[165], 478);

    int dots = 0;
    for (int k : {20, 77, 164}) {
        SCOPED_TRACE(k);
        const auto i = static_cast<std::size_t>(k);
        const auto s = static_cast<std::size_t>(slotOf(k));
        const int x = dayX(k);
        const int yHigh = priceY(l, w, w.high[s]);
        const int yLow = priceY(l, w, w.low[s]);
        EXPECT_EQ(yHigh, static_cast<int>(11.0 * l.paneUnit -
                                          10.0 * (w.high[s] - w.priceFloor) / w.priceStep));
        // The bar's records span the bar and any limit dots beyond it.
        EXPECT_LE(f.screen.bars.barTopY[i], yHigh);
        EXPECT_GE(f.screen.bars.barBottomY[i], yLow);
        EXPECT_GT(f.screen.bars.barTopY[i], top);
        EXPECT_LT(f.screen.bars.barBottomY[i], bottom);
        for (int y = f.screen.bars.barTopY[i]; y <= f.screen.bars.barBottomY[i]; ++y) {
            if (y < yHigh || y > yLow) continue;
            const int p = f.at(x, y);
            EXPECT_TRUE(p == f.screen.colours.priceBar || p == f.screen.colours.bandDot) << y;
        }
        // The close mark stands left of the bar.
        EXPECT_EQ(f.at(x - 1, priceY(l, w, w.close[s])), f.screen.colours.closeMark);
        // The limit dots: two pixels at x − 1 and x, at the ends of the widened records.
        const int dotY[] = {f.screen.bars.barTopY[i], f.screen.bars.barBottomY[i]};
        const bool widened[] = {dotY[0]<yHigh, dotY[1]> yLow};
        for (int d = 0; d < 2; ++d) {
            if (!widened[d]) continue;
            ++dots;
            EXPECT_EQ(f.at(x - 1, dotY[d]), f.screen.colours.bandDot);
            EXPECT_EQ(f.at(x, dotY[d]), f.screen.colours.bandDot);
        }
    }
    EXPECT_GE(dots, 3);
    // The end of the band part shows slot 345 and the bands of display index 165.
    const auto& trace = f.console.video.textTrace;
    ASSERT_EQ(trace.size(), 6u);
    EXPECT_EQ(trace[0].x, textX(l, 69));
    EXPECT_EQ(trace[0].y, textY(l, 1));
    EXPECT_EQ(trace[3].y, textY(l, 19));
}

INSTANTIATE_TEST_SUITE_P(Classes, PricePane, ::testing::Values(3, 5));

TEST(PricePane, DotsOutsideThePaneAreLeftOut) {
    DrawingFixture f(5, true);
    SeriesWindow w = testing::syntheticWindow(f.screen.layout.paneUnit);
    ChartPassDrawing drawing(f.screen, w);
    const int x = dayX(50);
    // A band value above the ceiling would map above U; the bar is still drawn.
    drawing.priceBar(50, w.high[230], w.low[230], w.close[230], w.priceCeiling * 2);
    EXPECT_EQ(f.count(0, 0, 639, 349, f.screen.colours.bandDot), 0);
    drawing.limitDots(50, w.priceCeiling * 2, w.priceFloor / 2, w.close[230]);
    EXPECT_EQ(f.count(0, 0, 639, 349, f.screen.colours.bandDot), 0);
    EXPECT_EQ(f.screen.bars.barTopY[50], priceY(f.screen.layout, w, w.high[230]));
    EXPECT_GT(f.count(x, 0, x, 349, f.screen.colours.priceBar), 0);
}

TEST(PriceAxis, LabelsRightAlignedBesideTheLongTicks) {
    DrawingFixture f(5, true);
    drawVerticalTicks(f.screen);
    // Something to erase in the label rows.
    gfx::fillRectangle(f.graphics, f.console.video, 0, 17, 34, 21, 4);
    drawPriceAxis(f.screen, 120.4f, 79.6f);  // labels 120, 100, 80
    const int label = f.screen.colours.label;
    EXPECT_EQ(f.count(0, 17, 34, 21, 4), 0);
    for (int y : {17, 107, 197}) {
        SCOPED_TRACE(y);
        EXPECT_GT(f.count(0, y, 32, y + 4, label), 10);
        EXPECT_GT(f.count(32, y, 32, y + 4, label), 0);  // the last digit's right column
        EXPECT_EQ(f.count(33, y, 33, y + 4, label), 0);
        EXPECT_EQ(f.at(34, y + 1), label);  // the long tick survives the erase
    }
    // "120" is three digits wide (12 pixels), "80" two.
    EXPECT_GT(f.count(21, 17, 23, 21, label), 0);
    EXPECT_EQ(f.count(0, 197, 24, 201, label), 0);
    EXPECT_GT(f.count(25, 197, 27, 201, label), 0);
}

TEST(ChartShift, ClearsTheChartAndAxisBandButNotTheAxisLineOrMenus) {
    DrawingFixture f(3, true);
    drawChartFrame(f.screen);
    gfx::fillRectangle(f.graphics, f.console.video, 40, 0, 639, 199, 5);
    drawDateAxisLine(f.screen);
    clearChartForShift(f.screen);
    EXPECT_EQ(f.count(40, 9, 480, 177, 5), 0);
    EXPECT_EQ(f.count(40, 179, 510, 192, 5), 0);
    EXPECT_EQ(f.count(42, 178, 480, 178, f.screen.colours.label), 439);
    EXPECT_EQ(f.count(40, 8, 480, 8, 5), 441);           // the top text row stays
    EXPECT_EQ(f.count(511, 9, 639, 199, 5), 129 * 191);  // the right-hand column stays
}

}  // namespace
}  // namespace plotmod
