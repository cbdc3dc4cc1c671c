// A picture as a sixel image: the palette indexes as they are, each index one colour register,
// no dithering, no colour of the palette changed.
#pragma once

#include <string>

#include "platform/screen_frame.h"

namespace platform {

// The DCS ... ST sequence that draws `frame` at the cursor; empty when it cannot be encoded.
std::string encodeSixel(const IndexedFrame& frame);

}  // namespace platform
