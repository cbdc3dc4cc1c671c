// The text screen and its cursor: writing, erasing, clearing and scrolling cells, the video
// mode and the cursor shape. Every operation works on the console's video memory; the
// backend shows it when the program next waits for or polls a key.
//
// Operations that do not say they move the cursor leave it where it was.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/console.h"

namespace tui {

// Texts are code page 437 bytes; a NUL ends a text early.

// `count` copies of `ch` in the attribute of (fg, bg) from the cursor on. Returns 0.
int writeCells(platform::Console& console, int count, std::uint8_t ch, int fg, int bg);

// As writeCells, keeping each cell's attribute. Returns 0.
int writeChars(platform::Console& console, int count, std::uint8_t ch);

// The text from the cursor on, one cell at a time, the cursor moving one column right after
// each character. Returns 0.
int putText(platform::Console& console, std::string_view text, int fg, int bg);

// setCursor (row, col), then putText. Returns 0.
int putTextAt(platform::Console& console, int row, int col, int fg, int bg, std::string_view text);

// The text on the cursor's row from column (columns − length) / 2. −1 for an empty text
// (nothing written), else 0.
int putCentred(platform::Console& console, std::string_view text, int fg, int bg);

// Blanks |n| cells from (row, col), keeping their attributes: to the right for n > 0, running
// on into the next row; to the left for n < 0, running back into the row above; stopping at
// the edges of the screen. The count erased; −1 for a row outside 0..24, −2 for a column
// outside the mode's columns.
int eraseChars(platform::Console& console, int row, int col, int n);

// Blanks the whole screen in (fg, bg) (in modes 4..6: sets the mode again) and puts the
// cursor at (0, 0). Returns 0.
int clearScreen(platform::Console& console, int fg, int bg);

// Scrolls the rectangle up (down = 0) or down by `lines`, filling with blanks of (fg, bg);
// lines = 0 clears it. −1 without drawing for a rectangle or line count out of bounds, else 0.
int scrollWindow(platform::Console& console, int lines, int fg, int bg, int top, int left,
                 int bottom, int right, int down);

// The cursor. setCursor takes any position (writes outside the screen are dropped).
int setCursor(platform::Console& console, int row, int col);
int getCursor(const platform::Console& console, int& row, int& col);
int cursorRight(platform::Console& console);  // no bound check
int cursorLeft(platform::Console& console);   // −1 and no move in column 0

// The video mode, its columns and the active page.
int getVideoMode(const platform::Console& console, int& mode, int& columns, int& page);

// Sets text mode 0..3 or 7 (40 columns in modes 0 and 1), which blanks the screen and homes
// the cursor. −1 for any other mode: graphics modes are the graphics layer's.
int setVideoMode(platform::Console& console, int mode);

// Shows (hidden = 0) or hides the cursor with scan lines start..end, each 0..13 (else −1). On
// a colour adapter the monochrome underline 12..13 becomes the colour underline 6..7.
int setCursorShape(platform::Console& console, int hidden, int start, int end);

// 1 unless the machine started with a monochrome adapter; isMonoAdapter is the opposite.
int isColourAdapter(const platform::Console& console);
int isMonoAdapter(const platform::Console& console);

}  // namespace tui
