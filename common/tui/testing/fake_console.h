// For tests: a console whose backend hands out queued keys and records what was asked of it.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"

namespace tui::testing {

// The characters of a row from `col` on, `count` of them.
inline std::string rowChars(const platform::VideoMemory& video, int row, int col = 0,
                            int count = 80) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += static_cast<char>(video.cell(row, col + i).ch);
    return out;
}

struct FakeBackend : platform::ConsoleBackend {
    std::deque<platform::Key> keys;
    std::vector<int> sounds;
    std::vector<double> waits;
    int presents = 0;
    int finished = 0;

    void present(const platform::VideoMemory&) override { ++presents; }
    bool keyWaiting(const platform::VideoMemory&) override { return !keys.empty(); }
    platform::Key readKey(const platform::VideoMemory&) override {
        if (keys.empty()) return {false, 27};  // as a closed terminal gives Esc
        platform::Key key = keys.front();
        keys.pop_front();
        return key;
    }
    void sound(int frequency) override { sounds.push_back(frequency); }
    void wait(const platform::VideoMemory&, double seconds, bool) override {
        waits.push_back(seconds);
    }
    void finish(const platform::VideoMemory&) override { ++finished; }
};

// A console in text mode 3 on a colour adapter, with every cell a blank in attribute 0x07.
struct FakeConsole {
    platform::Console console;
    FakeBackend* backend;

    FakeConsole() {
        auto fake = std::make_unique<FakeBackend>();
        backend = fake.get();
        console.backend = std::move(fake);
    }
    platform::TextCell& cell(int row, int col) { return console.video.cell(row, col); }
    // The characters of a row from `col` on, `count` of them.
    std::string chars(int row, int col, int count) {
        return rowChars(console.video, row, col, count);
    }
};

// Whether two screens hold the same cells.
inline bool sameCells(const decltype(platform::VideoMemory::text)& a,
                      const decltype(platform::VideoMemory::text)& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].ch != b[i].ch || a[i].attr != b[i].attr) return false;
    return true;
}

}  // namespace tui::testing
