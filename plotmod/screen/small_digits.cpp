/*
 * Draws short runs of digits and dashes from a built-in bitmap table, left to right or ending at a
 * given x. Measuring and drawing take their steps from the same advance function, which keeps
 * right-aligned text exact; a new character width has to go in there.
 */
#include "plotmod/screen/small_digits.h"

#include <array>
#include <cstdint>

#include "graphics/drawing.h"

namespace plotmod {

namespace {

constexpr int kDigitWidth = 3;
constexpr int kDigitAdvance = 4;
constexpr int kDashWidth = 4;
constexpr int kDashAdvance = 5;
constexpr int kDashRow = 2;

// Rows from the top; bit 2 is the left column.
constexpr std::array<std::array<std::uint8_t, kSmallDigitHeight>, 10> kDigitGlyphs = {{
    {0b111, 0b101, 0b101, 0b101, 0b111},  // 0
    {0b010, 0b110, 0b010, 0b010, 0b111},  // 1
    {0b111, 0b001, 0b111, 0b100, 0b111},  // 2
    {0b111, 0b001, 0b011, 0b001, 0b111},  // 3
    {0b101, 0b101, 0b111, 0b001, 0b001},  // 4
    {0b111, 0b100, 0b111, 0b001, 0b111},  // 5
    {0b111, 0b100, 0b111, 0b101, 0b111},  // 6
    {0b111, 0b001, 0b010, 0b010, 0b010},  // 7
    {0b111, 0b101, 0b111, 0b101, 0b111},  // 8
    {0b111, 0b101, 0b111, 0b001, 0b111},  // 9
}};

bool isDash(char c) {
    return c == '-' || c == '/';
}

int advanceOf(char c) {
    return isDash(c) ? kDashAdvance : kDigitAdvance;
}

// `digit` must be 0 to 9, since it indexes the table unchecked; drawSmallText tests the character
// first. Only set bits are painted, so whatever lies behind the glyph stays visible.
void drawDigit(gfx::GraphicsState& g, platform::VideoMemory& video, int left, int top, int digit,
               int colour) {
    const auto& glyph = kDigitGlyphs[static_cast<std::size_t>(digit)];
    for (int row = 0; row < kSmallDigitHeight; ++row) {
        for (int col = 0; col < kDigitWidth; ++col) {
            // Column 0 tests bit 2 and column 2 tests bit 0: 0b110 paints the left and middle
            // pixels.
            if (glyph[static_cast<std::size_t>(row)] & (1 << (kDigitWidth - 1 - col))) {
                gfx::pixel(g, video, left + col, top + row, colour);
            }
        }
    }
}

}  // namespace

int smallTextAdvance(std::string_view text) {
    int width = 0;
    for (char c : text)
        width += advanceOf(c);
    return width;
}

int drawSmallText(gfx::GraphicsState& g, platform::VideoMemory& video, int left, int top,
                  std::string_view text, int colour) {
    int x = left;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            drawDigit(g, video, x, top, c - '0', colour);
        } else if (isDash(c)) {
            gfx::line(g, video, x, top + kDashRow, x + kDashWidth - 1, top + kDashRow, colour);
        }
        x += advanceOf(c);
    }
    return x;
}

void drawSmallTextRight(gfx::GraphicsState& g, platform::VideoMemory& video, int right, int top,
                        std::string_view text, int colour) {
    // "120" advances 12, so with `right` = 34 it starts at 22 and its last digit fills columns 30
    // to 32.
    drawSmallText(g, video, right - smallTextAdvance(text), top, text, colour);
}

}  // namespace plotmod
