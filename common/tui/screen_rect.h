// Saving and restoring rectangles of the text screen, as under a help window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/console.h"

namespace tui {

// The bytes a rectangle needs: 2 per cell (character, attribute), row after row; 0 for an
// empty rectangle.
std::size_t screenRectBytes(int top, int left, int bottom, int right);

// Copy the cells of rows top..bottom, columns left..right into or out of `buffer`. −1 with
// nothing copied in modes 4..6, and also when the rectangle does not lie on the screen or the
// buffer is too small for it; else 0.
int saveScreenRect(const platform::Console& console, int top, int left, int bottom, int right,
                   std::span<std::uint8_t> buffer);
int restoreScreenRect(platform::Console& console, int top, int left, int bottom, int right,
                      std::span<const std::uint8_t> buffer);

}  // namespace tui
