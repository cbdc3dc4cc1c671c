/*
 * Draws into screens held in memory and checks the pixels and return values that result. Tests
 * build their own Screen, usually one per case or comparison, so no pixels or clip settings carry
 * over between them. Expected values come from counting pixels, from reading single points, or
 * from comparing two screens drawn in different ways, such as clipped against whole and dotted
 * against solid.
 */
#include "graphics/drawing.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "graphics/coordinates.h"
#include "graphics/modes.h"
#include "platform/testing/table_cases.h"

namespace gfx {
namespace {

using platform::testing::forEachCase;

// A fresh screen of one mode, and a way to read it back.
struct Screen {
    GraphicsState state;
    platform::VideoMemory video;
    // Mode 16 gives 640 x 350 pixels, which the coordinates and counts in the tests below rely on.
    explicit Screen(int mode = 16) { setMode(state, video, mode, 0, 0); }
    int at(int x, int y) const {
        return video.pixels[static_cast<std::size_t>(y * video.width + x)];
    }
    // Counts pixels that are not 0, so a shape drawn in a colour whose pixel value is 0 would go
    // unnoticed.
    int lit() const {
        int n = 0;
        for (std::uint8_t p : video.pixels)
            n += p != 0;
        return n;
    }
};

TEST(Line, ZeroLengthDrawsOnePixel) {
    Screen s;
    line(s.state, s.video, 10, 20, 10, 20, 5);
    EXPECT_EQ(s.lit(), 1);
    EXPECT_EQ(s.at(10, 20), 5);
    // Unlike line, which sends equal end points to horizontalRun, dottedLine always takes
    // walkPath; there the major length is 0 and the error term must not divide by it.
    EXPECT_EQ(dottedLine(s.state, s.video, 30, 30, 30, 30, 3), 1);
    EXPECT_EQ(s.at(30, 30), 3);
}

TEST(Line, DrawsBothEndPointsAndOnePixelPerMajorStep) {
    // The cases cover a flat slope in both directions, a steep rise, a horizontal, a vertical, and
    // an exact diagonal, where x counts as the major axis.
    const struct {
        int x1, y1, x2, y2;
    } lines[] = {{0, 0, 9, 3},    {9, 3, 0, 0},  {5, 40, 8, 2},
                 {100, 7, 20, 7}, {3, 3, 3, 60}, {0, 100, 50, 50}};
    forEachCase(lines, [](const auto& l) {
        Screen s;
        line(s.state, s.video, l.x1, l.y1, l.x2, l.y2, 1);
        EXPECT_EQ(s.at(l.x1, l.y1), 1);
        EXPECT_EQ(s.at(l.x2, l.y2), 1);
        int major = std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1));
        // From (5, 40) to (8, 2) the major length is 38, so 39 pixels are lit. A gap or a doubled
        // step would change the count.
        EXPECT_EQ(s.lit(), major + 1) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
    });
}

TEST(Line, TakesTheSamePathWhicheverEndComesFirst) {
    Screen a, b;
    // walkPath orders the end points before it sets up the error term; otherwise ties in rounding
    // could fall differently in the two directions.
    line(a.state, a.video, 3, 50, 200, 9, 2);
    line(b.state, b.video, 200, 9, 3, 50, 2);
    EXPECT_EQ(a.video.pixels, b.video.pixels);
}

// Clipping starts the path part way along it; the pixels inside must be exactly those of the
// whole line. Many lines through a small clip rectangle meet every phase of the error term.
TEST(Line, ClippedLineKeepsTheWholeLinesPixels) {
    // A fixed seed gives the same lines on each run, so a failure can be repeated. The arithmetic
    // is unsigned because its overflow wraps by definition.
    unsigned seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    };
    for (int n = 0; n < 400; ++n) {
        // Long lines from far off the screen, and short ones around the clip rectangle.
        int spread = n % 2 == 0 ? 900 : 70, offset = n % 2 == 0 ? -300 : 85;
        // Even n gives x in -300..599 and y in -350..549; odd n gives x in 85..154 and y in
        // 35..104.
        int x1 = next(spread) + offset, y1 = next(spread) + offset - 50;
        int x2 = next(spread) + offset, y2 = next(spread) + offset - 50;
        // For n = 0, 1, 4 and 5 the line becomes horizontal, for 2, 3, 6 and 7 vertical, so each
        // fast path meets both long and short lines.
        if (n < 8) (n % 4 < 2 ? y2 : x2) = n % 4 < 2 ? y1 : x1;  // the fast paths too
        Screen whole(13), clipped(13);
        line(whole.state, whole.video, x1, y1, x2, y2, 4);
        setClipRectangle(clipped.state, 140, 120, 101, 53);  // corners in either order
        setClipping(clipped.state, true);
        line(clipped.state, clipped.video, x1, y1, x2, y2, 4);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                // The same rectangle with its corners sorted, written out here so that the check
                // does not depend on setClipRectangle's own sorting.
                bool inside = x >= 101 && x <= 140 && y >= 53 && y <= 120;
                ASSERT_EQ(clipped.at(x, y), inside ? whole.at(x, y) : 0)
                    << "line " << x1 << "," << y1 << " " << x2 << "," << y2 << " pixel " << x << ","
                    << y;
            }
    }
}

TEST(Line, FarOffTheScreenIsClippedToThePixelArray) {
    Screen s(6);
    line(s.state, s.video, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1);
    line(s.state, s.video, INT_MAX, 0, INT_MIN, 0, 1);
    line(s.state, s.video, -5, INT_MAX, -5, INT_MIN, 1);
    // The ends are 4294967295 steps apart, so the path has one point more than that, which needs a
    // 64-bit long. Only the 640 steps on the canvas are walked.
    EXPECT_EQ(dottedLine(s.state, s.video, INT_MIN, 0, INT_MAX, 0, 1), 4294967296L);
    // Column 640 is one past the row's end; without the bounds check its index would be that of
    // (0, 1).
    pixel(s.state, s.video, 640, 0, 1);
    pixel(s.state, s.video, -1, 10, 1);
    EXPECT_EQ(s.at(0, 0), 1);  // the diagonal passes through the screen's corner
    EXPECT_EQ(s.at(639, 0), 1);
}

TEST(DottedLine, OfEightStepsDrawsSevenPointsLeavingOutEveryFourth) {
    Screen s;
    // Counting starts at x = 10 although 18 is given first, so counts 4 and 8 fall on x = 13 and
    // 17.
    EXPECT_EQ(dottedLine(s.state, s.video, 18, 5, 10, 5, 7), 9);  // drawn from the left end
    std::vector<int> row;
    for (int x = 10; x <= 18; ++x)
        row.push_back(s.at(x, 5));
    EXPECT_EQ(row, (std::vector<int>{7, 7, 7, 0, 7, 7, 7, 0, 7}));
    EXPECT_EQ(s.lit(), 7);
}

TEST(DottedLine, FollowsTheSolidLinesPath) {
    Screen solid, dotted;
    line(solid.state, solid.video, 7, 90, 150, 20, 1);
    EXPECT_EQ(dottedLine(dotted.state, dotted.video, 7, 90, 150, 20, 1), 144);
    int missing = 0;
    for (std::size_t i = 0; i < solid.video.pixels.size(); ++i) {
        // Both lines use colour 1, so a dotted pixel above the solid one would be a point off the
        // solid path.
        ASSERT_LE(dotted.video.pixels[i], solid.video.pixels[i]);
        missing += solid.video.pixels[i] != dotted.video.pixels[i];
    }
    // The path has 143 steps and 144 points; 36 of the counts are multiples of 4.
    EXPECT_EQ(missing, 144 / 4);
}

TEST(Pixel, TakesTheModesColourBits) {
    Screen hercules(20), cga(4);
    // Colour 14 is even, so keeping its lowest bit alone would give 0 rather than the 1 expected
    // here.
    pixel(hercules.state, hercules.video, 719, 347, 14);
    EXPECT_EQ(hercules.at(719, 347), 1);
    pixel(cga.state, cga.video, 0, 0, 6);
    EXPECT_EQ(cga.at(0, 0), 2);
}

TEST(Drawing, DoesNothingWithoutAGraphicsMode) {
    // setMode is not called, so canvasFor returns an empty canvas and nothing indexes the empty
    // pixel array.
    GraphicsState state;
    platform::VideoMemory video;
    pixel(state, video, 0, 0, 1);
    line(state, video, 0, 0, 10, 10, 1);
    // The count comes from the end points before the canvas is looked at, so it is 11 even with
    // nothing to draw on.
    EXPECT_EQ(dottedLine(state, video, 0, 0, 10, 0, 1), 11);
    EXPECT_EQ(fillRectangle(state, video, 0, 0, 10, 10, 1), 0);
    EXPECT_TRUE(video.pixels.empty());
}

TEST(FillRectangle, FillsBothCornersInclusive) {
    Screen s;
    EXPECT_EQ(fillRectangle(s.state, s.video, 12, 8, 10, 5, 3), 0);  // corners in either order
    EXPECT_EQ(s.lit(), 3 * 4);
    EXPECT_EQ(s.at(10, 5), 3);
    EXPECT_EQ(s.at(12, 8), 3);
    fillRectangle(s.state, s.video, -100, -100, 10000, 10000, 2);
    EXPECT_EQ(s.lit(), 640 * 350);
}

TEST(FillRectangle, DrawsEveryNthRowCountedFromTheTop) {
    Screen s;
    setFillSpacing(s.state, 3);
    // Row 2 comes from rounding the 4 rows above the screen up to 6, a multiple of 3, and adding
    // that to -4. Counting from the screen's edge instead would give rows 0, 3, 6 and 9.
    fillRectangle(s.state, s.video, 0, -4, 0, 9, 1);  // rows −4, −1, 2, 5, 8
    std::vector<int> column;
    for (int y = 0; y <= 10; ++y)
        column.push_back(s.at(0, y));
    EXPECT_EQ(column, (std::vector<int>{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}));
    setFillSpacing(s.state, 0);
    EXPECT_EQ(s.state.fillSpacing, 1);
}

TEST(Bar, RisesFromItsBottom) {
    Screen s;
    EXPECT_EQ(bar(s.state, s.video, 20, 100, 4, 10, 9), 0);
    // Width and height are distances between inclusive edges: columns 20..24 and rows 90..100 make
    // 5 by 11 pixels.
    EXPECT_EQ(s.lit(), 5 * 11);
    EXPECT_EQ(s.at(20, 90), 9);
    EXPECT_EQ(s.at(24, 100), 9);
    EXPECT_EQ(s.at(20, 89), 0);
}

TEST(Clipping, KeepsFillsAndPixelsInsideTheRectangleWhileOn) {
    Screen s;
    setClipRectangle(s.state, 10, 10, 19, 14);
    setClipping(s.state, true);
    fillRectangle(s.state, s.video, 0, 0, 100, 100, 1);
    pixel(s.state, s.video, 5, 5, 1);
    EXPECT_EQ(s.lit(), 10 * 5);
    EXPECT_EQ(s.at(10, 10), 1);
    EXPECT_EQ(s.at(19, 14), 1);
    // Switching off leaves the rectangle stored but ignored, so the pixel refused above is now
    // drawn.
    setClipping(s.state, false);
    pixel(s.state, s.video, 5, 5, 1);
    EXPECT_EQ(s.at(5, 5), 1);
}

TEST(WorldCoordinates, MapEveryOperationsCoordinates) {
    Screen s;
    // A world of 0..1000 across and 0..100 upwards onto the screen.
    setWorldCoordinates(s.state, 0, 100, 1000, 0, 0, 0, 639, 349);
    setWorldMapping(s.state, true);
    // World top 100 is larger than world bottom 0, so y runs upwards: world y 0 lands on row 349
    // and 100 on row 0.
    pixel(s.state, s.video, 1000, 0, 2);
    EXPECT_EQ(s.at(639, 349), 2);
    line(s.state, s.video, 0, 100, 500, 100, 3);
    EXPECT_EQ(s.at(0, 0), 3);
    // World x 500 maps to 319.5, which rounds away from zero to 320, the last pixel of the line.
    EXPECT_EQ(s.at(320, 0), 3);
    EXPECT_EQ(s.at(321, 0), 0);
    setWorldMapping(s.state, false);
    pixel(s.state, s.video, 5, 6, 4);
    EXPECT_EQ(s.at(5, 6), 4);
}

}  // namespace
}  // namespace gfx
