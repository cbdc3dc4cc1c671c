// The chart program's own loop run in-process on a console of no screen: keys typed as a user
// would type them to reach a chart state, and the screen taken when the keys run out.
#pragma once

#include <functional>
#include <optional>

#include "platform/console.h"

namespace ctrv {

class ChartDriver final : public platform::ConsoleBackend {
  public:
    // `next` gives the next key to type, or nothing once the state is reached; the screen is
    // then kept in `picture` and every later read is Esc, which winds the chart down.
    using NextKey = std::function<std::optional<platform::Key>()>;
    ChartDriver(NextKey next, std::optional<platform::VideoMemory>& picture)
        : next_(std::move(next)), picture_(picture) {}

    void present(const platform::VideoMemory&) override {}
    // No key is ever waiting ahead, so that a poll during long work leaves the keys alone.
    bool keyWaiting(const platform::VideoMemory&) override { return false; }
    platform::Key readKey(const platform::VideoMemory& video) override;
    void sound(int) override {}
    void wait(const platform::VideoMemory&, double, bool) override {}
    void finish(const platform::VideoMemory&) override {}

  private:
    NextKey next_;
    std::optional<platform::VideoMemory>& picture_;
};

}  // namespace ctrv
