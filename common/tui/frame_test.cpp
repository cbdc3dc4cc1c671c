/*
 * Draws frames, dividers and windows on a fake console and compares the exact cells left there.
 * Characters are in code page 437; an attribute holds the background in its high four bits and the
 * foreground in its low four. Every case gets a FakeConsole of its own, so nothing drawn earlier
 * can affect a result. The window tests also count presents and waits, because each visible growth
 * step makes one of both.
 */
#include "common/tui/frame.h"

#include <gtest/gtest.h>

#include "common/tui/testing/fake_console.h"
#include "platform/testing/table_cases.h"

namespace tui {
namespace {

using platform::testing::forEachCase;
using testing::FakeConsole;

TEST(DrawFrame, DrawsCornersEdgesAndACentredTitle) {
    FakeConsole f;
    EXPECT_EQ(drawFrame(f.console, 2, 5, 10, 20, 3, 14, 1, 15, "Abcd"), 0);
    // The literal is split before the title because a hex escape would otherwise take in "Abcd" as
    // further hex digits.
    EXPECT_EQ(f.chars(2, 10, 11),
              "\xD5\xCD\xCD"
              "Abcd\xCD\xCD\xCD\xB8");  // 10 + 5 − 2 = 13
    EXPECT_EQ(f.chars(3, 10, 11), "\xB3         \xB3");
    EXPECT_EQ(f.chars(5, 10, 11), "\xD4\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBE");
    EXPECT_EQ(f.cell(2, 10).attr, 0x1E);
    EXPECT_EQ(f.cell(2, 13).attr, 0x1F);
    EXPECT_EQ(f.cell(3, 11).attr, 0x07);  // the interior is left alone
}

// In the first two rows the edge has 15 − 10 − 1 = 4 columns. Centring four characters gives 10 +
// 2 − 2 = 10, which is the corner, so the clamp to column 11 is what keeps it.
TEST(DrawFrame, TitleKeepsToTheTopEdge) {
    struct Row {
        int left, right;
        const char* title;
        const char* top;  // columns left..right of the top row
    };
    const Row rows[] = {
        {10, 15, "ABCDEFGH",
         "\xC9"
         "ABCD\xBB"},  // wider than the edge: its beginning
        {10, 15, "ABCD",
         "\xC9"
         "ABCD\xBB"},  // as wide as an even edge: the corner stays
        {10, 16, "ABC",
         "\xC9\xCD"
         "ABC\xCD\xBB"},  // narrower: centred as before
    };
    forEachCase(rows, &Row::title, [](const Row& r) {
        FakeConsole f;
        auto before = f.console.video.text;
        drawFrame(f.console, 2, 5, r.left, r.right, 2, 7, 1, 15, r.title);
        EXPECT_EQ(f.chars(2, r.left, r.right - r.left + 1), r.top);
        // Nothing beside the frame is touched.
        for (int col = 0; col < 80; ++col) {
            if (col >= r.left && col <= r.right) continue;
            EXPECT_EQ(f.cell(2, col).ch, before[static_cast<std::size_t>(2 * 80 + col)].ch) << col;
        }
    });
}

TEST(DrawFrame, TitleWithAmpersandIsNotDrawn) {
    FakeConsole f;
    drawFrame(f.console, 0, 3, 0, 10, 2, 7, 0, 15, "&Help");
    EXPECT_EQ(f.chars(0, 0, 11), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
}

TEST(DrawFrame, DrawsNothingTooNarrowOrTooFlatOrInAnUnknownStyle) {
    struct Row {
        int top, bottom, left, right, style, result;
    };
    // Widths of 0 and −2 between the corners, then equal top and bottom, then the styles just
    // outside the table, 0..5.
    const Row rows[] = {
        {0, 3, 5, 6, 1, 0},   {0, 3, 6, 5, 1, 0},    {3, 3, 0, 10, 1, 0},
        {0, 3, 0, 10, 6, -1}, {0, 3, 0, 10, -1, -1},
    };
    forEachCase(rows, [](const Row& r) {
        SCOPED_TRACE(::testing::Message() << r.top << "," << r.bottom << "," << r.left << ","
                                          << r.right << " style " << r.style);
        FakeConsole f;
        auto before = f.console.video.text;
        EXPECT_EQ(drawFrame(f.console, r.top, r.bottom, r.left, r.right, r.style, 7, 1, 15, "T"),
                  r.result);
        EXPECT_TRUE(testing::sameCells(f.console.video.text, before));
    });
}

TEST(DrawDivider, JoinsTheVerticals) {
    FakeConsole f;
    EXPECT_EQ(drawDivider(f.console, 4, 10, 5, 7, 1), 0);
    // Width 5 covers six cells: the left joint at 10, four dashes at 11..14 and the right joint at
    // 15. The blanks at 9 and 16 show that it stops there.
    EXPECT_EQ(f.chars(4, 9, 8), " \xC3\xC4\xC4\xC4\xC4\xB4 ");
    EXPECT_EQ(f.cell(4, 15).attr, 0x17);
}

TEST(OpenWindow, GrowsStepByStepThenFramesAndClears) {
    FakeConsole f;
    for (auto& cell : f.console.video.text)
        cell = {'x', 0x07};
    EXPECT_EQ(openWindow(f.console, 10, 2, 30, 6, 1, 15, 4, 4, "Help"), 0);
    EXPECT_TRUE(f.console.video.cursorHidden);
    EXPECT_EQ(f.backend->presents, 5);  // half 10: offsets 0, 2, 4, 6, 8
    EXPECT_EQ(f.backend->waits.size(), 5u);
    EXPECT_EQ(f.chars(2, 9, 23), "x\xDA" + std::string(7, '\xC4') + "Help" +  // 10 + 10 − 2
                                     std::string(8, '\xC4') + "\xBFx");
    for (int row = 3; row <= 5; ++row) {
        EXPECT_EQ(f.chars(row, 9, 23), "x\xB3" + std::string(19, ' ') + "\xB3x");
        // The growth steps paint only columns 12..29, so column 11 has its colour from the final
        // clearing of the interior.
        EXPECT_EQ(f.cell(row, 11).attr, 0x4F);
    }
    EXPECT_EQ(f.cell(2, 20).attr, 0x44);  // the title in help frame bg on help frame bg
    EXPECT_EQ(f.cell(1, 20).ch, 'x');
    EXPECT_EQ(f.cell(7, 20).ch, 'x');
}

// Half the width is 15000, so there are 7500 growth steps, of which only the last 39 reach an
// 80-column screen. The others must be skipped without a present or a wait.
TEST(OpenWindow, AWindowFarOffTheScreenDoesNotStall) {
    FakeConsole f;
    openWindow(f.console, 0, 0, 30000, 30000, 1, 7, 0, 7, "");
    EXPECT_LT(f.backend->presents, 100);
}

}  // namespace
}  // namespace tui
