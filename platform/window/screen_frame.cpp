/*
 * Draws the video memory into a frame of packed RGB pixels. renderScreen sizes the frame for the
 * current screen, then hands it to renderGraphics or renderText. The text path turns each
 * attribute into a CellLook, then lays underline and cursor over the glyph's bits. The blink phase
 * comes from the caller, who learns from the result whether any cell on show blinks.
 */
#include "platform/window/screen_frame.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kMonoTextMode = 7;

struct CellLook {
    int foreground = 7, background = 0;
    bool underline = false;
};

// The colour attribute: foreground bits 0..3, background bits 4..6.
CellLook colourLook(std::uint8_t attr) {
    // 0x1E gives foreground 14 on background 1. Bit 7 is left out here, as renderText handles
    // blinking.
    return {attr & 0x0F, (attr >> 4) & 0x07, false};
}

// The monochrome adapter knows only normal, bright, underlined, reverse and invisible.
CellLook monoLook(std::uint8_t attr) {
    // The mask drops the bright and blink bits, so 0x08 is as invisible as 0x00 and 0x78 is plain
    // reverse. Of the rest, 0x09 is both bright and underlined.
    if ((attr & 0x77) == 0x00) return {0, 0, false};
    if ((attr & 0x77) == 0x70) return {0, 7, false};
    return {(attr & 0x08) != 0 ? 15 : 7, 0, (attr & 0x07) == 0x01};
}

void renderText(const VideoMemory& video, const BitmapFont& font, bool blinkVisible,
                RgbFrame& frame, bool& blinks) {
    const bool mono = video.mode == kMonoTextMode;
    const int columns = video.columns == 40 ? 40 : kTextColumns;
    // Half the columns leave twice the room for each cell, so glyph pixels are repeated sideways
    // and the frame keeps its size.
    const int widen = kTextPixelWidth / (columns * kCellWidth);
    // The underline of the monochrome cell, on its 14-line grid's next-to-last line.
    const int underlineLine = kCellHeight - 2;
    // Stays empty when the cursor is hidden or its shape is invalid; no cell then draws one.
    std::optional<ScanLines> cursor;
    if (!video.cursorHidden)
        cursor = cursorScanLines(video.cursorStart, video.cursorEnd,
                                 mono || !video.colourAdapter ? 14 : 8);

    for (int row = 0; row < kTextRows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const TextCell& cell = video.cell(row, col);
            const CellLook look = mono ? monoLook(cell.attr) : colourLook(cell.attr);
            const std::uint32_t bg = packRgb(kPcColours[static_cast<std::size_t>(look.background)]);
            // The cursor takes the cell's foreground even while a blinking character is off.
            const std::uint32_t cursorFg =
                packRgb(kPcColours[static_cast<std::size_t>(look.foreground)]);
            const bool blinking = (cell.attr & 0x80) != 0;
            // Noted in either phase, so the result does not change as the blinking goes on and
            // off.
            blinks = blinks || blinking;
            // In the off phase the ink is the background colour, which hides the underline too.
            const std::uint32_t fg = blinking && !blinkVisible ? bg : cursorFg;
            const bool cursorHere = cursor && row == video.cursorRow && col == video.cursorCol;
            for (int y = 0; y < kCellHeight; ++y) {
                std::uint8_t bits = font.rows[cell.ch][static_cast<std::size_t>(y)];
                std::uint32_t ink = fg;
                if (look.underline && y == underlineLine) bits = 0xFF;
                // Comes after the underline, so the cursor wins on a line they share.
                if (cursorHere && y >= cursor->first && y <= cursor->last) {
                    bits = 0xFF;
                    ink = cursorFg;
                }
                std::uint32_t* out = &frame.pixels[static_cast<std::size_t>(
                    (row * kCellHeight + y) * frame.width + col * kCellWidth * widen)];
                for (int x = 0; x < kCellWidth; ++x) {
                    // The highest bit is the leftmost pixel.
                    const std::uint32_t colour = (bits & (0x80 >> x)) != 0 ? ink : bg;
                    for (int w = 0; w < widen; ++w)
                        *out++ = colour;
                }
            }
        }
    }
}

void renderGraphics(const VideoMemory& video, RgbFrame& frame) {
    // Packed once per frame; a byte index cannot leave the 256 entries.
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = packRgb(video.palette[i]);
    // A pixel array shorter than the mode (while a mode is being set up) shows colour 0.
    const std::size_t known = std::min(video.pixels.size(), frame.pixels.size());
    for (std::size_t i = 0; i < known; ++i)
        frame.pixels[i] = colours[video.pixels[i]];
    // Needed because resizing keeps old pixels, which would otherwise show through from an earlier
    // frame.
    std::fill(frame.pixels.begin() + static_cast<std::ptrdiff_t>(known), frame.pixels.end(),
              colours[0]);
}

void resize(RgbFrame& frame, int width, int height) {
    frame.width = width;
    frame.height = height;
    frame.pixels.resize(static_cast<std::size_t>(width * height));
}

}  // namespace

// Red is highest: {0x12, 0x34, 0x56} becomes 0x123456.
std::uint32_t packRgb(Rgb colour) {
    return static_cast<std::uint32_t>(colour.r) << 16 | static_cast<std::uint32_t>(colour.g) << 8 |
           colour.b;
}

// Scales a cursor shape counted in shapeHeight lines to the lines of the drawn cell. A start below
// the end line or outside the shape means no cursor, while an end too large is cut to the last
// line.
std::optional<ScanLines> cursorScanLines(int start, int end, int shapeHeight) {
    if (start < 0 || start > end || start >= shapeHeight) return std::nullopt;
    end = std::min(end, shapeHeight - 1);
    // The last line is the one before the next shape line would start, so neighbouring lines leave
    // no gap; 0..7 of 8 covers the whole cell.
    return ScanLines{start * kCellHeight / shapeHeight, (end + 1) * kCellHeight / shapeHeight - 1};
}

// A graphics mode without a size yet is drawn as text.
bool showsGraphics(const VideoMemory& video) {
    return video.graphics && video.width > 0 && video.height > 0;
}

bool renderScreen(const VideoMemory& video, const BitmapFont& font, bool blinkVisible,
                  RgbFrame& frame) {
    if (showsGraphics(video)) {
        resize(frame, video.width, video.height);
        renderGraphics(video, frame);
        return false;
    }
    // The same size for 40 and 80 columns.
    resize(frame, kTextPixelWidth, kTextPixelHeight);
    bool blinks = false;
    renderText(video, font, blinkVisible, frame, blinks);
    return blinks;
}

}  // namespace platform
