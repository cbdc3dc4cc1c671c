/*
 * Keeps the clip rectangle, world mapping and fill spacing in the GraphicsState and turns them
 * into what drawing needs: a point in pixels and the area that may be written. The setters only
 * store values; toPixels and canvasFor read them afresh at each call, so a change takes effect
 * with the next operation drawn. A rectangle and its switch are stored apart and can be set in
 * either order.
 */
#include "graphics/coordinates.h"

#include <algorithm>
#include <cmath>

#include "graphics/canvas.h"
#include "graphics/modes.h"

namespace gfx {

namespace {

// One axis of the world mapping, rounded half away from zero.
int mapAxis(int v, int worldFrom, int worldTo, int from, int to) {
    // A world axis of no length would divide by zero below.
    if (worldTo == worldFrom) return from;
    // The differences are taken in 64 bits because two ints can lie further apart than an int
    // holds. World 0..1000 onto 0..639 takes 500 to t = 0.5, p = 319.5, rounded to 320.
    double t = static_cast<double>(static_cast<long long>(v) - worldFrom) /
               static_cast<double>(static_cast<long long>(worldTo) - worldFrom);
    double p = std::round(from + t * (static_cast<double>(to) - from));
    // Points outside the world rectangle are extrapolated, so p can leave the int range, where the
    // cast would be undefined.
    return static_cast<int>(std::clamp(p, -2147483648.0, 2147483647.0));
}

}  // namespace

void setClipRectangle(GraphicsState& state, int left, int top, int right, int bottom) {
    state.clip.left = std::min(left, right);
    state.clip.right = std::max(left, right);
    state.clip.top = std::min(top, bottom);
    state.clip.bottom = std::max(top, bottom);
}

void setClipping(GraphicsState& state, bool on) {
    state.clip.enabled = on;
}

void setWorldCoordinates(GraphicsState& state, int worldLeft, int worldTop, int worldRight,
                         int worldBottom, int left, int top, int right, int bottom) {
    // The assignment below replaces the whole struct, so the switch is carried over.
    bool enabled = state.world.enabled;
    state.world = {enabled, worldLeft, worldTop, worldRight, worldBottom, left, top, right, bottom};
}

void setWorldMapping(GraphicsState& state, bool on) {
    state.world.enabled = on;
}

void setFillSpacing(GraphicsState& state, int n) {
    state.fillSpacing = std::max(n, 1);
}

Point toPixels(const GraphicsState& state, int x, int y) {
    if (!state.world.enabled) return {x, y};
    const WorldCoordinates& w = state.world;
    return {mapAxis(x, w.worldLeft, w.worldRight, w.left, w.right),
            mapAxis(y, w.worldTop, w.worldBottom, w.top, w.bottom)};
}

Canvas canvasFor(const GraphicsState& state, platform::VideoMemory& video, int colour) {
    Canvas canvas{video};
    std::optional<ModeInfo> info = findMode(currentMode(state, video));
    // Canvas::row computes addresses from width alone, so the array must match the stated size
    // exactly before a non-empty canvas is handed out.
    bool sized = video.width > 0 && video.height > 0 &&
                 video.pixels.size() ==
                     static_cast<std::size_t>(video.width) * static_cast<std::size_t>(video.height);
    if (!info || !video.graphics || !sized) return canvas;
    canvas.value = static_cast<std::uint8_t>(pixelValue(info->colours, colour));
    canvas.left = 0;
    canvas.top = 0;
    canvas.right = video.width - 1;
    canvas.bottom = video.height - 1;
    // A clip rectangle wholly off the screen leaves right < left or bottom < top, which is an
    // empty canvas.
    if (state.clip.enabled) {
        canvas.left = std::max(canvas.left, state.clip.left);
        canvas.top = std::max(canvas.top, state.clip.top);
        canvas.right = std::min(canvas.right, state.clip.right);
        canvas.bottom = std::min(canvas.bottom, state.clip.bottom);
    }
    return canvas;
}

}  // namespace gfx
