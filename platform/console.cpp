#include "platform/console.h"

#include <iostream>

#include "platform/backends.h"

namespace platform {

Console openConsole(const Options& options, ConsoleKind programDefault) {
    ConsoleKind kind = options.console == ConsoleKind::kDefault ? programDefault : options.console;
    Console console;
    if (kind == ConsoleKind::kHeadless || !options.keysFile.empty()) {
        console.backend = makeHeadlessBackend(options);
    } else if (kind == ConsoleKind::kWindow) {
        console.backend = makeWindowBackend(options);
        if (!console.backend) console.backend = makeTerminalBackend(options);
    } else {
        console.backend = makeTerminalBackend(options);
        if (!console.backend) console.backend = makeWindowBackend(options);
    }
    if (!console.backend) {
        std::cerr << "No terminal or display to draw on; running without a screen.\n";
        console.backend = makeHeadlessBackend(options);
    }
    return console;
}

void tone(Console& console, int frequency, int ticks) {
    if (frequency > 0) console.backend->sound(frequency);
    if (ticks > 0) console.backend->wait(console.video, ticks * kTickSeconds, false);
    console.backend->sound(0);
}

void beep(Console& console) {
    ++console.video.beeps;
    tone(console, 500, 4);
}

}  // namespace platform
