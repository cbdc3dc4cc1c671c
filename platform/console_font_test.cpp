#include "platform/console_font.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/table_cases.h"

namespace platform {
namespace {

// A PSF 1 font of 256 glyphs, 2 rows high, with a Unicode table: glyph g has rows g and ~g,
// and glyph 5 stands for U+2550 (═).
std::vector<std::uint8_t> tinyPsf1() {
    std::vector<std::uint8_t> b = {0x36, 0x04, 0x02, 0x02};
    for (int g = 0; g < 256; ++g) {
        b.push_back(static_cast<std::uint8_t>(g));
        b.push_back(static_cast<std::uint8_t>(~g));
    }
    for (int g = 0; g < 256; ++g) {
        if (g == 5) b.insert(b.end(), {0x50, 0x25});
        if (g == 65) b.insert(b.end(), {0x41, 0x00, 0xFE, 0xFF, 0x42, 0x00});  // a sequence
        b.insert(b.end(), {0xFF, 0xFF});
    }
    return b;
}

TEST(PsfFont, GlyphsArrangedByCodePage437) {
    std::optional<BitmapFont> font = parsePsfFont(tinyPsf1());
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->height, 2);
    EXPECT_EQ(font->rows[0xCD][0], 5);  // ═ is 0xCD
    EXPECT_EQ(font->rows[0xCD][1], 0xFA);
    EXPECT_EQ(font->rows['A'][0], 65);
    EXPECT_EQ(font->rows['B'][0], 0);  // only in a sequence: no glyph
}

TEST(PsfFont, DamagedFilesAreRefused) {
    std::vector<std::uint8_t> good = tinyPsf1();
    std::vector<std::vector<std::uint8_t>> bad = {
        {}, {0x36, 0x04}, {good.begin(), good.begin() + 100}, {0x72, 0xB5, 0x4A, 0x86}};
    testing::forEachCase(
        bad, [](const std::vector<std::uint8_t>& b) { EXPECT_FALSE(parsePsfFont(b).has_value()); });
    std::vector<std::uint8_t> cutTable(good.begin(), good.end() - 7);  // table ends early
    EXPECT_TRUE(parsePsfFont(cutTable).has_value());
}

TEST(PsfFont, MachineFontsHaveTheLineCharacters) {
    for (int height : {8, 14, 16}) {
        std::optional<BitmapFont> font = loadMachineFont(height);
        if (!font) GTEST_SKIP() << "no console fonts installed";
        EXPECT_EQ(font->height, height);
        bool anyPixel = false;
        for (int y = 0; y < height; ++y)
            anyPixel |= font->rows[0xC9][static_cast<std::size_t>(y)] != 0;
        EXPECT_TRUE(anyPixel) << height;
    }
}

}  // namespace
}  // namespace platform
