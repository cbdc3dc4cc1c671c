// What the terminal console shows the video memory with: the text screen through the screen
// library, or the whole screen as pictures. The console's keys, waits and ways out are the
// same for both.
#pragma once

#include <memory>

#include "platform/console.h"
#include "platform/terminal/terminal_restore.h"
#include "platform/video.h"

namespace platform {

class TerminalDisplay {
  public:
    virtual ~TerminalDisplay() = default;

    // Takes the terminal of stdin and stdout and gives `restore` the bytes that undo it all.
    // False when the terminal cannot be used.
    virtual bool open(TerminalRestore& restore) = 0;

    // Gives the terminal back as it was found.
    virtual void close() = 0;

    // Shows the video memory, or a notice where the terminal cannot show it.
    virtual void present(const VideoMemory& video) = 0;

    // The terminal, at its size now, is too small for the screen (the notice asks for more).
    virtual bool tooSmall() = 0;

    virtual void bell() = 0;
};

// Extended key reports: xterm's modifyOtherKeys (level 1) and the ESC [ ... u protocol
// (disambiguate flag), so that Ctrl+Enter and Ctrl+Backspace arrive as keys of their own.
// The second protocol keeps its flags per screen, so they are switched off before the
// shell's screen comes back.
constexpr const char* kExtendedKeysOn = "\x1b[>4;1m\x1b[>1u";
constexpr const char* kExtendedKeysOff = "\x1b[<u\x1b[>4;0m";

// The console of keys from the terminal's bytes, showing through `display`; nothing when the
// display cannot take the terminal.
std::unique_ptr<ConsoleBackend> makeTerminalConsole(std::unique_ptr<TerminalDisplay> display);

}  // namespace platform
