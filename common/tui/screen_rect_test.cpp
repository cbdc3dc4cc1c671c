/*
 * Saves rectangles from a fake console, overwrites the screen and restores them, checking both the
 * buffer's byte order and the cells. Refusals are tried with a wrong mode, a short buffer and bad
 * corners.
 */
#include "common/tui/screen_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/tui/testing/fake_console.h"

namespace tui {
namespace {

using testing::FakeConsole;

TEST(ScreenRect, SavesRowAfterRowAndRestores) {
    FakeConsole f;
    f.cell(3, 4) = {'a', 0x11};
    f.cell(3, 5) = {'b', 0x22};
    f.cell(4, 4) = {'c', 0x33};
    f.cell(4, 5) = {'d', 0x44};
    std::vector<std::uint8_t> buffer(screenRectBytes(3, 4, 4, 5));
    ASSERT_EQ(buffer.size(), 8u);
    EXPECT_EQ(saveScreenRect(f.console, 3, 4, 4, 5, buffer), 0);
    EXPECT_EQ(buffer, (std::vector<std::uint8_t>{'a', 0x11, 'b', 0x22, 'c', 0x33, 'd', 0x44}));

    // Every cell is overwritten so that the saved letters can only come back from the buffer, and
    // the x on either side shows that restoring stays within the columns.
    for (auto& cell : f.console.video.text)
        cell = {'x', 0x70};
    EXPECT_EQ(restoreScreenRect(f.console, 3, 4, 4, 5, buffer), 0);
    EXPECT_EQ(f.chars(3, 3, 4), "xabx");
    EXPECT_EQ(f.chars(4, 3, 4), "xcdx");
    EXPECT_EQ(f.cell(4, 5).attr, 0x44);
}

TEST(ScreenRect, WholeScreenRoundTrip) {
    FakeConsole f;
    // The character repeats every 256 cells, while a row has 80, so neighbouring rows differ and a
    // shifted row would be noticed.
    for (std::size_t i = 0; i < 2000; ++i)
        f.console.video.text[i] = {static_cast<std::uint8_t>(i), 0x1E};
    auto before = f.console.video.text;
    std::vector<std::uint8_t> buffer(screenRectBytes(0, 0, 24, 79));
    EXPECT_EQ(saveScreenRect(f.console, 0, 0, 24, 79, buffer), 0);
    f.console.video.text.fill({});
    EXPECT_EQ(restoreScreenRect(f.console, 0, 0, 24, 79, buffer), 0);
    EXPECT_TRUE(testing::sameCells(f.console.video.text, before));
}

TEST(ScreenRect, RefusesColourGraphicsModesAndRectanglesItCannotHold) {
    FakeConsole f;
    // The 0xAA filling reveals a refused save that wrote into the buffer all the same.
    std::vector<std::uint8_t> buffer(4000, 0xAA);
    f.console.video.mode = 5;
    EXPECT_EQ(saveScreenRect(f.console, 0, 0, 1, 1, buffer), -1);
    EXPECT_EQ(restoreScreenRect(f.console, 0, 0, 1, 1, buffer), -1);
    EXPECT_EQ(buffer[0], 0xAA);
    EXPECT_EQ(f.cell(0, 0).ch, ' ');
    f.console.video.mode = 3;
    // One byte short of the 8 that two rows of two cells need.
    std::vector<std::uint8_t> small(7);
    EXPECT_EQ(saveScreenRect(f.console, 0, 0, 1, 1, small), -1);
    EXPECT_EQ(restoreScreenRect(f.console, 0, 0, 1, 1, small), -1);
    // 4000 bytes hold a full screen, so in these calls the corners decide, not the size: row 25,
    // column 80, and a bottom above the top.
    EXPECT_EQ(saveScreenRect(f.console, 20, 0, 25, 1, buffer), -1);
    EXPECT_EQ(saveScreenRect(f.console, 0, 70, 1, 80, buffer), -1);
    EXPECT_EQ(saveScreenRect(f.console, 5, 0, 4, 1, buffer), -1);
}

}  // namespace
}  // namespace tui
