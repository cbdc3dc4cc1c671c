// The chart's own digit set for the axis numbers and dates: glyphs 3 pixels wide and 5 high,
// drawn pixel by pixel, four pixels apart; a dash ("-" or the date separator "/") is 4 pixels
// wide and takes five.
#pragma once

#include <string_view>

#include "graphics/graphics_state.h"
#include "platform/video.h"

namespace plotmod {

constexpr int kSmallDigitHeight = 5;

// The pixels `text` advances over: the sum of its glyphs' advances.
int smallTextAdvance(std::string_view text);

// Draws digits and dashes with their top row at `top`, the first glyph's left column at `left`;
// other characters advance as a digit and draw nothing. Returns the x after the text.
int drawSmallText(gfx::GraphicsState& g, platform::VideoMemory& video, int left, int top,
                  std::string_view text, int colour);

// The same, placed so that the text with its advances ends at `right`: the last ink column is
// right − 2, leaving a pixel free before `right`.
void drawSmallTextRight(gfx::GraphicsState& g, platform::VideoMemory& video, int right, int top,
                        std::string_view text, int colour);

}  // namespace plotmod
