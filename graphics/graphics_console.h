// The chart's console: a screen that can show graphics, and the layer's speaker.
#pragma once

#include "platform/console.h"
#include "platform/options.h"

namespace gfx {

// Opens the console a graphics program draws on (platform::openPictureConsole): the
// headless console, the window or a terminal that shows pictures. Where there is none, says
// on standard error what would work and returns false; the program then ends with status 1.
bool openGraphicsConsole(const platform::Options& options, platform::Console& console);

// The speaker at 500 Hz for 4 timer ticks, counted as a beep.
void beep(platform::Console& console);

}  // namespace gfx
