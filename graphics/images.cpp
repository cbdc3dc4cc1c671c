/*
 * Packs a screen rectangle into a byte buffer and unpacks it again. Saving and restoring use the
 * same helpers for row length, bit position and clipping, so both agree on the layout. Coordinates
 * go through toPixels first, and the current mode fixes the bits per pixel. The header records no
 * depth, so an image must be restored in a mode with the same bits per pixel as the one it was
 * saved in.
 */
#include "graphics/images.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "graphics/coordinates.h"
#include "graphics/modes.h"

namespace gfx {

namespace {

constexpr long kHeaderBytes = 4;

int bitsPerPixel(ColourKind colours) {
    switch (colours) {
        case ColourKind::kCga2:
        case ColourKind::kMono2:
            return 1;
        case ColourKind::kCga4:
            return 2;
        case ColourKind::kVga256:
            return 8;
        case ColourKind::kPc16:
        case ColourKind::kEgaMono:
            break;
    }
    return 4;
}

// Rounds up to whole bytes: 10 pixels at 2 bits are 20 bits, which take 3 bytes.
long rowBytes(long width, int bits) {
    return (width * bits + 7) / 8;
}

// Where a pixel lies in a packed row: its byte and the shift of its bits.
struct Slot {
    long byte;
    int shift;
};
// Column 5 at 2 bits starts at bit 10, so it lies in byte 1 with shift 8 - 2 - 2 = 4. The depths
// 1, 2, 4 and 8 divide a byte evenly, so a pixel does not straddle two bytes.
Slot slotOf(long column, int bits) {
    long bit = column * bits;
    return {bit / 8, 8 - bits - static_cast<int>(bit % 8)};
}

// The columns (or rows) from..to − 1 of an image placed at `origin` that lie on a screen
// axis of `extent` pixels, so that an image far off the screen costs nothing.
struct Span {
    long from, to;
};
// Origin -5, length 10 and extent 348 give 5..10; origin 715 on an extent of 720 gives 0..5. An
// image wholly off the axis gives from == to, and the loops do nothing.
Span onAxis(long origin, long length, long extent) {
    return {std::clamp(-origin, 0L, length), std::clamp(extent - origin, 0L, length)};
}

bool hasScreen(const platform::VideoMemory& video) {
    return video.graphics && video.pixels.size() == static_cast<std::size_t>(video.width) *
                                                        static_cast<std::size_t>(video.height);
}

// Checks no range: callers first test hasScreen and take x and y from onAxis spans.
std::uint8_t& pixelAt(platform::VideoMemory& video, long x, long y) {
    return video.pixels[static_cast<std::size_t>(y * video.width + x)];
}

std::uint8_t combined(std::uint8_t screen, std::uint8_t image, int combine) {
    switch (combine) {
        case kXor:
            return screen ^ image;
        case kOr:
            return screen | image;
        case kAnd:
            return screen & image;
        default:
            return image;
    }
}

}  // namespace

long imageSize(int mode, int left, int top, int right, int bottom) {
    std::optional<ModeInfo> info = findMode(mode);
    if (!info) return -1;
    long width = std::labs(static_cast<long>(right) - left) + 1;
    long height = std::labs(static_cast<long>(bottom) - top) + 1;
    // The header stores each side in 16 bits, so 65535 is the largest that fits.
    if (width > 65535 || height > 65535) return -1;
    return kHeaderBytes + height * rowBytes(width, bitsPerPixel(info->colours));
}

long saveImage(GraphicsState& state, platform::VideoMemory& video, int left, int top, int right,
               int bottom, std::span<std::uint8_t> buffer) {
    Point a = toPixels(state, left, top), b = toPixels(state, right, bottom);
    std::optional<ModeInfo> info = findMode(currentMode(state, video));
    long size = imageSize(currentMode(state, video), a.x, a.y, b.x, b.y);
    // This check comes before the first write, so a failed save leaves the buffer untouched.
    if (!info || size < 0 || buffer.size() < static_cast<std::size_t>(size)) return -1;
    long x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    long width = std::labs(static_cast<long>(b.x) - a.x) + 1;
    long height = std::labs(static_cast<long>(b.y) - a.y) + 1;
    int bits = bitsPerPixel(info->colours);
    auto mask = static_cast<std::uint8_t>((1 << bits) - 1);
    buffer[0] = static_cast<std::uint8_t>(width & 0xFF);
    buffer[1] = static_cast<std::uint8_t>(width >> 8);
    buffer[2] = static_cast<std::uint8_t>(height & 0xFF);
    buffer[3] = static_cast<std::uint8_t>(height >> 8);
    // The loop ORs pixels in, so the bytes must start at 0; pixels off the screen keep that 0.
    std::fill(buffer.begin() + kHeaderBytes, buffer.begin() + size, 0);
    long stride = rowBytes(width, bits);
    // Without a pixel array the result is still a complete image, all blank.
    if (!hasScreen(video)) return size;
    Span rows = onAxis(y0, height, video.height), columns = onAxis(x0, width, video.width);
    for (long r = rows.from; r < rows.to; ++r) {
        for (long c = columns.from; c < columns.to; ++c) {
            // The position counts from the image's left edge, not the screen's, so clipped columns
            // keep their place in the row.
            Slot s = slotOf(c, bits);
            std::uint8_t value = pixelAt(video, x0 + c, y0 + r) & mask;
            buffer[static_cast<std::size_t>(kHeaderBytes + r * stride + s.byte)] |=
                static_cast<std::uint8_t>(value << s.shift);
        }
    }
    return size;
}

int restoreImage(GraphicsState& state, platform::VideoMemory& video, int left, int top,
                 std::span<const std::uint8_t> buffer, int combine) {
    std::optional<ModeInfo> info = findMode(currentMode(state, video));
    // The four header bytes must exist before width and height are read from them.
    if (!info || buffer.size() < static_cast<std::size_t>(kHeaderBytes)) return -1;
    if (combine < kCopy || combine > kAnd) return -2;
    long width = buffer[0] | buffer[1] << 8;
    long height = buffer[2] | buffer[3] << 8;
    int bits = bitsPerPixel(info->colours);
    long stride = rowBytes(width, bits);
    if (buffer.size() < static_cast<std::size_t>(kHeaderBytes + height * stride)) return -1;
    Point at = toPixels(state, left, top);
    auto mask = static_cast<std::uint8_t>((1 << bits) - 1);
    if (!hasScreen(video)) return 0;
    Span rows = onAxis(at.y, height, video.height), columns = onAxis(at.x, width, video.width);
    for (long r = rows.from; r < rows.to; ++r) {
        for (long c = columns.from; c < columns.to; ++c) {
            long x = at.x + c, y = at.y + r;
            Slot s = slotOf(c, bits);
            // The shift binds tighter than the mask: the pixel moves to the low bits, then its
            // neighbours are cut off.
            auto value = static_cast<std::uint8_t>(
                buffer[static_cast<std::size_t>(kHeaderBytes + r * stride + s.byte)] >> s.shift &
                mask);
            std::uint8_t& screen = pixelAt(video, x, y);
            screen = combined(screen, value, combine);
        }
    }
    return 0;
}

}  // namespace gfx
