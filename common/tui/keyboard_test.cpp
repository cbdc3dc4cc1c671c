/*
 * Feeds keys to a fake backend through its queue and reads back what the keyboard, speaker and
 * wait functions return. The backend also records sounds and waits in seconds, so timing is
 * checked without depending on a clock.
 */
#include "common/tui/keyboard.h"

#include <gtest/gtest.h>

#include "common/tui/testing/fake_console.h"
#include "platform/testing/table_cases.h"

namespace tui {
namespace {

using platform::testing::forEachCase;
using testing::FakeConsole;

TEST(Keyboard, ReadKeyGivesTheFlagAndCodeWithCtrlCAndCtrlBreakAsExtendedThree) {
    struct Row {
        platform::Key key;
        int flag, code;
    };
    // The pairs {false, 3} and {true, 0} are Ctrl-C and Ctrl-Break, which must become the same
    // result as {true, 3}. The code 0xE9 must come back as 233, not as a negative number.
    const Row rows[] = {
        {{false, 'a'}, 0, 'a'}, {{false, 27}, 0, 27}, {{true, 59}, 1, 59}, {{true, 132}, 1, 132},
        {{false, 3}, 1, 3},     {{true, 0}, 1, 3},    {{true, 3}, 1, 3},   {{false, 0xE9}, 0, 0xE9},
    };
    forEachCase(rows, [](const Row& r) {
        SCOPED_TRACE(::testing::Message() << r.key.extended << ":" << int{r.key.code});
        FakeConsole f;
        f.backend->keys.push_back(r.key);
        // A value no key yields, so a code that was never written would show.
        int code = -5;
        EXPECT_EQ(readKey(f.console, code), r.flag);
        EXPECT_EQ(code, r.code);
    });
}

TEST(Keyboard, PollFlushAndEscape) {
    FakeConsole f;
    int code = -5;
    EXPECT_EQ(keyWaiting(f.console), 0);
    EXPECT_EQ(pollKey(f.console, code), -1);
    EXPECT_EQ(escapePressed(f.console), 0);

    f.backend->keys = {{false, 'x'}, {false, 27}, {true, 27}};
    EXPECT_EQ(keyWaiting(f.console), 1);
    // Looking at the queue must not take the key.
    EXPECT_EQ(f.backend->keys.size(), 3u);
    EXPECT_EQ(escapePressed(f.console), 0);  // 'x' is taken
    EXPECT_EQ(escapePressed(f.console), 1);
    EXPECT_EQ(escapePressed(f.console), 0);  // extended 27 is not Esc
    // Each escapePressed call took one key, whether or not it was Esc.
    EXPECT_TRUE(f.backend->keys.empty());

    f.backend->keys = {{true, 72}, {false, 3}};
    EXPECT_EQ(pollKey(f.console, code), 1);
    EXPECT_EQ(code, 72);
    // Replaces the queue, dropping the Ctrl-C that the single poll above left in it.
    f.backend->keys = {{false, 'a'}, {false, 'b'}};
    EXPECT_EQ(flushKeys(f.console), 0);
    EXPECT_TRUE(f.backend->keys.empty());
}

TEST(Speaker, BeepIsFiveHundredHertzForFourTicks) {
    FakeConsole f;
    EXPECT_EQ(beep(f.console), 0);
    EXPECT_EQ(f.console.video.beeps, 1);
    // The tone starts at 500 Hz and is then switched off with 0.
    EXPECT_EQ(f.backend->sounds, (std::vector<int>{500, 0}));
    ASSERT_EQ(f.backend->waits.size(), 1u);
    EXPECT_NEAR(f.backend->waits[0], 4 * platform::kTickSeconds, 1e-9);
    tone(f.console, 0, 2);  // silent, but still waits
    EXPECT_EQ(f.backend->sounds, (std::vector<int>{500, 0, 0}));
    EXPECT_EQ(f.backend->waits.size(), 2u);
}

TEST(WaitOrKey, ChecksEachFieldThenWaits) {
    struct Row {
        int h, m, s, hs, result;
    };
    // One step outside a range gives that field's own code, while the largest valid time and a
    // zero time are both accepted.
    const Row rows[] = {
        {24, 0, 0, 0, -1},  {-1, 0, 0, 0, -1}, {0, 60, 0, 0, -2},   {0, 0, 60, 0, -3},
        {0, 0, 0, 100, -4}, {0, 0, -1, 0, -3}, {23, 59, 59, 99, 0}, {0, 0, 0, 0, 0},
    };
    forEachCase(rows, [](const Row& r) {
        SCOPED_TRACE(::testing::Message() << r.h << ":" << r.m << ":" << r.s << "." << r.hs);
        FakeConsole f;
        EXPECT_EQ(waitOrKey(f.console, r.h, r.m, r.s, r.hs), r.result);
        // A rejected time never reaches the backend, but a zero time still makes one wait.
        EXPECT_EQ(f.backend->waits.size(), r.result == 0 ? 1u : 0u);
    });
    FakeConsole f;
    waitOrKey(f.console, 1, 2, 3, 4);
    // 3600 + 2 × 60 + 3 + 4 / 100 seconds.
    EXPECT_NEAR(f.backend->waits.at(0), 3723.04, 1e-9);
}

}  // namespace
}  // namespace tui
