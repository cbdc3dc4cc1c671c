/*
 * Draws strings glyph by glyph at the current position held in GraphicsState, which every drawn
 * character moves on. text sets that position and hands over to textInDirection, which finds the
 * font, records the string in the trace and then alternates between drawing a cell and stepping.
 * Clipping affects the pixels only: position and trace advance the same way off the screen.
 */
#include "graphics/text.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "graphics/canvas.h"
#include "graphics/coordinates.h"

namespace gfx {

namespace {

struct Step {
    int dx, dy;  // in character cells
};

// Indexed by direction code, so the order must match the Direction enum. Each odd entry is the
// opposite of the even one before it.
constexpr std::array<Step, 8> kSteps = {{
    {1, 0},
    {-1, 0},
    {0, 1},
    {0, -1},
    {1, -1},
    {-1, 1},
    {1, 1},
    {-1, -1},
}};

// One character with the bottom row of its cell at y; a cell off the canvas is skipped
// before any pixel of it is worked out.
void drawGlyph(const Canvas& canvas, const platform::BitmapFont& font, std::uint8_t c, int x,
               int y) {
    // Worked out in long long because y may lie at the edge of the int range. With y = 50 and a
    // height of 4 the top row is 47.
    long long top = static_cast<long long>(y) - (font.height - 1);
    if (x > canvas.right || static_cast<long long>(x) + 7 < canvas.left || top > canvas.bottom ||
        y < canvas.top)
        return;
    const auto& rows = font.rows[c];
    for (int r = 0; r < font.height; ++r) {
        std::uint8_t bits = rows[static_cast<std::size_t>(r)];
        // The highest bit is the leftmost pixel: 0x80 lights x and 0x01 lights x + 7. A blank row
        // ends at once.
        for (int b = 0; bits != 0 && b < 8; ++b)
            if (bits & (0x80 >> b)) canvas.plot(x + b, static_cast<int>(top) + r);
    }
}

// A position far off the screen stops at the edge of the int range instead of wrapping.
int advance(int position, int by) {
    // From 2147483640 a step of 8 would pass INT_MAX, so the position becomes 2147483647.
    long long p = static_cast<long long>(position) + by;
    return static_cast<int>(std::clamp<long long>(p, INT_MIN, INT_MAX));
}

// Gives nullptr for a slot number out of range as well as for an empty slot. The pointer refers
// into the state, so it holds only while that slot is left alone.
const Font* fontIn(const GraphicsState& state, int slot) {
    if (slot < 0 || slot >= kFontSlots) return nullptr;
    const std::optional<Font>& font = state.fonts[static_cast<std::size_t>(slot)];
    return font ? &*font : nullptr;
}

}  // namespace

void moveTo(GraphicsState& state, int x, int y) {
    Point p = toPixels(state, x, y);
    state.x = p.x;
    state.y = p.y;
}

int text(GraphicsState& state, platform::VideoMemory& video, int slot, std::string_view text,
         int colour, int x, int y) {
    moveTo(state, x, y);
    return textInDirection(state, video, slot, text, kRight, colour);
}

int textInDirection(GraphicsState& state, platform::VideoMemory& video, int slot,
                    std::string_view text, int direction, int colour) {
    const Font* font = fontIn(state, slot);
    if (font == nullptr || direction < 0 || direction > 7) return -1;
    // Recorded after the checks, so a refused call leaves no trace, and before the loop, which
    // changes the starting position.
    video.textTrace.push_back({state.x, state.y, colour, std::string(text)});
    Canvas canvas = canvasFor(state, video, colour);
    Step step = kSteps[static_cast<std::size_t>(direction)];
    int cellWidth = font->glyphs.width, cellHeight = font->glyphs.height;
    bool reverse = direction % 2 == 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Going left from x = 200 in an 8-pixel font, "AB" puts B at 200 and A at 192, and the
        // position ends at 184.
        auto c = static_cast<std::uint8_t>(text[reverse ? text.size() - 1 - i : i]);
        if (!canvas.empty()) drawGlyph(canvas, font->glyphs, c, state.x, state.y);
        state.x = advance(state.x, step.dx * cellWidth);
        state.y = advance(state.y, step.dy * cellHeight);
    }
    return 0;
}

}  // namespace gfx
