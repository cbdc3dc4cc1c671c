/*
 * Sizes and centres the screen's picture in whole pixels, without shared state. pictureRect fits
 * graphics modes to 4:3 and asks wholeStepSize about text, turning to fitted when the answer is 0
 * × 0.
 */
#include "platform/picture_layout.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kScreenWidth = 640, kScreenHeight = 480;

PictureRect centred(PictureSize output, int width, int height) {
    return {(output.width - width) / 2, (output.height - height) / 2, width, height};
}

// The largest area of the aspect `across` : `down` inside `output`.
PictureRect fitted(PictureSize output, int across, int down) {
    // The tighter side decides: 4:3 in 1600 × 960 gives min(1600, 1280) = 1280, then a height of
    // 960. Both divisions round down, so the result stays inside the output.
    int width = std::min(output.width, output.height * across / down);
    return centred(output, width, width * down / across);
}

}  // namespace

PictureSize windowSizeFor(PictureSize usable) {
    // The lower bound of 1 means the window can exceed a small display: 600 × 400 still gives 640
    // × 480.
    int factor = std::max(1, std::min(usable.width / kScreenWidth, usable.height / kScreenHeight));
    return {kScreenWidth * factor, kScreenHeight * factor};
}

PictureRect pictureRect(PictureSize output, PictureSize source, bool graphics) {
    // Keeps a zero source size from reaching the divisions in fitted.
    if (output.width <= 0 || output.height <= 0 || source.width <= 0 || source.height <= 0)
        return {};
    if (graphics) return fitted(output, 4, 3);
    const PictureSize whole = wholeStepSize(output, source, false);
    if (whole.width == 0) return fitted(output, source.width, source.height);
    return centred(output, whole.width, whole.height);
}

PictureSize shapedSize(PictureSize source) {
    return {source.width, source.width * 3 / 4};
}

PictureSize wholeStepSize(PictureSize output, PictureSize source, bool graphics) {
    const PictureSize step = graphics ? shapedSize(source) : source;
    // Guards the divisions below; a source with no size yields 0 × 0.
    if (step.width <= 0 || step.height <= 0) return {};
    const int factor = std::min(output.width / step.width, output.height / step.height);
    if (factor < 1) return {};
    return {step.width * factor, step.height * factor};
}

}  // namespace platform
