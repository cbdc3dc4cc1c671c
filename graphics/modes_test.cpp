/*
 * Checks what setting a screen mode does to a plain VideoMemory: its extent, pixels, palette, text
 * trace and reported mode, with no console backend involved. The mode tests start from a fresh
 * GraphicsState and VideoMemory, call setMode where a mode is needed and read the result straight
 * from the video memory. Some leave stale data or set an earlier mode first, so that a reset which
 * is forgotten shows up. The conversion of colours to pixel values and the choice of driver are
 * tested without any video memory.
 */
#include "graphics/modes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/testing/table_cases.h"

namespace gfx {
namespace {

using platform::kPcColours;
using platform::Rgb;
using platform::testing::forEachCase;

// Compares the three channels one by one, so a palette entry can be held against a PC colour or a
// literal triple.
bool same(const Rgb& a, const Rgb& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

struct Extent {
    int mode, width, height;
};

// Every mode of the table, with the size its screen has.
const Extent kExtents[] = {
    {4, 320, 200},  {5, 320, 200},  {13, 320, 200}, {19, 320, 200}, {30, 320, 200},
    {6, 640, 200},  {14, 640, 200}, {31, 640, 200}, {65, 640, 200}, {15, 640, 350},
    {16, 640, 350}, {17, 640, 480}, {18, 640, 480}, {25, 640, 480}, {40, 640, 480},
    {80, 640, 480}, {20, 720, 348}, {32, 640, 400}, {64, 640, 400}, {66, 640, 400},
};

TEST(SetMode, GivesEveryModeItsExtentAndClearScreenFillsAllOfIt) {
    forEachCase(kExtents, &Extent::mode, [](const Extent& e) {
        GraphicsState state;
        platform::VideoMemory video;
        // Five pixels of value 9 would survive at the front of the buffer if setMode only resized
        // it, and the check for zeros below would find them.
        video.pixels.assign(5, 9);  // leftovers of an earlier screen
        video.textTrace.push_back({1, 2, 3, "old"});
        // A fatal failure returns from this lambda call only, so the checks below can rely on the
        // mode being set.
        ASSERT_EQ(setMode(state, video, e.mode, 0, 0), 0);
        EXPECT_TRUE(video.graphics);
        EXPECT_EQ(video.mode, e.mode);
        EXPECT_EQ(currentMode(state, video), e.mode);
        ASSERT_EQ(video.width, e.width);
        ASSERT_EQ(video.height, e.height);
        // One byte per pixel: mode 13 needs 320 × 200 = 64000 of them. The size is asserted before
        // the contents because all_of also holds for an empty buffer.
        ASSERT_EQ(video.pixels.size(), static_cast<std::size_t>(e.width * e.height));
        EXPECT_TRUE(std::all_of(video.pixels.begin(), video.pixels.end(),
                                [](std::uint8_t p) { return p == 0; }));
        EXPECT_TRUE(video.textTrace.empty());

        // The trace is empty by now, so it gets a new entry to show that clearScreen drops it by
        // itself.
        video.textTrace.push_back({1, 2, 3, "drawn"});
        // The pixels are already 0, so only a nonzero colour proves the fill. Colour 1 is expected
        // to stay pixel value 1 even in the two-colour modes.
        ASSERT_EQ(clearScreen(state, video, 1), 0);
        EXPECT_TRUE(std::all_of(video.pixels.begin(), video.pixels.end(),
                                [](std::uint8_t p) { return p == 1; }));
        EXPECT_TRUE(video.textTrace.empty());
    });
}

TEST(SetMode, TextModesLeaveGraphics) {
    const struct { int mode, columns; } cases[] = {{0, 40}, {1, 40}, {2, 80}, {3, 80}, {7, 80}};
    forEachCase(cases, [](const auto& c) {
        SCOPED_TRACE(c.mode);
        GraphicsState state;
        platform::VideoMemory video;
        // Starting from a graphics mode gives the switch something to undo: the graphics flag, the
        // pixels and the extent.
        ASSERT_EQ(setMode(state, video, 20, 0, 0), 0);
        // A character stored while graphics are on must not reappear in text mode; the cell has to
        // come back as a blank.
        video.cell(3, 4).ch = 'X';
        ASSERT_EQ(setMode(state, video, c.mode, 0, 0), 0);
        EXPECT_FALSE(video.graphics);
        EXPECT_EQ(video.mode, c.mode);
        EXPECT_EQ(video.columns, c.columns);
        EXPECT_TRUE(video.pixels.empty());
        EXPECT_EQ(video.cell(3, 4).ch, ' ');
        EXPECT_EQ(currentMode(state, video), c.mode);
        EXPECT_EQ(clearScreen(state, video, 0), -1);  // no graphics extent to fill
    });
}

TEST(SetMode, RefusesModesItDoesNotKnowAndChangesNothing) {
    // Numbers in the gaps of the table (8, 9, 12), just past a run of known modes (21 after 20, 67
    // after 66), and the outliers −1 and 255.
    for (int mode : {8, 9, 12, 21, 67, -1, 255}) {
        GraphicsState state;
        platform::VideoMemory video;
        // A valid mode comes first, so that a refused call has a state it could damage: mode 16
        // and its width of 640 must both outlast the −1.
        ASSERT_EQ(setMode(state, video, 16, 0, 0), 0);
        EXPECT_EQ(setMode(state, video, mode, 0, 0), -1) << mode;
        EXPECT_EQ(currentMode(state, video), 16);
        EXPECT_EQ(video.width, 640);
    }
}

TEST(CurrentMode, IsTheBiosModeUntilAModeIsSet) {
    GraphicsState state;
    platform::VideoMemory video;
    // The mode is written directly into the video memory, as if it had been there before the
    // program, so currentMode has to take it from there and not from the state.
    video.mode = 7;
    EXPECT_EQ(currentMode(state, video), 7);
    EXPECT_EQ(clearScreen(state, video, 0), -1);
}

TEST(SetMode, BackgroundIsPaletteRegisterZeroOnEgaAndVgaModes) {
    for (int mode : {13, 14, 16, 18}) {
        GraphicsState state;
        platform::VideoMemory video;
        // The last argument is the background, here colour 1. Entry 0 must show it while entries 1
        // to 15 keep their own colours, which is why the loop below starts at 1.
        setMode(state, video, mode, 0, 1);
        EXPECT_TRUE(same(video.palette[0], kPcColours[1])) << mode;
        for (std::size_t i = 1; i < 16; ++i)
            EXPECT_TRUE(same(video.palette[i], kPcColours[i])) << i;
    }
    // Outside modes 13 to 19 (and the CGA modes) the background stays black.
    GraphicsState state;
    platform::VideoMemory video;
    setMode(state, video, 32, 0, 1);
    EXPECT_TRUE(same(video.palette[0], kPcColours[0]));
}

TEST(SetMode, ModeSixShowsItsForegroundColourAndSevenForZero) {
    GraphicsState state;
    platform::VideoMemory video;
    // In mode 6 the fourth argument is the foreground, which pixel value 1 shows: 14 gives PC
    // colour 14.
    setMode(state, video, 6, 14, 0);
    EXPECT_TRUE(same(video.palette[0], kPcColours[0]));
    EXPECT_TRUE(same(video.palette[1], kPcColours[14]));
    // The same state and video memory are used again, so the 14 of the first call must be replaced
    // by 7 and not kept.
    setMode(state, video, 6, 0, 0);
    EXPECT_TRUE(same(video.palette[1], kPcColours[7]));
}

TEST(SetMode, CgaFourColourModesTakeOneOfFourPalettes) {
    // Rows are the palette number and columns the pixel values 1 to 3. The numbers are written out
    // here, so an error in kCgaPalettes cannot confirm itself.
    const int expected[4][3] = {{2, 4, 6}, {3, 5, 7}, {10, 12, 14}, {11, 13, 15}};
    for (int mode : {4, 5}) {
        for (int p = 0; p < 4; ++p) {
            GraphicsState state;
            platform::VideoMemory video;
            // Background 9 is not among the three colours of any of the palettes, so entry 0 can
            // only match if the background is taken as a PC colour number.
            setMode(state, video, mode, p, 9);
            EXPECT_TRUE(same(video.palette[0], kPcColours[9]));
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_TRUE(same(video.palette[i + 1],
                                 kPcColours[static_cast<std::size_t>(expected[p][i])]))
                    << mode << " palette " << p << " colour " << i + 1;
        }
    }
}

TEST(PixelValue, TwoColourModesLightEveryColourButZero) {
    EXPECT_EQ(pixelValue(ColourKind::kMono2, 0), 0);
    EXPECT_EQ(pixelValue(ColourKind::kMono2, 14), 1);
    EXPECT_EQ(pixelValue(ColourKind::kCga2, 2), 1);
    EXPECT_EQ(pixelValue(ColourKind::kCga4, 7), 3);
    // 0x1C is 28, binary 11100; its low four bits give 12.
    EXPECT_EQ(pixelValue(ColourKind::kPc16, 0x1C), 12);
    EXPECT_EQ(pixelValue(ColourKind::kVga256, 200), 200);
}

TEST(SetMode, MonochromeAndVgaPalettes) {
    GraphicsState state;
    platform::VideoMemory video;
    for (int mode : {17, 20}) {
        setMode(state, video, mode, 0, 0);
        EXPECT_TRUE(same(video.palette[0], {0, 0, 0}));
        EXPECT_TRUE(same(video.palette[1], {255, 255, 255}));
    }
    setMode(state, video, 15, 0, 0);
    EXPECT_TRUE(same(video.palette[0], {0, 0, 0}));
    EXPECT_FALSE(same(video.palette[7], {0, 0, 0}));
    // Entry 7 stands for the colours without the intensity bit and entry 15 for those with it, so
    // the two must differ.
    EXPECT_FALSE(same(video.palette[7], video.palette[15]));  // normal and intense video
    setMode(state, video, 19, 0, 0);
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_TRUE(same(video.palette[i], kPcColours[i])) << i;
    // Each entry is compared with the one before it, which also covers the seams between the
    // ranges: 31 is white beside black at 32, and 247 is white beside grey at 248.
    for (std::size_t i = 17; i < 256; ++i)
        EXPECT_FALSE(same(video.palette[i], video.palette[i - 1])) << i;
}

TEST(Drivers, SelectTheFamilyAndTheHerculesConfiguration) {
    GraphicsState state;
    selectCgaDriver(state);
    EXPECT_EQ(state.driver, Driver::kCga);
    selectEgaVgaDriver(state);
    EXPECT_EQ(state.driver, Driver::kEgaVga);
    // Expected configuration by level: levels 0 and 1 keep their number, but level 2 becomes 3.
    const int port[] = {0, 1, 3};
    for (int level = 0; level < 3; ++level) {
        selectHerculesDriver(state, level);
        EXPECT_EQ(state.driver, Driver::kHercules);
        EXPECT_EQ(state.herculesConfiguration, port[level]);
    }
}

}  // namespace
}  // namespace gfx
