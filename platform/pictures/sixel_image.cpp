/*
 * Turns an indexed frame into sixel text with libsixel. The frame is checked first, then its
 * palette and pixels are copied into the forms the library takes, a dither object is set up to
 * carry the colours, and an output object collects the encoded bytes through a callback. A failure
 * at any of these steps gives an empty string.
 */
#include "platform/pictures/sixel_image.h"

#include <sixel.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace platform {

namespace {

struct SixelRelease {
    void operator()(sixel_dither_t* dither) const { sixel_dither_unref(dither); }
    void operator()(sixel_output_t* output) const { sixel_output_unref(output); }
};

// libsixel's write callback: `priv` is the string given to sixel_output_new, and successive pieces
// are joined in it.
int appendTo(char* data, int size, void* priv) {
    static_cast<std::string*>(priv)->append(data, static_cast<std::size_t>(size));
    return size;
}

}  // namespace

std::string encodeSixel(const IndexedFrame& frame) {
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() !=
            static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height))
        return {};
    // Keeps the palette loop within both arrays and leaves at least one register, so a frame that
    // says 0 colours is drawn with entry 0.
    const int colours = std::clamp(frame.colours, 1, SIXEL_PALETTE_MAX);
    std::array<unsigned char, SIXEL_PALETTE_MAX * 3> palette{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(colours); ++i) {
        palette[i * 3] = frame.palette[i].r;
        palette[i * 3 + 1] = frame.palette[i].g;
        palette[i * 3 + 2] = frame.palette[i].b;
    }
    // An index beyond the registers in use would name a colour that was never defined.
    std::vector<unsigned char> pixels(frame.pixels.begin(), frame.pixels.end());
    for (unsigned char& p : pixels)
        if (p >= colours) p = 0;

    sixel_dither_t* rawDither = nullptr;
    if (SIXEL_FAILED(sixel_dither_new(&rawDither, colours, nullptr))) return {};
    std::unique_ptr<sixel_dither_t, SixelRelease> dither(rawDither);
    sixel_dither_set_palette(dither.get(), palette.data());
    // The buffer holds one index byte per pixel; read as RGB it would be three times too short.
    sixel_dither_set_pixelformat(dither.get(), SIXEL_PIXELFORMAT_PAL8);
    sixel_dither_set_diffusion_type(dither.get(), SIXEL_DIFFUSE_NONE);
    // Every register keeps its index, so that the picture's colours are the palette's own.
    sixel_dither_set_optimize_palette(dither.get(), 1);

    // Declared before the output object, which holds its address, so that it is destroyed after
    // it.
    std::string out;
    sixel_output_t* rawOutput = nullptr;
    if (SIXEL_FAILED(sixel_output_new(&rawOutput, appendTo, &out, nullptr))) return {};
    std::unique_ptr<sixel_output_t, SixelRelease> output(rawOutput);
    // Seven-bit controls: ESC P ... ESC \, which every terminal and tmux take.
    sixel_output_set_8bit_availability(output.get(), 0);
    // Pieces may already be in `out` when encoding fails; returning a new empty string keeps a
    // half-finished sequence from the caller.
    if (SIXEL_FAILED(
            sixel_encode(pixels.data(), frame.width, frame.height, 8, dither.get(), output.get())))
        return {};
    return out;
}

}  // namespace platform
