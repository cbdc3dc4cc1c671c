/*
 * Checks that code page 437 and Unicode convert both ways, and that the UTF-8 decoder steps over
 * broken input.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Cp437, FramesShadesAndArrowsMapBothWays) {
    EXPECT_EQ(cp437ToUtf8("\xC9\xCD\xBB\xB3\xB0\xB1\xB2\xDB\x18\x19\x1A\x1B"), "╔═╗│░▒▓█↑↓→←");
    EXPECT_EQ(cp437ToUtf8(std::string("A\0z", 3)), "A z");
    // Byte 0 is left out because it shows as a blank, as 0x20 does: one character cannot lead back
    // to both bytes.
    for (int c = 1; c < 256; ++c) {
        auto back = unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(c)));
        ASSERT_TRUE(back.has_value()) << c;
        EXPECT_EQ(*back, c);
    }
    EXPECT_FALSE(unicodeToCp437(U'€').has_value());
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
    std::string_view text = "a\xC3\xA9\xE2\x95\x90\xFF\xE2\x95";
    std::size_t pos = 0;
    EXPECT_EQ(nextUtf8(text, pos), U'a');
    EXPECT_EQ(nextUtf8(text, pos), U'é');
    EXPECT_EQ(nextUtf8(text, pos), U'═');
    EXPECT_EQ(nextUtf8(text, pos), 0xFFFDu);
    EXPECT_EQ(nextUtf8(text, pos), 0xFFFDu);  // cut short at the end
    EXPECT_LE(pos, text.size());
}

}  // namespace
}  // namespace platform
