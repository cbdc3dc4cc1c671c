/*
 * Checks how padding is stripped and how the leave bytes are stored, on plain values, without
 * arming handlers or touching a terminal.
 */
#include "platform/terminal/terminal_restore.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TerminalRestore, PaddingIsLeftOut) {
    EXPECT_EQ(withoutPadding("\x1b[?1049l"), "\x1b[?1049l");
    EXPECT_EQ(withoutPadding("\x1b[H\x1b[2J$<50>"), "\x1b[H\x1b[2J");
    EXPECT_EQ(withoutPadding("$<5*/>\x1b[m$<2>x"), "\x1b[mx");
    EXPECT_EQ(withoutPadding("cost $5"), "cost $5");
    EXPECT_EQ(withoutPadding("$<unclosed"), "$<unclosed");
}

TEST(TerminalRestore, LeaveBytesAreCutToTheBuffer) {
    TerminalRestore restore;
    setLeaveBytes(restore, std::string(1000, 'x'));
    EXPECT_EQ(restore.leaveLength.load(), restore.leave.size());
    // The shorter string replaces the longer: the length falls from 512 to 6, so leftover x bytes
    // do not count.
    setLeaveBytes(restore, "\x1b[?25h");
    EXPECT_EQ(std::string(restore.leave.data(), restore.leaveLength.load()), "\x1b[?25h");
}

}  // namespace
}  // namespace platform
