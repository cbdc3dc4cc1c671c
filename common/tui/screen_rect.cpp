/*
 * Copies rectangles between the text cells and a byte buffer owned by the caller. Saving and
 * restoring pass the same check and walk the cells in the same order, so a buffer goes back cell
 * for cell when given the same corners. The buffer records neither corners nor size, which the
 * caller has to keep.
 */
#include "common/tui/screen_rect.h"

#include "common/tui/cells.h"

namespace tui {

namespace {

// Whether the rectangle can be copied at all. The snow-free copies of a CGA reduce to plain
// cell copies here; what remains of them is the refusal in the colour graphics modes.
bool copyable(const platform::VideoMemory& video, int top, int left, int bottom, int right,
              std::size_t bufferSize) {
    if (isColourGraphicsMode(video.mode)) return false;
    if (top < 0 || left < 0 || bottom >= platform::kTextRows || right >= screenColumns(video) ||
        bottom < top || right < left)
        return false;
    // A larger buffer is accepted and only its front part is used.
    return bufferSize >= screenRectBytes(top, left, bottom, right);
}

}  // namespace

std::size_t screenRectBytes(int top, int left, int bottom, int right) {
    // The corners are inclusive: rows 3..4 and columns 4..5 need 2 × 2 × 2 = 8 bytes. Reversed
    // corners return early, as a negative extent would turn into a huge size_t.
    if (bottom < top || right < left) return 0;
    return static_cast<std::size_t>(bottom - top + 1) * static_cast<std::size_t>(right - left + 1) *
           2;
}

int saveScreenRect(const platform::Console& console, int top, int left, int bottom, int right,
                   std::span<std::uint8_t> buffer) {
    const platform::VideoMemory& video = console.video;
    if (!copyable(video, top, left, bottom, right, buffer.size())) return -1;
    std::size_t at = 0;
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) {
            const platform::TextCell& cell = video.cell(row, col);
            buffer[at++] = cell.ch;
            buffer[at++] = cell.attr;
        }
    }
    return 0;
}

int restoreScreenRect(platform::Console& console, int top, int left, int bottom, int right,
                      std::span<const std::uint8_t> buffer) {
    platform::VideoMemory& video = console.video;
    if (!copyable(video, top, left, bottom, right, buffer.size())) return -1;
    std::size_t at = 0;
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) {
            video.cell(row, col) = {buffer[at], buffer[at + 1]};
            at += 2;
        }
    }
    return 0;
}

}  // namespace tui
