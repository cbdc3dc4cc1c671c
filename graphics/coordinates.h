// The layer's optional coordinate services: the clip rectangle, world coordinates and the
// fill spacing. All are off (spacing 1) until switched on.
#pragma once

#include "graphics/graphics_state.h"

namespace gfx {

// The clip rectangle in pixels, corners inclusive (given in either order). Drawing
// operations (pixel, lines, fills, bars, text) leave everything outside it untouched while
// clipping is on; clearing the screen and restoring images are not clipped.
void setClipRectangle(GraphicsState& state, int left, int top, int right, int bottom);
void setClipping(GraphicsState& state, bool on);

// Maps the world rectangle onto the pixel rectangle; while on, every operation that takes
// coordinates maps them first (rounding to the nearest pixel). A world rectangle of no width
// or height maps that axis onto the pixel rectangle's left or top edge.
void setWorldCoordinates(GraphicsState& state, int worldLeft, int worldTop, int worldRight,
                         int worldBottom, int left, int top, int right, int bottom);
void setWorldMapping(GraphicsState& state, bool on);

// A fill draws every n-th row from its top; n below 1 is taken as 1 (solid).
void setFillSpacing(GraphicsState& state, int n);

// A point in pixels: the point itself, or its image while world coordinates are on.
struct Point {
    int x = 0, y = 0;
};
Point toPixels(const GraphicsState& state, int x, int y);

}  // namespace gfx
