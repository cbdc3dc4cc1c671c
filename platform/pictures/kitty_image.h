// A picture in the kitty graphics protocol: the frame as a PNG file, sent in base64 chunks.
// The terminal is asked never to answer (q=2), so that nothing comes back among the keys.
#pragma once

#include <string>
#include <string_view>

#include "platform/screen_frame.h"

namespace platform {

struct KittyPlacement {
    int imageId = 0;          // 0: an image of no id, shown once
    bool keepCursor = false;  // the cursor stays where the picture begins
};

// The sequences that show `frame` at the cursor; a picture of the same id is replaced. Empty
// when the frame cannot be encoded.
std::string encodeKitty(const IndexedFrame& frame, KittyPlacement placement);

// The sequence that takes image `imageId` off the screen and out of the terminal's memory.
std::string kittyDelete(int imageId);

// Base64 as the protocol's payloads are written (with padding).
std::string base64(std::string_view bytes);

}  // namespace platform
