// The terminal's input: raw bytes read from the terminal and turned into PC keys, with the
// short wait that tells a lone Esc from the start of a key's escape sequence.
#pragma once

#include <signal.h>

#include <chrono>
#include <deque>
#include <string>

#include "platform/console.h"

namespace platform {

class TerminalInput {
  public:
    enum class Wait { kKey, kTimeout, kResized };

    // `waitMask` is the signal mask while waiting: the one that lets SIGWINCH through.
    TerminalInput(int fd, const sigset_t& waitMask) : fd_(fd), waitMask_(waitMask) {}

    // Takes in what the terminal has sent and waits up to `timeoutMs` (0: not at all, -1: for
    // as long as it takes) until a key is there. Returns early when the terminal's size may
    // have changed. A terminal that has gone away reads as Esc, the key every screen is left
    // by, so that the program winds down instead of waiting for ever.
    Wait waitForKey(int timeoutMs);

    // Waits `timeoutMs` without looking at the input; returns early as waitForKey does.
    Wait sleep(int timeoutMs);

    bool hasKey() const { return !keys_.empty(); }
    // The terminal has gone away: its keys are the Esc that winds the program down.
    bool ended() const { return ended_; }
    Key takeKey();

  private:
    void readBytes();
    void decode(bool noMoreBytes);

    int fd_;
    sigset_t waitMask_;
    std::string pending_;  // the start of a sequence whose rest has not come yet
    std::chrono::steady_clock::time_point lastBytes_{};
    std::deque<Key> keys_;
    bool ended_ = false;
};

}  // namespace platform
