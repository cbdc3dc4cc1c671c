// Where the drawing operations may write: the pixel array of the current mode, narrowed to
// the clip rectangle while clipping is on. Nothing is ever written outside the array.
#pragma once

#include <cstdint>

#include "graphics/graphics_state.h"
#include "platform/video.h"

namespace gfx {

struct Canvas {
    platform::VideoMemory& video;
    int left = 0, top = 0, right = -1, bottom = -1;  // empty when right < left
    std::uint8_t value = 0;                          // the pixel value being drawn

    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool empty() const { return right < left || bottom < top; }
    std::uint8_t* row(int y) const {
        return video.pixels.data() + static_cast<std::ptrdiff_t>(y) * video.width;
    }
    void plot(int x, int y) const {
        if (contains(x, y)) row(y)[x] = value;
    }
};

// The canvas for drawing `colour` in the current mode; empty when no graphics mode is set.
Canvas canvasFor(const GraphicsState& state, platform::VideoMemory& video, int colour);

}  // namespace gfx
