#include "graphics/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/modes.h"
#include "platform/testing/table_cases.h"

namespace gfx {
namespace {

using platform::testing::forEachCase;

// A screen with a made-up 8 × 4 font in slot 2: 'A' lights the cell's top-left pixel, 'B'
// its bottom-right one, so where each character went can be read off the screen.
struct Screen {
    GraphicsState state;
    platform::VideoMemory video;
    Screen() {
        setMode(state, video, 16, 0, 0);
        Font font{"TEST", {}};
        font.glyphs.height = 4;
        font.glyphs.rows['A'][0] = 0x80;
        font.glyphs.rows['B'][3] = 0x01;
        state.fonts[2] = font;
    }
    int at(int x, int y) const {
        return video.pixels[static_cast<std::size_t>(y * video.width + x)];
    }
    std::vector<std::pair<int, int>> lit() const {
        std::vector<std::pair<int, int>> points;
        for (int y = 0; y < video.height; ++y)
            for (int x = 0; x < video.width; ++x)
                if (at(x, y) != 0) points.emplace_back(x, y);
        return points;
    }
};

TEST(Text, StandsOnItsBottomRowAndEndsAfterTheLastCharacter) {
    Screen s;
    ASSERT_EQ(text(s.state, s.video, 2, "AB", 12, 100, 50), 0);
    // Cell rows 47..50: 'A' at (100, 47), 'B' in the next cell at (115, 50).
    EXPECT_EQ(s.lit(), (std::vector<std::pair<int, int>>{{100, 47}, {115, 50}}));
    EXPECT_EQ(s.at(100, 47), 12);
    EXPECT_EQ(s.state.x, 116);
    EXPECT_EQ(s.state.y, 50);
    ASSERT_EQ(s.video.textTrace.size(), 1u);
    EXPECT_EQ(s.video.textTrace[0].x, 100);
    EXPECT_EQ(s.video.textTrace[0].y, 50);
    EXPECT_EQ(s.video.textTrace[0].colour, 12);
    EXPECT_EQ(s.video.textTrace[0].text, "AB");
}

// "AB" from (200, 100): where 'A' and 'B' land and where the position ends, per direction.
TEST(TextInDirection, MovesByTheCellAndReversesTheOddCodes) {
    const struct {
        int direction;
        int ax, ay, bx, by;  // the cells' top-left corners
        int endX, endY;
    } cases[] = {
        {kRight, 200, 97, 208, 97, 216, 100},      {kLeft, 192, 97, 200, 97, 184, 100},
        {kDown, 200, 97, 200, 101, 200, 108},      {kUp, 200, 93, 200, 97, 200, 92},
        {kUpRight, 200, 97, 208, 93, 216, 92},     {kDownLeft, 192, 101, 200, 97, 184, 108},
        {kDownRight, 200, 97, 208, 101, 216, 108}, {kUpLeft, 192, 93, 200, 97, 184, 92},
    };
    forEachCase(cases, [](const auto& c) {
        SCOPED_TRACE(c.direction);
        Screen s;
        s.state.x = 200;
        s.state.y = 100;
        ASSERT_EQ(textInDirection(s.state, s.video, 2, "AB", c.direction, 1), 0);
        EXPECT_EQ(s.at(c.ax, c.ay), 1) << "A";
        EXPECT_EQ(s.at(c.bx + 7, c.by + 3), 1) << "B";
        EXPECT_EQ(s.lit().size(), 2u);
        EXPECT_EQ(s.state.x, c.endX);
        EXPECT_EQ(s.state.y, c.endY);
        ASSERT_EQ(s.video.textTrace.size(), 1u);
        EXPECT_EQ(s.video.textTrace[0].x, 200);
        EXPECT_EQ(s.video.textTrace[0].y, 100);
    });
}

TEST(Text, EmptyOrBadSlotDrawsNothing) {
    Screen s;
    EXPECT_EQ(text(s.state, s.video, 0, "AB", 1, 10, 10), -1);
    EXPECT_EQ(text(s.state, s.video, 8, "AB", 1, 10, 10), -1);
    EXPECT_EQ(textInDirection(s.state, s.video, 2, "AB", 8, 1), -1);
    EXPECT_TRUE(s.lit().empty());
    EXPECT_TRUE(s.video.textTrace.empty());
}

TEST(Text, OffTheScreenIsClipped) {
    Screen s;
    text(s.state, s.video, 2, std::string(200, 'B'), 1, -800, 2);
    text(s.state, s.video, 2, "AAAA", 1, 632, 349 + 3);
    text(s.state, s.video, 2, "B", 1, 2147483640, 2147483647);
    // 'B' at x −800 + 8k + 7 is on the screen for k 100..179; 'A' at (632, 349) only.
    EXPECT_EQ(s.lit().size(), 80u + 1u);
    EXPECT_EQ(s.state.x, 2147483647);  // the position stops at the end of its range
    EXPECT_EQ(s.video.textTrace.size(), 3u);
}

}  // namespace
}  // namespace gfx
