// Pixels, solid and dotted lines, filled rectangles and bars, in the current mode's colour
// numbers. Everything is clipped to the pixel array (and to the clip rectangle while it is
// on); while world coordinates are on, coordinates are mapped first.
#pragma once

#include "graphics/graphics_state.h"
#include "platform/video.h"

namespace gfx {

// Sets one pixel.
void pixel(GraphicsState& state, platform::VideoMemory& video, int x, int y, int colour);

// A solid line, both end points drawn; a line whose end points coincide draws one pixel.
void line(GraphicsState& state, platform::VideoMemory& video, int x1, int y1, int x2, int y2,
          int colour);

// The path of `line` walked from its left end (its top end when vertical), counting points
// from 1 and leaving out every point whose count is a multiple of 4. Returns the count of the
// path's points, the first included, whether or not they were drawn or clipped.
long dottedLine(GraphicsState& state, platform::VideoMemory& video, int x1, int y1, int x2, int y2,
                int colour);

// Fills the rectangle, both corners inclusive (in either order), every fill-spacing-th row
// from its top. Returns 0.
int fillRectangle(GraphicsState& state, platform::VideoMemory& video, int left, int top, int right,
                  int bottom, int colour);

// The rectangle from (x, bottom − height) to (x + width, bottom), filled. Returns 0.
int bar(GraphicsState& state, platform::VideoMemory& video, int x, int bottom, int width,
        int height, int colour);

}  // namespace gfx
