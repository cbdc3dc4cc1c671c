// Text on the graphics screen in the fonts of the slots. Glyphs are drawn upright in the
// given colour over what is there; the cell's blank pixels are left alone.
#pragma once

#include <string_view>

#include "graphics/graphics_state.h"
#include "platform/video.h"

namespace gfx {

// How the current position moves after each character, by direction code 0..7.
enum Direction : int {
    kRight = 0,
    kLeft = 1,
    kDown = 2,
    kUp = 3,
    kUpRight = 4,
    kDownLeft = 5,
    kDownRight = 6,
    kUpLeft = 7,
};

// Sets the current position, where the next text in a direction starts.
void moveTo(GraphicsState& state, int x, int y);

// Sets the current position to (x, y) and draws `text` (code page 437) in direction 0; y is
// the bottom pixel row of the character cell. The position ends after the last character.
// Returns 0, or −1 when the slot number is not 0..7 or the slot is empty (nothing is drawn,
// the position is still set).
int text(GraphicsState& state, platform::VideoMemory& video, int slot, std::string_view text,
         int colour, int x, int y);

// Draws `text` at the current position in `direction`, the position moving by one character
// cell after each character. On the odd codes the characters are drawn last first, so the
// text still reads in its normal order and its last character stands at the starting
// position. Each text drawn is recorded in the video memory's text trace at its starting
// position. Returns 0, or −1 for a bad or empty slot or a direction not 0..7.
int textInDirection(GraphicsState& state, platform::VideoMemory& video, int slot,
                    std::string_view text, int direction, int colour);

}  // namespace gfx
