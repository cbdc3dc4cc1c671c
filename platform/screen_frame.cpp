/*
 * Draws the video memory as colour indexes and, where asked, turns these into RGB words.
 * renderIndexed picks the path: a graphics screen is copied with its own palette, while a text
 * screen is drawn cell by cell from the font in the 16 PC colours. Scaling works on finished
 * indexed frames, so it mixes no colours. No state is kept between calls; the blink phase comes
 * from the caller, and the result tells whether it matters.
 */
#include "platform/screen_frame.h"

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
    return {attr & 0x0F, (attr >> 4) & 0x07, false};
}

// The monochrome adapter knows only normal, bright, underlined, reverse and invisible.
CellLook monoLook(std::uint8_t attr) {
    // The mask drops the blink and bright bits, so 0x08 and 0x80 are invisible too, and 0x78 is
    // plain reverse. Anything else is normal text: 0x1E gives 0x16 here and comes out bright by
    // its bit 3.
    if ((attr & 0x77) == 0x00) return {0, 0, false};
    if ((attr & 0x77) == 0x70) return {0, 7, false};
    return {(attr & 0x08) != 0 ? 15 : 7, 0, (attr & 0x07) == 0x01};
}

void renderText(const VideoMemory& video, const BitmapFont& font, bool blinkVisible,
                IndexedFrame& frame, bool& blinks) {
    const bool mono = video.mode == kMonoTextMode;
    const int columns = video.columns == 40 ? 40 : kTextColumns;
    // 640 / (80 × 8) = 1 and 640 / (40 × 8) = 2, so both widths fill the whole row of the frame
    // and no old pixel is left between cells.
    const int widen = kTextPixelWidth / (columns * kCellWidth);
    // The underline of the monochrome cell, on its 14-line grid's next-to-last line.
    const int underlineLine = kCellHeight - 2;
    std::optional<ScanLines> cursor;
    if (!video.cursorHidden)
        cursor = cursorScanLines(video.cursorStart, video.cursorEnd,
                                 mono || !video.colourAdapter ? 14 : 8);

    for (int row = 0; row < kTextRows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const TextCell& cell = video.cell(row, col);
            const CellLook look = mono ? monoLook(cell.attr) : colourLook(cell.attr);
            const auto bg = static_cast<std::uint8_t>(look.background);
            // The cursor takes the cell's foreground even while a blinking character is off.
            const auto cursorFg = static_cast<std::uint8_t>(look.foreground);
            const bool blinking = (cell.attr & 0x80) != 0;
            blinks = blinks || blinking;
            const std::uint8_t fg = blinking && !blinkVisible ? bg : cursorFg;
            const bool cursorHere = cursor && row == video.cursorRow && col == video.cursorCol;
            for (int y = 0; y < kCellHeight; ++y) {
                std::uint8_t bits = font.rows[cell.ch][static_cast<std::size_t>(y)];
                std::uint8_t ink = fg;
                // The ink is still `fg`, so the underline of a blinking cell vanishes together
                // with its character.
                if (look.underline && y == underlineLine) bits = 0xFF;
                // Tested after the underline so that the cursor wins on a line they share, and
                // stays visible in the off phase.
                if (cursorHere && y >= cursor->first && y <= cursor->last) {
                    bits = 0xFF;
                    ink = cursorFg;
                }
                std::uint8_t* out = &frame.pixels[static_cast<std::size_t>(
                    (row * kCellHeight + y) * frame.width + col * kCellWidth * widen)];
                for (int x = 0; x < kCellWidth; ++x) {
                    // The glyph's highest bit is its leftmost pixel: 0x80 inks only x = 0.
                    const std::uint8_t colour = (bits & (0x80 >> x)) != 0 ? ink : bg;
                    for (int w = 0; w < widen; ++w)
                        *out++ = colour;
                }
            }
        }
    }
    std::copy(kPcColours.begin(), kPcColours.end(), frame.palette.begin());
    frame.colours = static_cast<int>(kPcColours.size());
}

void renderGraphics(const VideoMemory& video, IndexedFrame& frame) {
    // A pixel array shorter than the mode (while a mode is being set up) shows colour 0.
    const std::size_t known = std::min(video.pixels.size(), frame.pixels.size());
    std::copy_n(video.pixels.begin(), known, frame.pixels.begin());
    std::fill(frame.pixels.begin() + static_cast<std::ptrdiff_t>(known), frame.pixels.end(), 0);
    frame.palette = video.palette;
    // Counts by the highest index drawn, not by distinct colours: a picture of 0 and 9 alone has
    // 10. An empty frame counts 1.
    const auto highest = std::max_element(frame.pixels.begin(), frame.pixels.end());
    frame.colours = highest == frame.pixels.end() ? 1 : *highest + 1;
}

// Pixels that fit both sizes keep their old values, so callers must overwrite the whole frame. The
// sides must not be negative.
void resize(IndexedFrame& frame, int width, int height) {
    frame.width = width;
    frame.height = height;
    frame.pixels.resize(static_cast<std::size_t>(width * height));
}

}  // namespace

std::uint32_t packRgb(Rgb colour) {
    return static_cast<std::uint32_t>(colour.r) << 16 | static_cast<std::uint32_t>(colour.g) << 8 |
           colour.b;
}

std::optional<ScanLines> cursorScanLines(int start, int end, int shapeHeight) {
    // This also rejects a negative end, since start would then lie after it.
    if (start < 0 || start > end || start >= shapeHeight) return std::nullopt;
    end = std::min(end, shapeHeight - 1);
    return ScanLines{start * kCellHeight / shapeHeight, (end + 1) * kCellHeight / shapeHeight - 1};
}

bool showsGraphics(const VideoMemory& video) {
    return video.graphics && video.width > 0 && video.height > 0;
}

bool renderIndexed(const VideoMemory& video, const BitmapFont& font, bool blinkVisible,
                   IndexedFrame& frame) {
    if (showsGraphics(video)) {
        // Replaces the whole frame, palette included. Blinking is an attribute of text cells, so
        // this path reports none.
        frame = graphicsFrame(video);
        return false;
    }
    resize(frame, kTextPixelWidth, kTextPixelHeight);
    bool blinks = false;
    renderText(video, font, blinkVisible, frame, blinks);
    return blinks;
}

IndexedFrame graphicsFrame(const VideoMemory& video) {
    IndexedFrame frame;
    // Negative sides become 0, giving an empty frame instead of a huge allocation.
    resize(frame, std::max(video.width, 0), std::max(video.height, 0));
    renderGraphics(video, frame);
    return frame;
}

IndexedFrame scaledFrame(const IndexedFrame& frame, int width, int height) {
    IndexedFrame scaled;
    scaled.palette = frame.palette;
    scaled.colours = frame.colours;
    // A side of 0 would leave no source pixel to read or divide by zero; the result is then 0 × 0
    // but keeps the palette.
    if (width <= 0 || height <= 0 || frame.width <= 0 || frame.height <= 0) return scaled;
    resize(scaled, width, height);
    std::vector<int> fromX(static_cast<std::size_t>(width));
    // The source columns are the same for every row, so they are worked out once. From 640 to
    // 1280, x = 5 takes column 2.
    for (int x = 0; x < width; ++x)
        fromX[static_cast<std::size_t>(x)] = x * frame.width / width;
    std::uint8_t* out = scaled.pixels.data();
    for (int y = 0; y < height; ++y) {
        // The division must come before the multiplication by the width, so that the offset is the
        // start of a whole row: from 350 to 960 lines, y = 3 gives row 1 and y = 959 gives row
        // 349.
        const std::uint8_t* row =
            &frame.pixels[static_cast<std::size_t>(y * frame.height / height * frame.width)];
        for (int x : fromX)
            *out++ = row[x];
    }
    return scaled;
}

IndexedFrame shapedGraphicsFrame(const VideoMemory& video) {
    const PictureSize shaped = shapedSize({video.width, video.height});
    return scaledFrame(graphicsFrame(video), shaped.width, shaped.height);
}

void toRgb(const IndexedFrame& indexed, RgbFrame& frame) {
    // All 256 entries are converted, not just those in use, so any byte in the pixels finds a
    // place in the table.
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = packRgb(indexed.palette[i]);
    frame.width = indexed.width;
    frame.height = indexed.height;
    frame.pixels.resize(indexed.pixels.size());
    std::transform(indexed.pixels.begin(), indexed.pixels.end(), frame.pixels.begin(),
                   [&colours](std::uint8_t i) { return colours[i]; });
}

bool renderScreen(const VideoMemory& video, const BitmapFont& font, bool blinkVisible,
                  RgbFrame& frame) {
    IndexedFrame indexed;
    const bool blinks = renderIndexed(video, font, blinkVisible, indexed);
    toRgb(indexed, frame);
    return blinks;
}

}  // namespace platform
