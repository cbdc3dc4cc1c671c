// The seam between the program and Linux for screen, keyboard and speaker. The program keeps
// the PC's video memory itself (video.h); a backend presents it and delivers keys in the one
// PC key form. Nothing above platform/ includes a terminal or window library.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/options.h"
#include "platform/video.h"

namespace platform {

// A key as the keyboard BIOS gives it: an ordinary key has extended = false and its character
// code; a key without a character has extended = true and its scan code. Ctrl-C and
// Ctrl-Break both arrive as extended 3.
struct Key {
    bool extended = false;
    std::uint8_t code = 0;
    friend bool operator==(const Key&, const Key&) = default;
};

// The two kinds of key by their code.
constexpr Key ordinaryKey(int code) {
    return Key{false, static_cast<std::uint8_t>(code)};
}
constexpr Key extendedKey(int code) {
    return Key{true, static_cast<std::uint8_t>(code)};
}

// One BIOS timer tick: the PC's clock runs at 18.2 ticks per second.
constexpr double kTickSeconds = 1.0 / 18.2;

class ConsoleBackend {
  public:
    virtual ~ConsoleBackend() = default;

    // Shows the memory as it stands. Backends present on every key wait and poll; long work
    // calls this at most every ~30 ms (through a poll).
    virtual void present(const VideoMemory& video) = 0;

    // Presents, then tells whether a key is waiting, without taking it.
    virtual bool keyWaiting(const VideoMemory& video) = 0;

    // Presents, then waits for the next key and takes it.
    virtual Key readKey(const VideoMemory& video) = 0;

    // Starts the speaker at `frequency` Hz (0 silences it).
    virtual void sound(int frequency) = 0;

    // Waits `seconds`, or until a key is waiting when `untilKey` is set (the key stays).
    virtual void wait(const VideoMemory& video, double seconds, bool untilKey) = 0;

    // The program is ending normally: last snapshot, terminal or window given back.
    virtual void finish(const VideoMemory& video) = 0;
};

// The console of a program: its video memory and the backend that shows it.
struct Console {
    VideoMemory video;
    std::unique_ptr<ConsoleBackend> backend;
};

// The backend the options choose; `kDefault` takes `programDefault`, which a program sets
// to the terminal for text programs and to the window for the chart (each falling back to the
// other and to headless when it cannot start). Never returns without a backend.
Console openConsole(const Options& options, ConsoleKind programDefault);

// The console of a program whose screens are graphics (the chart): the headless console for
// --console=headless or a key script; otherwise the window where a display is, or a terminal
// that shows pictures, the terminal first for --console=terminal or a --graphics protocol
// named. False, with what would work on standard error, when neither can start.
bool openPictureConsole(const Options& options, Console& console);

// The speaker at `frequency` Hz (0: silent) for `ticks` timer ticks, then silent.
void tone(Console& console, int frequency, int ticks);

// The error sound of every editor: 500 Hz for 4 ticks. Counted in the video memory's beeps.
void beep(Console& console);

}  // namespace platform
