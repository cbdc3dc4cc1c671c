/*
 * Chooses the backend that shows a program's video memory and sounds the speaker through it.
 * openConsole tries the wanted kind, then the other, and settles for a headless one, while
 * openPictureConsole gives up with a message when no picture can be shown. tone and beep call the
 * backend without checking it, so a console must have been opened first.
 */
#include "platform/console.h"

#include <iostream>
#include <string>

#include "platform/backends.h"

namespace platform {

Console openConsole(const Options& options, ConsoleKind programDefault) {
    ConsoleKind kind = options.console == ConsoleKind::kDefault ? programDefault : options.console;
    Console console;
    // A key script forces the headless console, whatever kind was asked for.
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

namespace {

constexpr const char* kNeedsPictures =
    "The chart needs a graphical display or a terminal that shows pictures (or\n"
    "--console=headless). Terminals that show them: xterm -ti vt340, foot, mlterm and WezTerm\n"
    "(sixel), kitty and WezTerm (kitty graphics); --graphics=sixel or --graphics=kitty draws\n"
    "in this terminal whatever it answers.\n";

}  // namespace

bool openPictureConsole(const Options& options, Console& console) {
    if (options.console == ConsoleKind::kHeadless || !options.keysFile.empty()) {
        console.backend = makeHeadlessBackend(options);
        if (!console.backend) {
            std::cerr << "The headless console cannot start (is the key script there?).\n";
            return false;
        }
        return true;
    }
    // Naming a picture protocol puts the terminal first even when a window was asked for.
    const bool terminalFirst = options.console == ConsoleKind::kTerminal ||
                               options.graphics == GraphicsKind::kSixel ||
                               options.graphics == GraphicsKind::kKitty;
    std::string refusal;
    if (terminalFirst) console.backend = makePictureBackend(options, refusal);
    // With no choice given, the window is tried first and the terminal second. With
    // --graphics=kitty alone the order is reversed. --console=terminal never opens a window, and
    // --console=window without a protocol never tries the terminal.
    if (!console.backend && options.console != ConsoleKind::kTerminal)
        console.backend = makeWindowBackend(options);
    if (!console.backend && !terminalFirst && options.console != ConsoleKind::kWindow)
        console.backend = makePictureBackend(options, refusal);
    if (console.backend) return true;
    if (!refusal.empty()) std::cerr << refusal << '\n';
    std::cerr << kNeedsPictures;
    return false;
}

void tone(Console& console, int frequency, int ticks) {
    if (frequency > 0) console.backend->sound(frequency);
    // Four ticks last 4 / 18.2, about 0.22 seconds. A waiting key does not cut the tone short, and
    // a frequency of 0 makes the wait a silent pause.
    if (ticks > 0) console.backend->wait(console.video, ticks * kTickSeconds, false);
    console.backend->sound(0);
}

void beep(Console& console) {
    ++console.video.beeps;
    tone(console, 500, 4);
}

}  // namespace platform
