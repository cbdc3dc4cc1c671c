/*
 * Checks the label texts, the frame's corners and the CGA neighbour table as plain results, then
 * moves the frame on a fake console and reads back its pixels and its trace of drawn texts.
 */
#include "plotmod/session/menus.h"

#include <gtest/gtest.h>

#include "platform/testing/table_cases.h"
#include "plotmod/testing/chart_fixture.h"

namespace plotmod {
namespace {

using platform::testing::forEachCase;

using namespace testing;

// Indices are rows less one: items 5, 6 and 8 are at 10, 11 and 13, and item 12, Zoom, is at 17.
// Changing `stochDays` shows that the period is read at each call.
TEST(Menus, DynamicLabelsCarryThePeriods) {
    IndicatorConstants c;
    ParabolicSettings p;
    auto labels = menu1Labels(c, p);
    EXPECT_EQ(labels[0], "Close");
    EXPECT_EQ(labels[10], "21d VA%");
    EXPECT_EQ(labels[11], "21d OBV%");
    EXPECT_EQ(labels[13], "21d Stoc");
    EXPECT_EQ(labels[17], "Zoom");
    EXPECT_EQ(labels[21], "Cursor");
    c.stochDays = 5;
    EXPECT_EQ(menu1Labels(c, p)[13], "5d Stoc");
}

TEST(Menus, ItemFrameAroundItsRow) {
    ChartLayout vga;  // class 2
    const ItemFrame first = itemFrame(vga, 1);
    EXPECT_EQ(first.left, 484);
    EXPECT_EQ(first.right, 639);
    EXPECT_EQ(first.top, 85);  // one pixel below row 6's baseline
    EXPECT_EQ(first.bottom, 99);
    // Six rows come to 81 pixels here, so the cell height is not a whole number and itemFrame
    // truncates the product before adding its 3.
    ChartLayout herc;
    ASSERT_TRUE(layoutMetrics(0, herc));
    const ItemFrame h = itemFrame(herc, 1);
    EXPECT_EQ(h.left, 514);
    EXPECT_EQ(h.right, 679);
    EXPECT_EQ(h.top, 84);  // three pixels below
}

TEST(Menus, CgaNeighbourRedraws) {
    ParabolicSettings longSide;
    ParabolicSettings shortSide;
    shortSide.paraSide = 'S';
    struct Row {
        int menu, from;
        bool up;
        const ParabolicSettings& p;
        int label;
    };
    // Up from 4 and up from 12 in menu 1 give 0, as those items are listed for downward moves
    // alone. Item 7 of menu 2 appears with both sides, since its label counts for the long side
    // alone.
    const Row rows[] = {
        {1, 3, true, longSide, 3},    {1, 4, false, longSide, 3},   {1, 4, true, longSide, 0},
        {1, 7, true, longSide, 7},    {1, 8, false, longSide, 7},   {1, 11, true, longSide, 11},
        {1, 12, false, longSide, 11}, {1, 12, true, longSide, 0},   {2, 2, true, longSide, 2},
        {2, 3, false, longSide, 2},   {2, 4, true, longSide, 4},    {2, 5, false, longSide, 4},
        {2, 7, true, longSide, 7},    {2, 8, false, longSide, 7},   {2, 7, true, shortSide, 0},
        {2, 12, true, longSide, 12},  {2, 12, false, longSide, 12}, {2, 1, false, longSide, 0},
    };
    forEachCase(rows, [](const Row& r) {
        EXPECT_EQ(cgaNeighbourToRedraw(r.menu, r.from, r.up, r.p), r.label)
            << "menu " << r.menu << " from " << r.from << (r.up ? " up" : " down");
    });
}

TEST(Menus, FrameMovesFromTwelveToOne) {
    ChartFixture f;
    ChartState& c = *f.chart;
    c.activeItem = 12;
    // Sets `markedItem` to 12; without it the move would have no old frame to erase.
    markItem(f.session, 12);
    const ItemFrame last = itemFrame(f.screen.layout, 12);
    const ItemFrame first = itemFrame(f.screen.layout, 1);
    EXPECT_EQ(f.pixel(600, last.top), f.screen.colours.value);
    moveActiveItem(f.session, false);
    EXPECT_EQ(c.activeItem, 1);
    // Items 12 and 1 share no edge, so both horizontal edges of the old frame must turn to
    // background. Between adjacent items one of them would be lit again by the new frame.
    EXPECT_EQ(f.pixel(600, last.top), f.screen.colours.background);
    EXPECT_EQ(f.pixel(600, last.bottom), f.screen.colours.background);
    EXPECT_EQ(f.pixel(600, first.top), f.screen.colours.value);
    // Three pixels below the corner, this point is on the right edge and not on the top one.
    EXPECT_EQ(f.pixel(first.right, first.top + 3), f.screen.colours.value);
    moveActiveItem(f.session, true);
    EXPECT_EQ(c.activeItem, 12);
}

TEST(Menus, CgaRedrawsTheTouchedLabel) {
    ChartFixture f(2, false);
    f.chart->activeItem = 4;
    markItem(f.session, 4);
    // Empties the trace so that it holds just what the move draws.
    f.fake.console.video.textTrace.clear();
    moveActiveItem(f.session, false);  // down from item 4: "Split Vol" of item 3 again
    ASSERT_EQ(f.texts(), (std::vector<std::string>{"Split Vol"}));
    // Item 3 is on row 7 + 3 - 1 = 9, and the rows are 8 pixels high.
    EXPECT_EQ(f.fake.console.video.textTrace[0].y, 9 * 8);
    // The same move on the default VGA adapter must draw no text at all.
    ChartFixture vga;
    vga.chart->activeItem = 4;
    markItem(vga.session, 4);
    vga.fake.console.video.textTrace.clear();
    moveActiveItem(vga.session, false);
    EXPECT_TRUE(vga.texts().empty());
}

}  // namespace
}  // namespace plotmod
