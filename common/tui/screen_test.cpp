/*
 * Runs the screen functions on a FakeConsole and reads the outcome from its video memory:
 * characters, attributes, cursor and mode. Tables cover the colour arithmetic, the limits and the
 * refusals, and those that need a console make a new one for each case so that no case sees
 * another's cells. Where a call refuses, the tests also look for state that should have stayed the
 * same. The colour rules are checked first, as later tests expect attributes built by them.
 */
#include "common/tui/screen.h"

#include <gtest/gtest.h>

#include "common/tui/colour.h"
#include "common/tui/testing/fake_console.h"
#include "platform/testing/table_cases.h"

namespace tui {
namespace {

using platform::testing::forEachCase;
using testing::FakeConsole;

TEST(ColourRule, BuildsAttributes) {
    struct Row {
        int fg, bg;
        std::uint8_t attr, fill;
    };
    // Foregrounds from 16 on set the top bit: 20 over 1 is 0x80 + 0x10 + 0x04 = 0x94. Only the row
    // 15 over 9 separates the two functions: attributeOf gives 0x1F, the fill 15 + 9 × 16 = 159 =
    // 0x9F.
    const Row rows[] = {
        {7, 1, 0x17, 0x17},   {20, 1, 0x94, 0x94},  // 20 is colour 4 blinking
        {31, 7, 0xFF, 0xFF},  {15, 9, 0x1F, 0x9F},  // bg 9 acts as 1, but the fill adds it up
        {16, 15, 0xF0, 0xF0}, {0, 0, 0x00, 0x00},
    };
    forEachCase(rows, [](const Row& r) {
        SCOPED_TRACE(::testing::Message() << "fg " << r.fg << " bg " << r.bg);
        EXPECT_EQ(attributeOf(r.fg, r.bg), r.attr);
        EXPECT_EQ(fillAttributeOf(r.fg, r.bg), r.fill);
    });
}

TEST(Screen, WriteCellsLeavesTheCursorAndRunsOnIntoTheNextRow) {
    FakeConsole f;
    setCursor(f.console, 3, 78);
    // Two cells fit in columns 78 and 79, and the other two open row 4; its third cell must stay
    // blank.
    EXPECT_EQ(writeCells(f.console, 4, 'x', 20, 1), 0);
    EXPECT_EQ(f.chars(3, 78, 2), "xx");
    EXPECT_EQ(f.chars(4, 0, 3), "xx ");
    EXPECT_EQ(f.cell(4, 1).attr, 0x94);
    int row = 0, col = 0;
    getCursor(f.console, row, col);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 78);
}

TEST(Screen, WritesStopAtTheEndOfThePage) {
    FakeConsole f;
    setCursor(f.console, 24, 78);
    // The count goes far beyond the 2000 cells of the page; the blank at (0, 0) shows that the run
    // does not continue at the top.
    writeCells(f.console, 30000, 'x', 7, 0);
    EXPECT_EQ(f.chars(24, 78, 2), "xx");
    EXPECT_EQ(f.cell(0, 0).ch, ' ');
    setCursor(f.console, -1, 79);  // starts before the page: only the part on it is written
    // The run covers cells -1, 0 and 1, so two of the three characters appear.
    writeCells(f.console, 3, 'y', 7, 0);
    EXPECT_EQ(f.chars(0, 0, 3), "yy ");
    setCursor(f.console, 24, 79);
    // Only the first character has a cell; the others fall on columns 80 and 81.
    putText(f.console, "abc", 7, 0);
    EXPECT_EQ(f.cell(24, 79).ch, 'a');
}

TEST(Screen, WriteCharsKeepsAttributes) {
    FakeConsole f;
    // An attribute unlike its neighbour's shows that each cell keeps its own, 0x4E here and 0x07
    // beside it.
    f.cell(2, 5).attr = 0x4E;
    setCursor(f.console, 2, 5);
    writeChars(f.console, 2, 0xDB);
    EXPECT_EQ(f.cell(2, 5).ch, 0xDB);
    EXPECT_EQ(f.cell(2, 5).attr, 0x4E);
    EXPECT_EQ(f.cell(2, 6).attr, 0x07);
}

TEST(Screen, PutTextMovesTheCursorAndStopsAtNul) {
    FakeConsole f;
    // The explicit length carries the NUL and "cd" into the view; a view made from the bare
    // literal would end at the NUL, and the cut in putText would go untested.
    EXPECT_EQ(putTextAt(f.console, 1, 2, 14, 1, std::string_view("ab\0cd", 5)), 0);
    EXPECT_EQ(f.chars(1, 2, 4), "ab  ");
    EXPECT_EQ(f.cell(1, 3).attr, 0x1E);
    EXPECT_EQ(f.console.video.cursorCol, 4);
}

TEST(Screen, PutCentred) {
    FakeConsole f;
    setCursor(f.console, 5, 10);
    EXPECT_EQ(putCentred(f.console, "", 7, 0), -1);
    EXPECT_EQ(f.console.video.cursorCol, 10);
    for (int col = 0; col < 80; ++col)
        ASSERT_EQ(f.cell(5, col).ch, ' ');
    EXPECT_EQ(putCentred(f.console, "abc", 7, 0), 0);  // (80 − 3) / 2
    EXPECT_EQ(f.chars(5, 38, 3), "abc");
    // This mode has 40 columns, so four characters start at (40 − 4) / 2 = 18. Setting it homes
    // the cursor, hence the row is set again afterwards.
    setVideoMode(f.console, 1);
    setCursor(f.console, 2, 0);
    putCentred(f.console, "abcd", 7, 0);
    EXPECT_EQ(f.chars(2, 18, 4), "abcd");
}

TEST(Screen, EraseChars) {
    struct Row {
        int row, col, n, result;
    };
    // The result counts the starting cell: from (24, 79) rightwards and from (0, 0) leftwards just
    // 1 is erased. 30000 from the top corner ends at 25 × 80 = 2000.
    const Row rows[] = {
        {24, 79, 5, 1}, {0, 0, -3, 1},  {5, 78, 4, 4},  {5, 1, -4, 4},  {7, 7, 0, 0},
        {25, 0, 1, -1}, {-1, 0, 1, -1}, {0, 80, 1, -2}, {0, -1, 1, -2}, {0, 0, 30000, 2000},
    };
    forEachCase(rows, [](const Row& r) {
        SCOPED_TRACE(::testing::Message() << r.row << "," << r.col << "," << r.n);
        FakeConsole f;
        for (auto& cell : f.console.video.text)
            cell = {'x', 0x35};
        EXPECT_EQ(eraseChars(f.console, r.row, r.col, r.n), r.result);
    });
    FakeConsole f;
    for (auto& cell : f.console.video.text)
        cell = {'x', 0x35};
    // Erases (5, 78), (5, 79), (6, 0) and (6, 1), so x remains on both sides of the run.
    eraseChars(f.console, 5, 78, 4);
    EXPECT_EQ(f.chars(5, 77, 3), "x  ");
    EXPECT_EQ(f.chars(6, 0, 3), "  x");
    EXPECT_EQ(f.cell(6, 0).attr, 0x35);
    // Leftwards the run is (9, 1), (9, 0) and then (8, 79), the end of the row above.
    eraseChars(f.console, 9, 1, -3);
    EXPECT_EQ(f.chars(9, 0, 3), "  x");
    EXPECT_EQ(f.chars(8, 78, 2), "x ");
    // Column 40 is valid in 80 columns but not in this mode's 40, so the limit has to follow the
    // mode.
    setVideoMode(f.console, 0);
    EXPECT_EQ(eraseChars(f.console, 0, 40, 1), -2);
}

TEST(Screen, ClearScreenBlanksEverythingAndHomesTheCursor) {
    FakeConsole f;
    for (auto& cell : f.console.video.text)
        cell = {'x', 0x35};
    setCursor(f.console, 12, 40);
    EXPECT_EQ(clearScreen(f.console, 7, 9), 0);  // the arithmetic fill: 7 + 9 × 16
    for (const auto& cell : f.console.video.text) {
        ASSERT_EQ(cell.ch, ' ');
        // attributeOf would give 0x17 for these colours; 0x97 ties clearScreen to the fill rule.
        ASSERT_EQ(cell.attr, 0x97);
    }
    EXPECT_EQ(f.console.video.cursorRow, 0);
    EXPECT_EQ(f.console.video.cursorCol, 0);
}

// Rows 0..24 hold "A".."Y" in every column.
FakeConsole letteredScreen() {
    // A letter per row lets a moved cell tell which row it came from.
    FakeConsole f;
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col)
            f.cell(row, col) = {static_cast<std::uint8_t>('A' + row), 0x07};
    return f;
}

TEST(ScrollWindow, RefusesBadRectanglesWithoutDrawing) {
    struct Row {
        int lines, top, left, bottom, right;
    };
    // Among the limits: 7 lines exceed the 6 rows of 0..5, a left edge of 80 is refused although a
    // right edge of 80 is not, and the single row 3..3 cannot scroll by 1.
    const Row bad[] = {
        {1, 0, 81, 5, 81}, {1, 0, 0, 5, 81},  {7, 0, 0, 5, 10},  {-1, 0, 0, 5, 10},
        {1, -1, 0, 5, 10}, {1, 0, -1, 5, 10}, {1, 0, 80, 5, 80}, {1, 0, 0, 25, 10},
        {1, 0, 0, 5, -1},  {0, 5, 0, 4, 10},  {0, 0, 10, 5, 9},  {1, 3, 0, 3, 10},
    };
    forEachCase(bad, [](const Row& r) {
        SCOPED_TRACE(::testing::Message() << r.lines << ": " << r.top << "," << r.left << " "
                                          << r.bottom << "," << r.right);
        FakeConsole f = letteredScreen();
        auto before = f.console.video.text;
        EXPECT_EQ(scrollWindow(f.console, r.lines, 7, 1, r.top, r.left, r.bottom, r.right, 0), -1);
        EXPECT_TRUE(testing::sameCells(f.console.video.text, before));
    });
}

TEST(ScrollWindow, ScrollsUpAndDownAndClears) {
    FakeConsole f = letteredScreen();
    // Rows 2..5 of columns 10..20 move up one: row 2 shows D, row 4 shows F, and row 5 is blank.
    // Columns 9 and 21 and row 6 lie outside and keep their letters.
    EXPECT_EQ(scrollWindow(f.console, 1, 7, 1, 2, 10, 5, 20, 0), 0);
    EXPECT_EQ(f.chars(2, 9, 3), "CDD");
    EXPECT_EQ(f.chars(4, 20, 2), "FE");
    EXPECT_EQ(f.chars(5, 9, 3), "F  ");
    EXPECT_EQ(f.cell(5, 10).attr, 0x17);
    EXPECT_EQ(f.cell(6, 10).ch, 'G');

    f = letteredScreen();
    // C and D from rows 2 and 3 land in rows 4 and 5. Working from the top row down would blank
    // them before they were copied.
    EXPECT_EQ(scrollWindow(f.console, 2, 7, 1, 2, 10, 5, 20, 1), 0);
    EXPECT_EQ(f.chars(2, 10, 1), " ");
    EXPECT_EQ(f.chars(3, 10, 1), " ");
    EXPECT_EQ(f.chars(4, 10, 1), "C");
    EXPECT_EQ(f.chars(5, 10, 1), "D");
    EXPECT_EQ(f.cell(1, 10).ch, 'B');

    f = letteredScreen();  // one row: only lines = 0 may clear it
    EXPECT_EQ(scrollWindow(f.console, 0, 7, 1, 3, 0, 3, 79, 0), 0);
    EXPECT_EQ(f.chars(3, 0, 80), std::string(80, ' '));
    EXPECT_EQ(f.cell(2, 0).ch, 'C');
    EXPECT_EQ(f.cell(4, 0).ch, 'E');
}

TEST(ScrollWindow, ARightEdgeOfEightyStopsAtTheLastColumn) {
    FakeConsole f = letteredScreen();
    EXPECT_EQ(scrollWindow(f.console, 0, 7, 1, 3, 70, 3, 80, 0), 0);
    // D in column 69 is outside the window, followed by ten blanks for columns 70..79. The E at
    // (4, 0) shows that column 80 did not spill into the next row.
    EXPECT_EQ(f.chars(3, 69, 11), "D          ");
    EXPECT_EQ(f.cell(4, 0).ch, 'E');
}

TEST(Cursor, MovesAndRefusesToLeaveColumnZeroLeftwards) {
    FakeConsole f;
    setCursor(f.console, 4, 0);
    EXPECT_EQ(cursorLeft(f.console), -1);
    EXPECT_EQ(f.console.video.cursorCol, 0);
    cursorRight(f.console);
    cursorRight(f.console);
    EXPECT_EQ(cursorLeft(f.console), 0);
    EXPECT_EQ(f.console.video.cursorCol, 1);
}

TEST(Cursor, ShapeOnColourAndMonochromeAdapters) {
    struct Row {
        bool colour;
        int hidden, start, end, result, wantStart, wantEnd;
        bool wantHidden;
    };
    // A refused shape must leave the preset 6..7 and the visibility alone. The pair 12..13 changes
    // on a colour adapter only, and 12..12 changes on neither.
    const Row rows[] = {
        {true, 0, 12, 13, 0, 6, 7, false}, {false, 0, 12, 13, 0, 12, 13, false},
        {true, 0, 0, 14, -1, 6, 7, false}, {true, 0, -1, 7, -1, 6, 7, false},
        {true, 1, 0, 0, 0, 0, 0, true},    {true, 0, 12, 12, 0, 12, 12, false},
        {true, 0, 0, 13, 0, 0, 13, false},
    };
    forEachCase(rows, [](const Row& r) {
        SCOPED_TRACE(::testing::Message()
                     << r.colour << " " << r.hidden << "," << r.start << "," << r.end);
        FakeConsole f;
        f.console.video.colourAdapter = r.colour;
        f.console.video.cursorStart = 6, f.console.video.cursorEnd = 7;
        EXPECT_EQ(setCursorShape(f.console, r.hidden, r.start, r.end), r.result);
        EXPECT_EQ(f.console.video.cursorStart, r.wantStart);
        EXPECT_EQ(f.console.video.cursorEnd, r.wantEnd);
        EXPECT_EQ(f.console.video.cursorHidden, r.wantHidden);
    });
}

TEST(VideoMode, TextModesOnly) {
    FakeConsole f;
    // The graphics flag, a character and the cursor are set beforehand so that the mode change has
    // something to reset.
    f.console.video.graphics = true;
    f.cell(0, 0).ch = 'x';
    setCursor(f.console, 5, 5);
    EXPECT_EQ(setVideoMode(f.console, 1), 0);
    int mode = 0, columns = 0, page = 0;
    getVideoMode(f.console, mode, columns, page);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(columns, 40);
    EXPECT_EQ(page, 0);
    EXPECT_FALSE(f.console.video.graphics);
    EXPECT_EQ(f.cell(0, 0).ch, ' ');
    EXPECT_EQ(f.console.video.cursorRow, 0);
    // Going from 40 columns to mode 7 must bring back 80; the refused modes 4 and 8 must then
    // leave 7 in place.
    EXPECT_EQ(setVideoMode(f.console, 7), 0);
    EXPECT_EQ(f.console.video.columns, 80);
    EXPECT_EQ(setVideoMode(f.console, 4), -1);
    EXPECT_EQ(setVideoMode(f.console, 8), -1);
    EXPECT_EQ(f.console.video.mode, 7);
}

TEST(Adapter, ColourUnlessMonochrome) {
    FakeConsole f;
    EXPECT_EQ(isColourAdapter(f.console), 1);
    EXPECT_EQ(isMonoAdapter(f.console), 0);
    // Both answers come from this one flag, so flipping it must swap them.
    f.console.video.colourAdapter = false;
    EXPECT_EQ(isColourAdapter(f.console), 0);
    EXPECT_EQ(isMonoAdapter(f.console), 1);
}

}  // namespace
}  // namespace tui
