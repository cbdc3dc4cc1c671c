// Saving a screen rectangle into a buffer and writing it back, as pop-up windows do.
//
// Buffer layout: the rectangle's width and height as two 16-bit little-endian numbers, then
// its rows from the top, each packed from the left at the mode's bits per pixel (1 on the
// two-colour modes, 2 on the CGA four-colour modes, 4 on the 16-colour and EGA monochrome
// modes, 8 on the 256-colour mode), the first pixel in the high bits, each row padded to a
// whole byte — the layout a row has in display memory.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/graphics_state.h"
#include "platform/video.h"

namespace gfx {

// How a restored image meets the pixels under it.
enum CombineCode : int {
    kCopy = 1,  // the image replaces them
    kXor = 2,
    kOr = 3,
    kAnd = 4,
};

// Bytes needed to save the rectangle (corners inclusive, in either order) in `mode`; −1 when
// the mode is not in the table or the rectangle is wider or taller than 65535 pixels.
long imageSize(int mode, int left, int top, int right, int bottom);

// Copies the rectangle of the current mode into the buffer; pixels outside the screen are
// saved as 0. The bytes written, or −1 when the current mode is not in the table or the
// buffer is smaller than imageSize.
long saveImage(GraphicsState& state, platform::VideoMemory& video, int left, int top, int right,
               int bottom, std::span<std::uint8_t> buffer);

// Writes a saved rectangle back with its top-left corner at (left, top), combined with the
// screen by `combine`; the parts off the screen are left out. 0, −1 when the current mode is
// not in the table or the buffer is shorter than its header says, −2 for an unknown combine
// code.
int restoreImage(GraphicsState& state, platform::VideoMemory& video, int left, int top,
                 std::span<const std::uint8_t> buffer, int combine);

}  // namespace gfx
