// The terminal console: the screen library draws the video memory, the raw input bytes are
// decoded into PC keys here, and the terminal is given back on every way out.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "platform/backends.h"
#include "platform/key_codes.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_restore.h"
#include "platform/terminal/terminal_screen.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Long work polls often; the terminal is redrawn at most this often from polls.
constexpr auto kPollPresentInterval = std::chrono::milliseconds(30);

constexpr Key kEsc = ordinaryKey(keys::kEsc);

class TerminalBackend final : public ConsoleBackend {
  public:
    explicit TerminalBackend(std::unique_ptr<TerminalDisplay> display)
        : screen_(std::move(display)) {}
    bool start();
    ~TerminalBackend() override { stop(); }

    void present(const VideoMemory& video) override;
    bool keyWaiting(const VideoMemory& video) override;
    Key readKey(const VideoMemory& video) override;
    void sound(int frequency) override;
    void wait(const VideoMemory& video, double seconds, bool untilKey) override;
    void finish(const VideoMemory& video) override;

  private:
    void stop();
    bool dropBlindKey(const VideoMemory& video);

    TerminalRestore restore_;
    std::unique_ptr<TerminalDisplay> screen_;
    std::optional<TerminalInput> input_;
    sigset_t programMask_{};
    Clock::time_point lastPresent_{};
};

bool TerminalBackend::start() {
    // SIGWINCH is let through only while waiting for input, so that no resize goes unseen
    // between a look at the size and the wait.
    sigset_t resize;
    sigemptyset(&resize);
    sigaddset(&resize, SIGWINCH);
    sigprocmask(SIG_BLOCK, &resize, &programMask_);
    sigset_t waitMask = programMask_;
    sigdelset(&waitMask, SIGWINCH);

    armRestore(restore_, STDIN_FILENO, STDOUT_FILENO);
    if (!screen_->open(restore_)) {
        disarmRestore(restore_);
        sigprocmask(SIG_SETMASK, &programMask_, nullptr);
        return false;
    }
    input_.emplace(STDIN_FILENO, waitMask);
    return true;
}

void TerminalBackend::stop() {
    if (!input_) return;
    screen_->close();
    disarmRestore(restore_);
    sigprocmask(SIG_SETMASK, &programMask_, nullptr);
    input_.reset();
}

void TerminalBackend::present(const VideoMemory& video) {
    if (!input_) return;
    screen_->present(video);
    lastPresent_ = Clock::now();
}

// A key that comes while the terminal is too small to show the screen was typed blind (the
// notice covers what it would act on): it is dropped with the bell, and once the terminal is
// large enough the screen comes back as it was. The Esc of a terminal that has gone away is
// kept, so that the program still winds down.
bool TerminalBackend::dropBlindKey(const VideoMemory& video) {
    if (input_->ended() || !screen_->tooSmall()) return false;
    input_->takeKey();
    screen_->bell();
    present(video);
    return true;
}

bool TerminalBackend::keyWaiting(const VideoMemory& video) {
    if (!input_) return false;
    if (Clock::now() - lastPresent_ >= kPollPresentInterval) present(video);
    for (;;) {
        TerminalInput::Wait waited = input_->waitForKey(0);
        if (waited == TerminalInput::Wait::kResized) {
            present(video);
            continue;
        }
        if (waited != TerminalInput::Wait::kKey) return false;
        if (!dropBlindKey(video)) return true;
    }
}

Key TerminalBackend::readKey(const VideoMemory& video) {
    if (!input_) return kEsc;
    present(video);
    for (;;) {
        if (input_->waitForKey(-1) != TerminalInput::Wait::kKey)
            present(video);
        else if (!dropBlindKey(video))
            return input_->takeKey();
    }
}

void TerminalBackend::sound(int frequency) {
    // A terminal has no speaker to tune: a tone is its bell.
    if (input_ && frequency > 0) screen_->bell();
}

void TerminalBackend::wait(const VideoMemory& video, double seconds, bool untilKey) {
    if (!input_) return;
    present(video);
    Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(seconds > 0 ? seconds : 0));
    for (;;) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return;
        int ms = static_cast<int>(std::min<long long>(left.count(), 1 << 30));
        TerminalInput::Wait waited = untilKey ? input_->waitForKey(ms) : input_->sleep(ms);
        if (waited == TerminalInput::Wait::kKey && !dropBlindKey(video)) return;
        if (waited == TerminalInput::Wait::kResized) present(video);
    }
}

void TerminalBackend::finish(const VideoMemory& video) {
    present(video);
    stop();
}

}  // namespace

std::unique_ptr<ConsoleBackend> makeTerminalConsole(std::unique_ptr<TerminalDisplay> display) {
    const char* term = std::getenv("TERM");
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || term == nullptr || *term == '\0')
        return nullptr;
    auto backend = std::make_unique<TerminalBackend>(std::move(display));
    if (!backend->start()) return nullptr;
    return backend;
}

std::unique_ptr<ConsoleBackend> makeTerminalBackend(const Options&) {
    return makeTerminalConsole(std::make_unique<TerminalScreen>());
}

}  // namespace platform
