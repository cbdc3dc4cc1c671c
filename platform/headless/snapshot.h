// Snapshots of the video memory, as the scenario tests compare them.
#pragma once

#include <string>

#include "platform/video.h"

namespace platform {

// In a text mode: <prefix><name>.txt (the rows as UTF-8, the cursor, the beeps) and
// <prefix><name>.attr (the attribute bytes in hexadecimal). In a graphics mode:
// <prefix><name>.png (the display memory in the palette's colours) and <prefix><name>.txt
// (the mode, the beeps and the texts drawn). Creates the prefix's folder when missing. False
// when a file cannot be written.
bool writeSnapshot(const VideoMemory& video, const std::string& prefix, const std::string& name);

// The text files' contents, for writeSnapshot and its tests.
std::string textSnapshot(const VideoMemory& video);
std::string attributeSnapshot(const VideoMemory& video);
std::string graphicsTextSnapshot(const VideoMemory& video);

}  // namespace platform
