// Giving the terminal back: its modes, the key reporting, the cursor and the screen the shell
// had, on every way out of the program, fatal signals and exit() included.
#pragma once

#include <signal.h>
#include <termios.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The signals after which the program does not go on; each restores the terminal first.
constexpr std::array<int, 9> kFatalSignals = {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGABRT,
                                              SIGBUS, SIGFPE, SIGSEGV, SIGTERM};

// Everything the restore needs, prepared beforehand: a signal handler can only write bytes
// and set the terminal modes.
struct TerminalRestore {
    int inputFd = -1, outputFd = -1;
    termios modes{};  // as the shell had them
    bool haveModes = false;
    std::array<char, 512> leave{};  // switches back to the shell's screen, cursor and keys
    std::atomic<std::size_t> leaveLength{0};
    std::array<struct sigaction, kFatalSignals.size()> previous{};
    struct sigaction previousResize {};
    bool armed = false;
};

// Saves the terminal's modes, installs the handlers of the fatal signals (and one of SIGWINCH
// that only interrupts a wait) and makes `restore` the one the handlers and exit() use.
void armRestore(TerminalRestore& restore, int inputFd, int outputFd);

// Sets the bytes that leave the program's screen; they are cut off at the buffer's size.
void setLeaveBytes(TerminalRestore& restore, std::string_view bytes);

// The normal way out, once the screen library has given the terminal back: the handlers as
// they were, and nothing left for them to restore.
void disarmRestore(TerminalRestore& restore);

// Writes the leave bytes and sets the saved modes. Safe inside a signal handler.
void restoreTerminalNow(const TerminalRestore& restore);

// A terminal capability string without its "$<n>" padding delays, which only a slow serial
// line needs and which cannot be written as they stand.
std::string withoutPadding(std::string_view capability);

}  // namespace platform
