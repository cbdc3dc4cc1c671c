#include "graphics/drawing.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "graphics/canvas.h"
#include "graphics/coordinates.h"

namespace gfx {

namespace {

// The Bresenham path from (x1, y1) to (x2, y2), end points ordered left to right (top to
// bottom when vertical). Only the part of the major axis that lies on the canvas is stepped,
// so a line of any length costs at most the canvas's extent; the minor coordinate at the
// first stepped point comes from the closed form of the error term, which equals what
// stepping from the start would have accumulated. `visit(count, x, y)` gets each stepped point
// on the canvas with its count from 1. Returns the path's point count.
template <typename Visit>
long walkPath(const Canvas& canvas, int x1, int y1, int x2, int y2, Visit visit) {
    if (x1 > x2 || (x1 == x2 && y1 > y2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    long long dx = static_cast<long long>(x2) - x1;
    long long dy = static_cast<long long>(y2) - y1;
    int sy = dy < 0 ? -1 : 1;
    bool xMajor = dx >= std::llabs(dy);
    auto major = static_cast<std::uint64_t>(xMajor ? dx : std::llabs(dy));
    auto minor = static_cast<std::uint64_t>(xMajor ? std::llabs(dy) : dx);
    long count = static_cast<long>(major) + 1;
    if (canvas.empty()) return count;

    // Steps i (0..major) whose major coordinate lies on the canvas.
    long long from = 0, to = static_cast<long long>(major);
    if (xMajor) {
        from = std::max(from, static_cast<long long>(canvas.left) - x1);
        to = std::min(to, static_cast<long long>(canvas.right) - x1);
    } else if (sy > 0) {
        from = std::max(from, static_cast<long long>(canvas.top) - y1);
        to = std::min(to, static_cast<long long>(canvas.bottom) - y1);
    } else {
        from = std::max(from, y1 - static_cast<long long>(canvas.bottom));
        to = std::min(to, y1 - static_cast<long long>(canvas.top));
    }
    if (from > to) return count;

    // The error starts at half the major length and loses `minor` per step; each time it
    // would go negative the minor coordinate steps and the error regains `major`. The
    // products fit 64 bits unsigned for any two int coordinates.
    std::uint64_t half = major / 2;
    std::uint64_t i = static_cast<std::uint64_t>(from);
    std::uint64_t minorSteps = major == 0 ? 0 : (i * minor + major - 1 - half) / major;
    long long err = static_cast<long long>(half + minorSteps * major - i * minor);
    long long minorPos = static_cast<long long>(minorSteps);
    for (long long step = from; step <= to; ++step) {
        if (step > from) {
            err -= static_cast<long long>(minor);
            if (err < 0) {
                ++minorPos;
                err += static_cast<long long>(major);
            }
        }
        long long x = xMajor ? x1 + step : x1 + minorPos;
        long long y = xMajor ? y1 + sy * minorPos : y1 + sy * step;
        if (x >= canvas.left && x <= canvas.right && y >= canvas.top && y <= canvas.bottom)
            visit(step + 1, static_cast<int>(x), static_cast<int>(y));
    }
    return count;
}

// The fast paths: one run of a pixel row or column, clipped to the canvas.
void horizontalRun(const Canvas& canvas, int xa, int xb, int y) {
    if (y < canvas.top || y > canvas.bottom) return;
    int from = std::max(std::min(xa, xb), canvas.left);
    int to = std::min(std::max(xa, xb), canvas.right);
    if (from > to) return;
    std::fill(canvas.row(y) + from, canvas.row(y) + to + 1, canvas.value);
}

void verticalRun(const Canvas& canvas, int x, int ya, int yb) {
    if (x < canvas.left || x > canvas.right) return;
    int from = std::max(std::min(ya, yb), canvas.top);
    int to = std::min(std::max(ya, yb), canvas.bottom);
    for (int y = from; y <= to; ++y)
        canvas.row(y)[x] = canvas.value;
}

}  // namespace

void pixel(GraphicsState& state, platform::VideoMemory& video, int x, int y, int colour) {
    Point p = toPixels(state, x, y);
    canvasFor(state, video, colour).plot(p.x, p.y);
}

void line(GraphicsState& state, platform::VideoMemory& video, int x1, int y1, int x2, int y2,
          int colour) {
    Point a = toPixels(state, x1, y1), b = toPixels(state, x2, y2);
    Canvas canvas = canvasFor(state, video, colour);
    if (canvas.empty()) return;
    if (a.y == b.y) {
        horizontalRun(canvas, a.x, b.x, a.y);
    } else if (a.x == b.x) {
        verticalRun(canvas, a.x, a.y, b.y);
    } else {
        walkPath(canvas, a.x, a.y, b.x, b.y,
                 [&](long, int x, int y) { canvas.row(y)[x] = canvas.value; });
    }
}

long dottedLine(GraphicsState& state, platform::VideoMemory& video, int x1, int y1, int x2, int y2,
                int colour) {
    Point a = toPixels(state, x1, y1), b = toPixels(state, x2, y2);
    Canvas canvas = canvasFor(state, video, colour);
    return walkPath(canvas, a.x, a.y, b.x, b.y, [&](long count, int x, int y) {
        if (count % 4 != 0) canvas.row(y)[x] = canvas.value;
    });
}

int fillRectangle(GraphicsState& state, platform::VideoMemory& video, int left, int top, int right,
                  int bottom, int colour) {
    Point a = toPixels(state, left, top), b = toPixels(state, right, bottom);
    Canvas canvas = canvasFor(state, video, colour);
    if (canvas.empty()) return 0;
    long long y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    long long spacing = std::max(state.fillSpacing, 1);
    // The first drawn row on the canvas keeps the spacing counted from the rectangle's top.
    long long first = y0;
    if (first < canvas.top) first += (canvas.top - y0 + spacing - 1) / spacing * spacing;
    for (long long y = first; y <= y1 && y <= canvas.bottom; y += spacing)
        horizontalRun(canvas, a.x, b.x, static_cast<int>(y));
    return 0;
}

int bar(GraphicsState& state, platform::VideoMemory& video, int x, int bottom, int width,
        int height, int colour) {
    auto clampInt = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, -2147483647 - 1, 2147483647));
    };
    return fillRectangle(state, video, x, clampInt(static_cast<long long>(bottom) - height),
                         clampInt(static_cast<long long>(x) + width), bottom, colour);
}

}  // namespace gfx
