// The video memory drawn into a picture: the text screen with the machine's VGA font, or the
// graphics screen at its mode's own resolution, as colour indexes with their palette, and in
// RGB. Every console that shows pictures (the window, a terminal's pictures, saved files)
// draws through here. Pure, so that it can be checked without a display.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/console_font.h"
#include "platform/picture_layout.h"
#include "platform/video.h"

namespace platform {

// One 0x00RRGGBB word per pixel, row after row.
struct RgbFrame {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// One colour index per pixel, row after row, and the colours they stand for: the mode's
// palette, or the 16 PC colours for the text screen.
struct IndexedFrame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    std::array<Rgb, 256> palette{};
    int colours = 0;  // the palette entries in use: one more than the highest index drawn

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Text cells are 8 × 16 pixels (16 × 16 in the 40-column modes): 640 × 400 for the screen.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kTextPixelWidth = kTextColumns * kCellWidth;
constexpr int kTextPixelHeight = kTextRows * kCellHeight;

std::uint32_t packRgb(Rgb colour);

// The scan lines of a 16-line cell that a cursor shape of `start` … `end` covers, where
// the shape is given in lines of a cell `shapeHeight` high (8 on colour adapters, 14 on the
// monochrome one). Nothing when the shape is empty (start after end, or below the cell).
struct ScanLines {
    int first = 0, last = 0;
    friend bool operator==(const ScanLines&, const ScanLines&) = default;
};
std::optional<ScanLines> cursorScanLines(int start, int end, int shapeHeight);

// Whether the graphics screen is shown rather than the text screen.
bool showsGraphics(const VideoMemory& video);

// Draws whatever mode is current into `frame` (resized to fit) as colour indexes.
// `blinkVisible` and the result as for renderScreen.
bool renderIndexed(const VideoMemory& video, const BitmapFont& font, bool blinkVisible,
                   IndexedFrame& frame);

// The graphics screen's pixels and palette at the mode's own resolution.
IndexedFrame graphicsFrame(const VideoMemory& video);

// The graphics screen on the 4:3 glass at the mode's own width (picture_layout.h's
// shapedSize), as saved pictures show it.
IndexedFrame shapedGraphicsFrame(const VideoMemory& video);

// `frame` drawn `width` × `height`, each pixel taking the source pixel it falls on; the
// palette goes along.
IndexedFrame scaledFrame(const IndexedFrame& frame, int width, int height);

// The indexes turned into their colours.
void toRgb(const IndexedFrame& indexed, RgbFrame& frame);

// Draws whatever mode is current into `frame` (resized to fit). `blinkVisible` says whether
// blinking characters show their foreground in this half of the blink period. Returns true
// when something on the screen blinks, so that the caller redraws when the phase turns.
bool renderScreen(const VideoMemory& video, const BitmapFont& font, bool blinkVisible,
                  RgbFrame& frame);

}  // namespace platform
