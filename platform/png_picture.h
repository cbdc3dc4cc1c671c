// Pictures as PNG files: the chart saved by its key, ctrv's chart pictures, the kitty
// protocol's frames and the snapshots of scripted runs. Colour-mapped, so that the palette
// indexes survive exactly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen_frame.h"

namespace platform {

// The frame's bytes as a PNG file; empty when it cannot be encoded (no pixels, a side beyond
// any PC mode's picture scaled up).
std::vector<std::uint8_t> encodePng(const IndexedFrame& frame);

// Writes the frame as a PNG file at `path`; false with nothing left behind when it cannot.
bool writePngFile(const std::string& path, const IndexedFrame& frame);

}  // namespace platform
