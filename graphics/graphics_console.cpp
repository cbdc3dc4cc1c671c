/*
 * Forwards both calls to the platform layer; openGraphicsConsole hands back the platform's result
 * unchanged.
 */
#include "graphics/graphics_console.h"

namespace gfx {

bool openGraphicsConsole(const platform::Options& options, platform::Console& console) {
    return platform::openPictureConsole(options, console);
}

void beep(platform::Console& console) {
    platform::beep(console);
}

}  // namespace gfx
