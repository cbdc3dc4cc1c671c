/*
 * Checks saving, restoring and size counting on screens built by setMode. The tests put known
 * pixels on a screen, save a rectangle, change or clear the screen, restore the image and compare
 * pixels read straight from video memory. The failure cases look at the returned codes, and the
 * clipping test hangs an image over two opposite corners of the screen.
 */
#include "graphics/images.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/modes.h"
#include "platform/testing/table_cases.h"

namespace gfx {
namespace {

using platform::testing::forEachCase;

// A screen of the mode covered in a pattern that uses every colour bit the mode keeps.
struct Screen {
    GraphicsState state;
    platform::VideoMemory video;
    explicit Screen(int mode) {
        setMode(state, video, mode, 0, 0);
        // The pattern repeats after 251 pixels, not after a row, so neighbouring rows differ. On
        // two-colour modes a pixel is 0 only where i is a multiple of 251.
        for (std::size_t i = 0; i < video.pixels.size(); ++i)
            video.pixels[i] = static_cast<std::uint8_t>(
                pixelValue(findMode(mode)->colours, static_cast<int>(i * 7 % 251)));
    }
    // Reads row by row from the top without a range check, so the rectangle must lie on the
    // screen.
    std::vector<std::uint8_t> rect(int left, int top, int w, int h) const {
        std::vector<std::uint8_t> out;
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x)
                out.push_back(video.pixels[static_cast<std::size_t>(y * video.width + x)]);
        return out;
    }
};

TEST(Images, SaveThenRestoreGivesBackTheSamePixelsInEveryModeFamily) {
    // These modes cover the six colour kinds, and with them the depths of 1, 2, 4 and 8 bits.
    forEachCase({4, 6, 13, 15, 16, 17, 19, 20}, [](int mode) {
        SCOPED_TRACE(mode);
        Screen s(mode);
        const int left = 13, top = 7, w = 37, h = 21;  // odd sizes: rows end mid-byte
        std::vector<std::uint8_t> before = s.rect(left, top, w, h);
        long size = imageSize(mode, left, top, left + w - 1, top + h - 1);
        ASSERT_GT(size, 0);
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size));
        ASSERT_EQ(saveImage(s.state, s.video, left, top, left + w - 1, top + h - 1, buffer), size);

        // Blanking the screen makes sure the pixels compared next come from the buffer.
        clearScreen(s.state, s.video, 0);
        ASSERT_EQ(restoreImage(s.state, s.video, left, top, buffer, kCopy), 0);
        EXPECT_EQ(s.rect(left, top, w, h), before);
        // The second place ends at column 186 and row 120, which still fits the smallest screen
        // here, 320 × 200.
        ASSERT_EQ(restoreImage(s.state, s.video, 150, 100, buffer, kCopy), 0);
        EXPECT_EQ(s.rect(150, 100, w, h), before);
        // The column just right of the first copy must still be blank: a restore may not write
        // past the width.
        EXPECT_EQ(s.rect(left + w, top, 1, h), std::vector<std::uint8_t>(h, 0));
    });
}

TEST(ImageSize, PacksRowsAtTheModesBitsPerPixel) {
    // A 10 × 3 rectangle: a 4-byte header and three rows.
    EXPECT_EQ(imageSize(6, 0, 0, 9, 2), 4 + 3 * 2);
    // The corners are given in reverse order and must yield the same size.
    EXPECT_EQ(imageSize(20, 9, 2, 0, 0), 4 + 3 * 2);
    EXPECT_EQ(imageSize(4, 0, 0, 9, 2), 4 + 3 * 3);
    EXPECT_EQ(imageSize(16, 0, 0, 9, 2), 4 + 3 * 5);
    EXPECT_EQ(imageSize(19, 0, 0, 9, 2), 4 + 3 * 10);
    // Mode 3 is a text mode and has no row in the mode table.
    EXPECT_EQ(imageSize(3, 0, 0, 9, 2), -1);
    EXPECT_EQ(imageSize(16, 0, 0, 70000, 2), -1);
}

TEST(Images, CombineCodes) {
    const struct {
        int combine, expected;
    } cases[] = {{kCopy, 0b0110}, {kXor, 0b1111}, {kOr, 0b1111}, {kAnd, 0b0000}};
    forEachCase(cases, [](const auto& c) {
        Screen s(16);
        s.video.pixels[0] = 0b0110;
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(imageSize(16, 0, 0, 0, 0)));
        ASSERT_GT(saveImage(s.state, s.video, 0, 0, 0, 0, buffer), 0);
        // The saved 0110 meets 1001 here: copying gives 0110, XOR and OR give 1111, AND gives
        // 0000.
        s.video.pixels[1] = 0b1001;
        EXPECT_EQ(restoreImage(s.state, s.video, 1, 0, buffer, c.combine), 0);
        EXPECT_EQ(s.video.pixels[1], c.expected) << c.combine;
    });
}

TEST(Images, Failures) {
    Screen s(16);
    // A 10 × 10 image at 4 bits needs 4 + 10 * 5 = 54 bytes; this buffer has 53.
    std::vector<std::uint8_t> small(static_cast<std::size_t>(imageSize(16, 0, 0, 9, 9) - 1));
    EXPECT_EQ(saveImage(s.state, s.video, 0, 0, 9, 9, small), -1);
    std::vector<std::uint8_t> image(static_cast<std::size_t>(imageSize(16, 0, 0, 9, 9)));
    ASSERT_GT(saveImage(s.state, s.video, 0, 0, 9, 9, image), 0);
    EXPECT_EQ(restoreImage(s.state, s.video, 0, 0, image, 0), -2);
    EXPECT_EQ(restoreImage(s.state, s.video, 0, 0, image, 5), -2);
    EXPECT_EQ(restoreImage(s.state, s.video, 0, 0, std::span(image).first(image.size() - 1), 1),
              -1);
    EXPECT_EQ(restoreImage(s.state, s.video, 0, 0, std::span(image).first(3), 1), -1);
    // No mode is set here, so currentMode falls back to the video memory's own mode, which the
    // table lacks.
    GraphicsState textState;
    platform::VideoMemory text;
    EXPECT_EQ(saveImage(textState, text, 0, 0, 9, 9, image), -1);
    EXPECT_EQ(restoreImage(textState, text, 0, 0, image, 1), -1);
}

TEST(Images, PartsOffTheScreenAreSavedAsZeroAndLeftOutOnRestore) {
    Screen s(20);
    std::vector<std::uint8_t> image(static_cast<std::size_t>(imageSize(20, -5, -5, 4, 4)));
    ASSERT_GT(saveImage(s.state, s.video, -5, -5, 4, 4, image), 0);
    std::vector<std::uint8_t> corner = s.rect(0, 0, 5, 5);
    clearScreen(s.state, s.video, 0);
    // The screen is 720 × 348, so only the image's top-left 5 × 5 pixels land on it, the ones
    // saved from off the screen.
    ASSERT_EQ(restoreImage(s.state, s.video, 715, 343, image, kCopy), 0);
    EXPECT_EQ(s.rect(715, 343, 5, 5), std::vector<std::uint8_t>(25, 0));  // the blank part
    // Back at its old place, the image's lower-right 5 × 5 pixels return to the screen corner.
    ASSERT_EQ(restoreImage(s.state, s.video, -5, -5, image, kCopy), 0);
    EXPECT_EQ(s.rect(0, 0, 5, 5), corner);
}

}  // namespace
}  // namespace gfx
