/*
 * Works out in whole pixels how large the window is and where the picture lies in it. Both ways of
 * sizing the picture end in centred, which halves the space left over.
 */
#include "platform/window/picture_layout.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kScreenWidth = 640, kScreenHeight = 480;

PictureRect centred(PictureSize output, int width, int height) {
    return {(output.width - width) / 2, (output.height - height) / 2, width, height};
}

// The largest area of the aspect `across` : `down` inside `output`.
PictureRect fitted(PictureSize output, int across, int down) {
    // The tighter side decides: 1920 × 1080 at 4:3 gives min(1920, 1440), so 1440 × 1080 at x =
    // 240.
    int width = std::min(output.width, output.height * across / down);
    return centred(output, width, width * down / across);
}

}  // namespace

PictureSize windowSizeFor(PictureSize usable) {
    // A usable 1920 × 1040 gives min(3, 2), a window of 1280 × 960.
    int factor = std::max(1, std::min(usable.width / kScreenWidth, usable.height / kScreenHeight));
    return {kScreenWidth * factor, kScreenHeight * factor};
}

PictureRect pictureRect(PictureSize output, PictureSize source, bool graphics) {
    if (output.width <= 0 || output.height <= 0 || source.width <= 0 || source.height <= 0)
        return {};
    if (graphics) return fitted(output, 4, 3);
    // Whole division gives 0 when the source is too large.
    int factor = std::min(output.width / source.width, output.height / source.height);
    if (factor < 1) return fitted(output, source.width, source.height);
    return centred(output, source.width * factor, source.height * factor);
}

}  // namespace platform
