#include "platform/terminal/terminal_restore.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// The one piece of process-wide state here: a signal handler and an exit() handler cannot be
// handed the backend, so they find its restore routine through this pointer. It is set while a
// terminal backend holds the terminal and cleared when the backend gives it back.
std::atomic<TerminalRestore*> gActiveRestore{nullptr};

void restoreActive() {
    if (TerminalRestore* restore = gActiveRestore.exchange(nullptr)) restoreTerminalNow(*restore);
}

void onFatalSignal(int number) {
    TerminalRestore* restore = gActiveRestore.exchange(nullptr);
    if (restore) {
        restoreTerminalNow(*restore);
        // Whoever handled the signal before (a sanitizer's report, say) still has its say.
        for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
            if (kFatalSignals[i] == number) sigaction(number, &restore->previous[i], nullptr);
    } else {
        signal(number, SIG_DFL);
    }
    raise(number);
}

// Only there to make a wait for input return when the terminal's size changes.
void onResize(int) {}

}  // namespace

void armRestore(TerminalRestore& restore, int inputFd, int outputFd) {
    restore.inputFd = inputFd;
    restore.outputFd = outputFd;
    restore.haveModes = tcgetattr(inputFd, &restore.modes) == 0;
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        sigaction(kFatalSignals[i], &action, &restore.previous[i]);
    struct sigaction resize {};
    resize.sa_handler = onResize;
    sigemptyset(&resize.sa_mask);
    sigaction(SIGWINCH, &resize, &restore.previousResize);
    restore.armed = true;
    gActiveRestore.store(&restore);
    std::atexit(restoreActive);
}

void setLeaveBytes(TerminalRestore& restore, std::string_view bytes) {
    std::size_t length = std::min(bytes.size(), restore.leave.size());
    restore.leaveLength.store(0);
    std::memcpy(restore.leave.data(), bytes.data(), length);
    restore.leaveLength.store(length);
}

void disarmRestore(TerminalRestore& restore) {
    if (!restore.armed) return;
    TerminalRestore* self = &restore;
    gActiveRestore.compare_exchange_strong(self, nullptr);
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        sigaction(kFatalSignals[i], &restore.previous[i], nullptr);
    sigaction(SIGWINCH, &restore.previousResize, nullptr);
    restore.armed = false;
}

void restoreTerminalNow(const TerminalRestore& restore) {
    std::size_t length = restore.leaveLength.load();
    std::size_t written = 0;
    while (written < length) {
        ssize_t n = write(restore.outputFd, restore.leave.data() + written, length - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    if (restore.haveModes) tcsetattr(restore.inputFd, TCSAFLUSH, &restore.modes);
}

std::string withoutPadding(std::string_view capability) {
    std::string out;
    for (std::size_t i = 0; i < capability.size(); ++i) {
        if (capability[i] == '$' && i + 1 < capability.size() && capability[i + 1] == '<') {
            std::size_t close = capability.find('>', i + 2);
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        out += capability[i];
    }
    return out;
}

}  // namespace platform
