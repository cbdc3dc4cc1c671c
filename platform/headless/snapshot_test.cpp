/*
 * Fills a VideoMemory by hand and checks both the snapshot strings and the files written from
 * them. The strings are split into lines and compared by position, so their order is part of what
 * is tested. The picture is read back through libpng, which checks the pixels and not the encoded
 * bytes.
 */
#include "platform/headless/snapshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "platform/testing/scratch_dir.h"

namespace platform {
namespace {

// Returns the lines without their ends. Text after the last line end is not returned but fails the
// expectation, so the contents must finish with one.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the last line has no line end";
    return out;
}

TEST(Snapshot, TextModeRowsCursorAndBeeps) {
    VideoMemory video;
    // The first number of a cell is its character and the second its attribute; 0xC9 is ╔ in code
    // page 437.
    video.cell(0, 0) = {0xC9, 0x1E};
    video.cell(0, 1) = {'A', 0xF0};
    video.cell(24, 79) = {0x00, 0x94};  // character 0 shows as a blank
    video.cursorRow = 20, video.cursorCol = 17;
    video.beeps = 3;
    std::vector<std::string> text = lines(textSnapshot(video));
    // 25 screen rows, then the cursor line at index 25 and the beeps line at 26.
    ASSERT_EQ(text.size(), 27u);
    EXPECT_EQ(text[0], "╔A" + std::string(78, ' '));
    EXPECT_EQ(text[24], std::string(80, ' '));
    EXPECT_EQ(text[25], "cursor: 20 17 shown");
    EXPECT_EQ(text[26], "beeps: 3");
    video.cursorHidden = true;
    EXPECT_EQ(lines(textSnapshot(video))[25], "cursor: 20 17 hidden");

    std::vector<std::string> attr = lines(attributeSnapshot(video));
    ASSERT_EQ(attr.size(), 25u);
    // The first two cells give 1E and F0; the 07 is the attribute of the untouched third cell.
    EXPECT_EQ(attr[0].substr(0, 6), "1EF007");
    EXPECT_EQ(attr[0].size(), 160u);
    // Digits 156 to 159 are the last two cells: an untouched 07 and the 94 set above.
    EXPECT_EQ(attr[24].substr(156), "0794");
}

TEST(Snapshot, FortyColumnModesHaveFortyColumnRows) {
    VideoMemory video;
    video.mode = 1, video.columns = 40;
    // Every cell is blank, so each character is one byte and the byte length equals the column
    // count.
    EXPECT_EQ(lines(textSnapshot(video))[0].size(), 40u);
    EXPECT_EQ(lines(attributeSnapshot(video))[0].size(), 80u);
}

TEST(Snapshot, WritesTextFilesIntoANewFolder) {
    testing::ScratchDir dir;
    VideoMemory video;
    video.cell(3, 3).ch = 'Q';
    ASSERT_TRUE(writeSnapshot(video, "snap/run-", "001"));
    EXPECT_EQ(testing::readBytes("snap/run-001.txt").size(), textSnapshot(video).size());
    EXPECT_TRUE(std::filesystem::exists("snap/run-001.attr"));
    EXPECT_FALSE(std::filesystem::exists("snap/run-001.png"));
}

TEST(Snapshot, GraphicsModeWritesThePictureAndTheTextTrace) {
    testing::ScratchDir dir;
    VideoMemory video;
    video.mode = 16, video.graphics = true;
    video.width = 3, video.height = 2;
    video.pixels = {0, 1, 2, 3, 4};  // the sixth pixel was never set
    for (std::size_t i = 0; i < 16; ++i)
        video.palette[i] = kPcColours[i];
    video.beeps = 1;
    // Character 0x18 must come out as ↑. The second entry has no text, so its line ends in the
    // separating space.
    video.textTrace = {{10, 20, 14, "Up \x18"}, {0, 0, 7, ""}};
    // The empty prefix leaves no folder part, so the files land directly in the scratch folder.
    ASSERT_TRUE(writeSnapshot(video, "", "end"));
    EXPECT_EQ(lines(graphicsTextSnapshot(video)),
              (std::vector<std::string>{"mode: 16", "beeps: 1", "10 20 14 Up ↑", "0 0 7 "}));
    EXPECT_FALSE(std::filesystem::exists("end.attr"));

    png_image image{};
    // libpng's simplified interface needs the version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, "end.png"));
    // Set after the header is read and before the size is computed, so libpng converts to three
    // bytes a pixel: 3 x 2 x 3 = 18 bytes.
    image.format = PNG_FORMAT_RGB;
    ASSERT_EQ(image.width, 3u);
    ASSERT_EQ(image.height, 2u);
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    // Pixels 0 to 4 come out black, blue, green, cyan and red through the palette. The missing
    // sixth is drawn as colour 0, black.
    EXPECT_EQ(rgb, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0xAA, 0, 0xAA, 0,  //
                                              0, 0xAA, 0xAA, 0xAA, 0, 0, 0, 0, 0}));
}

TEST(Snapshot, ImpossibleGraphicsScreenIsRefused) {
    testing::ScratchDir dir;
    VideoMemory video;
    video.graphics = true;
    // The negative width alone is enough for refusal. The call returns false even though the text
    // file beside the picture can be written.
    video.width = -5, video.height = 10;
    EXPECT_FALSE(writeSnapshot(video, "", "bad"));
}

}  // namespace
}  // namespace platform
