// The pictures as a terminal receives them, decoded again: libsixel's decoder for sixel, the
// protocol's chunks joined and the PNG read for kitty.
#include <gtest/gtest.h>
#include <png.h>
#include <sixel.h>

#include <cstdlib>

#include "platform/pictures/kitty_image.h"
#include "platform/pictures/sixel_image.h"
#include "platform/testing/kitty_stream.h"
#include "platform/testing/table_cases.h"

namespace platform {
namespace {

using testing::KittyStream;
using testing::splitKittyStream;

// A 640 × 350 screen in the 16 colours, stripes and single pixels, scaled to its 4:3 shape.
IndexedFrame chartLikeFrame() {
    // The tests decode this frame again, so it mixes long runs of one colour with lone pixels:
    // runs suit a compressing encoder, single pixels would show a shift by one.
    IndexedFrame f;
    f.width = 640;
    f.height = 350;
    f.colours = 16;
    for (std::size_t i = 0; i < 16; ++i)
        f.palette[i] = kPcColours[i];
    // Index 1 is the ground. The loops below colour every fiftieth row and a scatter of pixels: at
    // x = 120, y = 50 the index is 120 / 40 + 50 / 25 = 5.
    f.pixels.assign(640 * 350, 1);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            if ((x * 7 + y * 3) % 11 == 0 || y % 50 == 0)
                f.pixels[static_cast<std::size_t>(y * 640 + x)] =
                    static_cast<std::uint8_t>((x / 40 + y / 25) % 16);
    return scaledFrame(f, 640, 480);
}

TEST(SixelImage, DecodesToTheSameIndexForEveryPixel) {
    const IndexedFrame frame = chartLikeFrame();
    // Not const, because the decoder takes a pointer to bytes it may change.
    std::string sixel = encodeSixel(frame);
    ASSERT_TRUE(sixel.starts_with("\x1bP")) << sixel.substr(0, 8);
    ASSERT_TRUE(sixel.ends_with("\x1b\\"));
    // The decoder allocates both buffers, and they are freed at the end of the test.
    unsigned char* pixels = nullptr;
    unsigned char* palette = nullptr;
    int width = 0, height = 0, colours = 0;
    ASSERT_FALSE(SIXEL_FAILED(sixel_decode_raw(reinterpret_cast<unsigned char*>(sixel.data()),
                                               static_cast<int>(sixel.size()), &pixels, &width,
                                               &height, &palette, &colours, nullptr)));
    // The sizes must agree before the loop, which uses one index for both pixel arrays.
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    // Mismatches are counted, so a broken encoder gives one failure and not up to 307200.
    int wrong = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i)
        wrong += pixels[i] != frame.pixels[i] ? 1 : 0;
    EXPECT_EQ(wrong, 0);
    // The registers hold the palette, to sixel's whole percent.
    ASSERT_GE(colours, 16);
    for (std::size_t i = 0; i < 16; ++i) {
        // One percent is 2.55 steps of a channel, so rounding moves a value by less than 2: 170
        // becomes 67 percent, which is 170.85.
        const Rgb want = kPcColours[i];
        EXPECT_LE(std::abs(palette[i * 3] - want.r), 2) << i;
        EXPECT_LE(std::abs(palette[i * 3 + 1] - want.g), 2) << i;
        EXPECT_LE(std::abs(palette[i * 3 + 2] - want.b), 2) << i;
    }
    std::free(pixels);
    std::free(palette);
}

TEST(KittyImage, ChunksCarryAPngOfTheSamePixels) {
    const IndexedFrame frame = chartLikeFrame();
    // Image id 7 with the cursor kept, which must show as i=7, p=1 and C=1 in the first chunk's
    // keys.
    const KittyStream stream = splitKittyStream(encodeKitty(frame, {7, true}));
    EXPECT_EQ(stream.leftOver, "");
    for (std::size_t length : stream.lengths)
        EXPECT_LE(length, 4096u);
    // The picture must be large enough for two chunks or more, or the checks of the first and last
    // keys would fall on the same one.
    ASSERT_GE(stream.keys.size(), 2u);
    EXPECT_EQ(stream.keys.front(), "a=T,f=100,q=2,i=7,p=1,C=1,m=1");
    // The bound leaves out the last chunk, which says m=0; those between carry no other key.
    for (std::size_t i = 1; i + 1 < stream.keys.size(); ++i)
        EXPECT_EQ(stream.keys[i], "m=1");
    EXPECT_EQ(stream.keys.back(), "m=0");

    const std::string& png = stream.file;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it: three bytes for a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    ASSERT_EQ(image.width, 640u);
    ASSERT_EQ(image.height, 480u);
    int wrong = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const Rgb want = frame.palette[frame.pixels[i]];
        // The PNG is read as RGB, so colours are compared and not indices; PNG loses nothing, so
        // they must match exactly.
        wrong += rgb[i * 3] != want.r || rgb[i * 3 + 1] != want.g || rgb[i * 3 + 2] != want.b;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(KittyImage, OnePictureOfNoIdAndTheWayToTakeOneOff) {
    IndexedFrame tiny;
    tiny.width = tiny.height = 1;
    tiny.colours = 1;
    tiny.pixels = {0};
    // One pixel fits in one chunk, which then carries both the picture's keys and m=0.
    const KittyStream stream = splitKittyStream(encodeKitty(tiny, {}));
    ASSERT_EQ(stream.keys.size(), 1u);
    EXPECT_EQ(stream.keys.front(), "a=T,f=100,q=2,m=0");
    EXPECT_EQ(kittyDelete(7), "\x1b_Ga=d,d=I,q=2,i=7\x1b\\");
    // A frame without pixels has no PNG, and no half-made sequence may come out instead.
    EXPECT_TRUE(encodeKitty(IndexedFrame{}, {}).empty());
}

// The lengths cover each amount of padding. The bytes 0xFF and 0xFE would spoil the digits if a
// signed char were widened with its sign.
TEST(KittyImage, Base64) {
    struct Case {
        std::string_view in, out;
    } cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="}};
    testing::forEachCase(cases, [](const Case& c) { EXPECT_EQ(base64(c.in), c.out) << c.in; });
}

}  // namespace
}  // namespace platform
