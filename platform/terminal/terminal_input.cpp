/*
 * Bytes from the terminal gather in pending_, are decoded into keys_, and leave through takeKey.
 * waitForKey drives this, reading only when no key is queued, and once ended_ is set it is never
 * cleared.
 */
#include "platform/terminal/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/terminal/terminal_keys.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// The rest of an escape sequence follows within a few milliseconds even over a network; Esc
// typed by hand is never followed that fast.
constexpr auto kSequenceWait = std::chrono::milliseconds(50);

timespec toTimespec(Clock::duration d) {
    // A deadline already passed gives a negative duration, which ppoll rejects as an error;
    // waitForKey would then take the terminal for gone.
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::max(d, Clock::duration{}));
    return {static_cast<time_t>(ns.count() / 1000000000),
            static_cast<long>(ns.count() % 1000000000)};
}

Clock::time_point deadlineAfter(int timeoutMs) {
    return timeoutMs < 0 ? Clock::time_point::max()
                         : Clock::now() + std::chrono::milliseconds(timeoutMs);
}

}  // namespace

Key TerminalInput::takeKey() {
    // The queue must not be empty: call this only after waitForKey has returned kKey or hasKey is
    // true.
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void TerminalInput::decode(bool noMoreBytes) {
    DecodedKeys decoded = decodeTerminalKeys(pending_, noMoreBytes);
    keys_.insert(keys_.end(), decoded.keys.begin(), decoded.keys.end());
    pending_.erase(0, decoded.consumed);
}

void TerminalInput::readBytes() {
    char buffer[4096];
    ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n > 0) {
        pending_.append(buffer, static_cast<std::size_t>(n));
        lastBytes_ = Clock::now();
        decode(false);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        ended_ = true;
    }
}

TerminalInput::Wait TerminalInput::waitForKey(int timeoutMs) {
    Clock::time_point deadline = deadlineAfter(timeoutMs);
    for (;;) {
        if (!keys_.empty()) return Wait::kKey;
        if (ended_) {
            // Keys already queued are handed out first; after them, every further wait yields
            // another Esc.
            keys_.push_back(Key{false, 27});
            return Wait::kKey;
        }
        Clock::time_point now = Clock::now();
        Clock::time_point until = deadline;
        if (!pending_.empty()) {
            if (now >= lastBytes_ + kSequenceWait) {
                // The sequence wait is over, so a lone ESC becomes a key. A cut-off character may
                // yield none, hence another round.
                decode(true);
                continue;
            }
            until = std::min(until, lastBytes_ + kSequenceWait);
        }
        pollfd input{fd_, POLLIN, 0};
        timespec wait{};
        if (until != Clock::time_point::max()) wait = toTimespec(until - now);
        // ppoll swaps the signal mask and starts waiting in one step, so a blocked SIGWINCH that
        // is already pending interrupts it at once.
        int ready =
            ppoll(&input, 1, until == Clock::time_point::max() ? nullptr : &wait, &waitMask_);
        if (ready < 0) {
            if (errno == EINTR) return Wait::kResized;
            ended_ = true;
        } else if (ready > 0) {
            // Input is tested before hang-up, so that last bytes are still read.
            if (input.revents & POLLIN) {
                readBytes();
            } else {
                ended_ = true;  // hung up or closed
            }
        } else if (Clock::now() >= deadline) {
            // Waking for the 50 ms sequence limit alone does not end the call; only the caller's
            // deadline does.
            return Wait::kTimeout;
        }
    }
}

TerminalInput::Wait TerminalInput::sleep(int timeoutMs) {
    timespec wait = toTimespec(std::chrono::milliseconds(std::max(timeoutMs, 0)));
    if (ppoll(nullptr, 0, &wait, &waitMask_) < 0 && errno == EINTR) return Wait::kResized;
    return Wait::kTimeout;
}

}  // namespace platform
