// For the editor tests: a fake console on which the keys of a script are typed one at a time,
// each only when the editor waits for a key, as a user types once the prompt shows. Keys typed
// before the edit starts are "typed ahead": they are waiting, and the editor's flush drops them.
// Scripts are written in the scenario key language ("12<Enter>", "<C-Left>", "<lt>").
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string_view>

#include "common/tui/testing/fake_console.h"
#include "platform/headless/key_script.h"
#include "platform/key_codes.h"

namespace tui::testing {

struct TypingBackend : FakeBackend {
    std::deque<platform::Key> typedAhead;
    int readsPastEnd = 0;  // keys asked for once the script was used up

    bool keyWaiting(const platform::VideoMemory&) override { return !typedAhead.empty(); }
    platform::Key readKey(const platform::VideoMemory& video) override {
        if (!typedAhead.empty()) {
            platform::Key key = typedAhead.front();
            typedAhead.pop_front();
            return key;
        }
        if (keys.empty()) {
            // An editor that keeps asking has lost its way; the test ends rather than hangs.
            if (++readsPastEnd > 100) std::abort();
            return platform::ordinaryKey(platform::keys::kEsc);  // as a closed terminal gives it
        }
        return FakeBackend::readKey(video);
    }
};

struct TypingConsole : FakeConsole {
    TypingBackend* typing;

    TypingConsole() {
        auto owned = std::make_unique<TypingBackend>();
        typing = owned.get();
        backend = owned.get();
        console.backend = std::move(owned);
    }

    int beeps() const { return console.video.beeps; }
};

// The keys of `script` appended to `keys`; a fault in the script fails the test.
inline void appendKeys(std::deque<platform::Key>& keys, std::string_view script) {
    platform::KeyScript parsed = platform::parseKeyScript(script);
    EXPECT_EQ(parsed.errorLine, 0) << parsed.error << " in " << script;
    for (const platform::ScriptItem& item : parsed.items)
        if (item.snapName.empty()) keys.push_back(item.key);
}

inline void queueKeys(TypingConsole& console, std::string_view script) {
    appendKeys(console.typing->keys, script);
}

inline void typeAhead(TypingConsole& console, std::string_view script) {
    appendKeys(console.typing->typedAhead, script);
}

}  // namespace tui::testing
