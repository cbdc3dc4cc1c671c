#include "platform/screen_frame.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/testing/table_cases.h"

namespace platform {
namespace {

// Glyph 'A': top row full, second row only its leftmost pixel, the rest empty.
BitmapFont testFont() {
    BitmapFont font;
    font.height = kCellHeight;
    font.rows['A'][0] = 0xFF;
    font.rows['A'][1] = 0x80;
    return font;
}

std::uint32_t colour(int index) {
    return packRgb(kPcColours[static_cast<std::size_t>(index)]);
}

// The colour of pixel (x, y) of text cell (row, col), for 8-pixel-wide cells.
std::uint32_t cellPixel(const RgbFrame& frame, int row, int col, int x, int y) {
    return frame.at(col * kCellWidth + x, row * kCellHeight + y);
}

VideoMemory textScreen() {
    VideoMemory video;
    video.cursorHidden = true;
    return video;
}

TEST(ScreenFrame, TextCellsInTheirAttributeColours) {
    VideoMemory video = textScreen();
    video.cell(2, 3) = {'A', 0x1E};    // yellow on blue
    video.cell(24, 79) = {'A', 0xF4};  // red on white background bits 4..6, blinking
    RgbFrame frame;
    EXPECT_TRUE(renderScreen(video, testFont(), true, frame));
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 400);
    EXPECT_EQ(cellPixel(frame, 2, 3, 0, 0), colour(14));
    EXPECT_EQ(cellPixel(frame, 2, 3, 7, 0), colour(14));
    EXPECT_EQ(cellPixel(frame, 2, 3, 0, 1), colour(14));
    EXPECT_EQ(cellPixel(frame, 2, 3, 1, 1), colour(1));
    EXPECT_EQ(cellPixel(frame, 2, 3, 7, 15), colour(1));
    EXPECT_EQ(cellPixel(frame, 2, 4, 0, 0), colour(0));  // the default blank, 0x07
    // Bit 7 blinks: the foreground shows in one half of the period only; bit 7 is no
    // background intensity.
    EXPECT_EQ(cellPixel(frame, 24, 79, 0, 0), colour(4));
    EXPECT_EQ(cellPixel(frame, 24, 79, 1, 1), colour(7));
    renderScreen(video, testFont(), false, frame);
    EXPECT_EQ(cellPixel(frame, 24, 79, 0, 0), colour(7));
    EXPECT_EQ(cellPixel(frame, 2, 3, 0, 0), colour(14));

    video.cell(24, 79).attr = 0x74;
    EXPECT_FALSE(renderScreen(video, testFont(), false, frame));
}

TEST(ScreenFrame, FortyColumnModesDrawDoubleWidthCells) {
    VideoMemory video = textScreen();
    video.mode = 1;
    video.columns = 40;
    video.cell(0, 1) = {'A', 0x0F};
    video.cell(0, 40) = {'A', 0x0F};  // beyond the 40 columns: not shown
    RgbFrame frame;
    renderScreen(video, testFont(), true, frame);
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.at(15, 1), colour(0));
    EXPECT_EQ(frame.at(16, 1), colour(15));
    EXPECT_EQ(frame.at(17, 1), colour(15));
    EXPECT_EQ(frame.at(18, 1), colour(0));
    EXPECT_EQ(frame.at(31, 0), colour(15));
    EXPECT_EQ(frame.at(32, 0), colour(0));
}

TEST(ScreenFrame, CursorShapesMapOntoSixteenLineCells) {
    struct Case {
        int start, end, shapeHeight;
        std::optional<ScanLines> lines;
    } cases[] = {
        {6, 7, 8, {{12, 15}}},                              // the colour underline
        {0, 7, 8, {{0, 15}}},                               // a block
        {0, 13, 8, {{0, 15}}},                              // lines below the cell are cut off
        {12, 13, 14, {{13, 15}}},                           // the monochrome underline
        {0, 13, 14, {{0, 15}}},   {7, 6, 8, std::nullopt},  // start after end: no cursor
        {8, 9, 8, std::nullopt},                            // below the cell
    };
    testing::forEachCase(cases, [](const Case& c) {
        EXPECT_EQ(cursorScanLines(c.start, c.end, c.shapeHeight), c.lines)
            << c.start << ".." << c.end << " of " << c.shapeHeight;
    });
}

TEST(ScreenFrame, CursorDrawnInTheCellsForegroundUnlessHidden) {
    VideoMemory video = textScreen();
    video.cursorHidden = false;
    video.cursorRow = 5;
    video.cursorCol = 10;
    video.cell(5, 10) = {' ', 0x9C};  // blinking light red on blue
    RgbFrame frame;
    renderScreen(video, testFont(), false, frame);
    EXPECT_EQ(cellPixel(frame, 5, 10, 0, 11), colour(1));
    EXPECT_EQ(cellPixel(frame, 5, 10, 0, 12), colour(12));
    EXPECT_EQ(cellPixel(frame, 5, 10, 7, 15), colour(12));
    EXPECT_EQ(cellPixel(frame, 5, 11, 0, 15), colour(0));

    video.cursorHidden = true;
    renderScreen(video, testFont(), false, frame);
    EXPECT_EQ(cellPixel(frame, 5, 10, 0, 15), colour(1));
}

TEST(ScreenFrame, MonochromeTextModeShowsItsFiveLooks) {
    VideoMemory video = textScreen();
    video.mode = 7;
    video.colourAdapter = false;
    video.cell(0, 0) = {'A', 0x70};  // reverse
    video.cell(0, 1) = {'A', 0x01};  // underlined
    video.cell(0, 2) = {'A', 0x0F};  // bright
    video.cell(0, 3) = {'A', 0x00};  // invisible
    video.cell(0, 4) = {'A', 0x1E};  // any other colour is normal text, here bright
    RgbFrame frame;
    renderScreen(video, testFont(), true, frame);
    EXPECT_EQ(cellPixel(frame, 0, 0, 0, 0), colour(0));
    EXPECT_EQ(cellPixel(frame, 0, 0, 1, 1), colour(7));
    EXPECT_EQ(cellPixel(frame, 0, 1, 0, 0), colour(7));
    EXPECT_EQ(cellPixel(frame, 0, 1, 5, 14), colour(7));
    EXPECT_EQ(cellPixel(frame, 0, 1, 5, 13), colour(0));
    EXPECT_EQ(cellPixel(frame, 0, 2, 0, 0), colour(15));
    EXPECT_EQ(cellPixel(frame, 0, 3, 0, 0), colour(0));
    EXPECT_EQ(cellPixel(frame, 0, 4, 0, 0), colour(15));
    EXPECT_EQ(cellPixel(frame, 0, 4, 1, 1), colour(0));
}

TEST(ScreenFrame, GraphicsModesAtTheirOwnResolutionInPaletteColours) {
    VideoMemory video;
    video.mode = 16;
    video.graphics = true;
    video.width = 640;
    video.height = 350;
    video.pixels.assign(640 * 350, 0);
    video.palette[0] = {1, 2, 3};
    video.palette[9] = {0x55, 0x55, 0xFF};
    video.pixels[349 * 640 + 639] = 9;
    RgbFrame frame;
    EXPECT_FALSE(renderScreen(video, testFont(), true, frame));
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 350);
    EXPECT_EQ(frame.at(639, 349), 0x5555FFu);
    EXPECT_EQ(frame.at(0, 0), 0x010203u);

    // A pixel array not yet filled for the mode shows the background.
    video.width = 720;
    video.height = 348;
    renderScreen(video, testFont(), true, frame);
    ASSERT_EQ(frame.width, 720);
    EXPECT_EQ(frame.at(719, 347), 0x010203u);
}

TEST(ScreenFrame, ScaledToTheGlassEveryRowAndColumnShows) {
    IndexedFrame frame;
    frame.width = 640;
    frame.height = 350;
    frame.colours = 2;
    frame.pixels.assign(640 * 350, 0);
    for (int y = 0; y < 350; y += 2)
        frame.pixels[static_cast<std::size_t>(y * 640 + y % 640)] = 1;
    const IndexedFrame scaled = scaledFrame(frame, 1280, 960);
    ASSERT_EQ(scaled.width, 1280);
    ASSERT_EQ(scaled.height, 960);
    EXPECT_EQ(scaled.colours, 2);
    // Each source row lands on the rows y * 350 / 960 names, and no row is left out.
    std::vector<int> shown(350, 0);
    for (int y = 0; y < 960; ++y) {
        const int from = y * 350 / 960;
        ++shown[static_cast<std::size_t>(from)];
        EXPECT_EQ(scaled.at(from % 640 * 2, y), from % 2 == 0 ? 1 : 0) << y;
        EXPECT_EQ(scaled.at(from % 640 * 2 + 1, y), from % 2 == 0 ? 1 : 0) << y;
    }
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 0), 0);
}

}  // namespace
}  // namespace platform
