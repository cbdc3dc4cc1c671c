// The chart's console: a screen that can show graphics, and the layer's speaker.
#pragma once

#include "platform/console.h"
#include "platform/options.h"

namespace gfx {

// Opens the console a graphics program draws on: the headless console for
// `--console=headless` (or a key script), otherwise the window. Without a display, or for
// `--console=terminal`, says on standard error that a graphical display is needed and
// returns false; the program then ends with status 1.
bool openGraphicsConsole(const platform::Options& options, platform::Console& console);

// The speaker at 500 Hz for 4 timer ticks, counted as a beep.
void beep(platform::Console& console);

}  // namespace gfx
