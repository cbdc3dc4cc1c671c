/*
 * Tests the PNG encoder by a round trip through libpng's own reader, and checks that inconsistent
 * frames are refused. The helper unpacks a file into indexes and a colour map, which the first
 * test joins again to compare colours pixel by pixel.
 */
#include "platform/png_picture.h"

#include <gtest/gtest.h>
#include <png.h>

namespace platform {
namespace {

// A PNG decoded back into palette indexes and the colours of its map.
struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> indexes;
    std::vector<std::uint8_t> colourMap;
};

// False when the bytes are not a readable PNG, which includes the empty result of a failed
// encoding.
bool decode(const std::vector<std::uint8_t>& bytes, Decoded& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    // Set after the header is read, since that call fills in the file's own format, and before the
    // two sizes below, which depend on it.
    image.format = PNG_FORMAT_RGB_COLORMAP;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.indexes.resize(PNG_IMAGE_SIZE(image));
    out.colourMap.resize(PNG_IMAGE_COLORMAP_SIZE(image));
    const bool ok =
        png_image_finish_read(&image, nullptr, out.indexes.data(), 0, out.colourMap.data()) != 0;
    png_image_free(&image);
    return ok;
}

TEST(PngPicture, IndexesAndColoursComeBackExactly) {
    IndexedFrame frame;
    frame.width = 5;
    frame.height = 3;
    frame.colours = 16;
    for (int i = 0; i < 16; ++i)
        frame.palette[static_cast<std::size_t>(i)] = kPcColours[static_cast<std::size_t>(i)];
    // 5 × 3 pixels take indexes 0 to 14, so entry 15 is declared in the palette but never drawn.
    for (int i = 0; i < 15; ++i)
        frame.pixels.push_back(static_cast<std::uint8_t>(i));
    Decoded d;
    ASSERT_TRUE(decode(encodePng(frame), d));
    EXPECT_EQ(d.width, 5);
    EXPECT_EQ(d.height, 3);
    for (std::size_t i = 0; i < d.indexes.size(); ++i) {
        const Rgb want = kPcColours[frame.pixels[i]];
        // Three bytes per map entry: index 5 starts at byte 15. Comparing through the map holds
        // even if the reader numbers its entries differently.
        const std::size_t at = d.indexes[i] * 3u;
        EXPECT_EQ(d.colourMap[at], want.r) << i;
        EXPECT_EQ(d.colourMap[at + 1], want.g) << i;
        EXPECT_EQ(d.colourMap[at + 2], want.b) << i;
    }
}

TEST(PngPicture, NoPictureFromAFrameThatDoesNotHoldTogether) {
    IndexedFrame frame;
    // A default frame is 0 × 0 with no pixels, so it fails on its sides before the pixel count
    // matters.
    EXPECT_TRUE(encodePng(frame).empty());
    frame.width = 4;
    frame.height = 4;
    frame.pixels.assign(15, 0);  // one pixel short
    EXPECT_TRUE(encodePng(frame).empty());
    EXPECT_FALSE(writePngFile(::testing::TempDir() + "/never.png", frame));
}

}  // namespace
}  // namespace platform
