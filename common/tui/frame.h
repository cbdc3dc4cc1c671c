// Frames, divider lines and the exploding window.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/console.h"

namespace tui {

// One frame style: its six characters in code page 437.
struct FrameStyle {
    std::uint8_t horizontal, vertical, topLeft, topRight, bottomRight, bottomLeft;
};

// Style 0 none, 1 single, 2 double, 3 double horizontal with single vertical (the maintenance
// screens), 4 blank, 5 corners only.
inline constexpr std::array<FrameStyle, 6> kFrameStyles = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0xC4, 0xB3, 0xDA, 0xBF, 0xD9, 0xC0},
    {0xCD, 0xBA, 0xC9, 0xBB, 0xBC, 0xC8},
    {0xCD, 0xB3, 0xD5, 0xB8, 0xBE, 0xD4},
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
    {0x20, 0x20, 0xDA, 0xBF, 0xD9, 0xC0},
}};

// The frame of `style` with its corners at the given rows and columns, in (fg, bg); nothing
// when right − left − 1 <= 0 or top >= bottom. A title that is not empty and does not begin
// with "&" stands centred on the top row in (titleFg, bg), kept to the edge between the
// corners (a longer one is cut there). −1 for a style outside the table (nothing drawn),
// else 0.
int drawFrame(platform::Console& console, int top, int bottom, int left, int right, int style,
              int fg, int bg, int titleFg, std::string_view title);

// ├, width − 1 × ─, ┤ from (row, col): a line across a single-line frame. Returns 0.
int drawDivider(platform::Console& console, int row, int col, int width, int fg, int bg);

// Hides the cursor, lets the window grow outwards from its middle column (shown step by
// step), then draws its frame and clears its interior in (fg, bg). Returns drawFrame's result.
int openWindow(platform::Console& console, int left, int top, int right, int bottom, int style,
               int fg, int bg, int titleFg, std::string_view title);

}  // namespace tui
