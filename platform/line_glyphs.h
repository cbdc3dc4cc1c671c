// The line-drawing, shade and block characters of code page 437 (176 to 223) drawn from their
// geometry for a cell of any size, as terminals draw them: console fonts often map the double
// lines onto the single ones, or lack the blocks, and a frame must show its own style.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/console_font.h"

namespace platform {

constexpr int kFirstLineGlyph = 176;
constexpr int kLastLineGlyph = 223;

// The pixels of character `ch` (176 to 223) in a cell `width` (1 to 32) × `height` pixels:
// one word per row, bit (width − 1 − x) for column x, so that bit 7 is the leftmost pixel of an
// 8-pixel cell. Empty for any other character or size.
std::vector<std::uint32_t> lineGlyph(int ch, int width, int height);

// Replaces the font's characters 176 to 223 with the drawn ones.
void drawLineGlyphs(BitmapFont& font);

// The window's font: the machine's console font of cell height `height`, its characters 176
// to 223 drawn. Nothing when the machine has no such font.
std::optional<BitmapFont> loadWindowFont(int height);

}  // namespace platform
