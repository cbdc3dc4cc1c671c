#include "graphics/graphics_console.h"

#include <iostream>

#include "platform/backends.h"

namespace gfx {

bool openGraphicsConsole(const platform::Options& options, platform::Console& console) {
    using platform::ConsoleKind;
    if (options.console == ConsoleKind::kHeadless || !options.keysFile.empty()) {
        console.backend = platform::makeHeadlessBackend(options);
        if (!console.backend) {
            std::cerr << "The headless console cannot start (is the key script there?).\n";
            return false;
        }
        return true;
    }
    if (options.console != ConsoleKind::kTerminal)
        console.backend = platform::makeWindowBackend(options);
    if (!console.backend) {
        std::cerr << "The chart needs a graphical display (or --console=headless).\n";
        return false;
    }
    return true;
}

void beep(platform::Console& console) {
    platform::beep(console);
}

}  // namespace gfx
