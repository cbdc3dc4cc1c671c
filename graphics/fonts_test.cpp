/*
 * Tests filling and emptying font slots, judged by the returned codes, the slots of the
 * GraphicsState and, for failures, the text on standard error. Font files are small made-up ones,
 * written while a ScratchDir is in scope and then loaded by name. The built-in names need the
 * machine's own fonts, so that test is skipped where they cannot be loaded. Within a test the
 * order of loads and frees matters, since a used slot refuses a new font.
 */
#include "graphics/fonts.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/console_font.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/table_cases.h"

namespace gfx {
namespace {

using platform::testing::forEachCase;
using platform::testing::ScratchDir;
using platform::testing::writeBytes;

// A PSF 1 font of 256 8 × 8 glyphs without a Unicode table, glyph 'A' a full top row.
std::vector<std::uint8_t> smallPsf() {
    // The header: two magic bytes, mode 0 and the glyph height of 8 bytes.
    std::vector<std::uint8_t> bytes = {0x36, 0x04, 0x00, 0x08};
    bytes.resize(4 + 256 * 8, 0);
    // 'A' is code 65, so its top row is byte 4 + 65 * 8 = 524; the other glyph bytes stay 0.
    bytes[4 + 'A' * 8] = 0xFF;
    return bytes;
}

bool machineFonts() {
    return platform::loadMachineFont(8) && platform::loadMachineFont(14) &&
           platform::loadMachineFont(16);
}

TEST(LoadFont, BuiltInNamesInAnyCaseComeFromTheMachine) {
    if (!machineFonts()) GTEST_SKIP() << "no console fonts on this machine";
    const struct {
        const char* name;
        int height;
    } fonts[] = {{"IBMROM", 8}, {"ega8x8", 8}, {"Ega8x14", 14}, {"VGA8X16", 16}};
    GraphicsState state;
    for (std::size_t slot = 0; slot < 4; ++slot) {
        // A failed load must stop the test here, because the next line dereferences the slot's
        // optional.
        ASSERT_EQ(loadFont(state, static_cast<int>(slot), fonts[slot].name), 0) << fonts[slot].name;
        EXPECT_EQ(state.fonts[slot]->glyphs.height, fonts[slot].height);
    }
    auto inked = [](const platform::BitmapFont& f, std::size_t c) {
        for (std::uint8_t row : f.rows[c])
            if (row != 0) return true;
        return false;
    };
    EXPECT_TRUE(inked(state.fonts[0]->glyphs, 'A'));
    EXPECT_FALSE(inked(state.fonts[0]->glyphs, 0xDB));  // the ROM table has the lower 128 only
    // Slot 1 has the same cell height as slot 0, so the upper codes tell the two fonts apart.
    EXPECT_TRUE(inked(state.fonts[1]->glyphs, 0xDB));
}

TEST(LoadFont, IntoAUsedSlotFailsAndKeepsTheOldFont) {
    ScratchDir dir;
    // Both files hold the same bytes, so the stored name shows which font the slot kept.
    writeBytes("A.PSF", smallPsf());
    writeBytes("B.PSF", smallPsf());
    GraphicsState state;
    ASSERT_EQ(loadFont(state, 3, "a.psf"), 0);
    EXPECT_EQ(loadFont(state, 3, "B.PSF"), kSlotInUse);
    EXPECT_EQ(state.fonts[3]->name, "A.PSF");
    EXPECT_EQ(loadFont(state, 3, "IBMROM"), kSlotInUse);
    EXPECT_EQ(state.fonts[3]->name, "A.PSF");
}

TEST(LoadFont, ReadsAPsfFileThroughTheDosPath) {
    ScratchDir dir;
    writeBytes("FONT.PSF", smallPsf());
    GraphicsState state;
    ASSERT_EQ(loadFont(state, 7, "C:\\font.psf"), 0);
    EXPECT_EQ(state.fonts[7]->glyphs.rows['A'][0], 0xFF);
    EXPECT_EQ(state.fonts[7]->glyphs.rows['B'][0], 0x00);
}

TEST(LoadFont, ErrorCodes) {
    ScratchDir dir;
    // The contents are a valid font, so the ending alone makes this load fail.
    writeBytes("NOTES.TXT", smallPsf());
    writeBytes("BAD.PSF", {1, 2, 3, 4, 5});
    for (const char* kind : {"X.FY", "X.FYI", "X.SET", "X.ESI", "X.GEN"})
        writeBytes(kind, {0});
    // MISSING.XYZ has an unknown ending too, yet expects kCannotOpen: opening comes before judging
    // the ending.
    const struct {
        int slot;
        const char* name;
        int code;
    } cases[] = {
        {-1, "IBMROM", kBadSlot},         {8, "IBMROM", kBadSlot},
        {0, "MISSING.PSF", kCannotOpen},  {0, "MISSING.XYZ", kCannotOpen},
        {0, "NOTES.TXT", kUnknownEnding}, {0, "BAD.PSF", kNotAFont},
        {0, "x.fy", kKindNotSupported},   {0, "X.FYI", kKindNotSupported},
        {0, "X.SET", kKindNotSupported},  {0, "X.ESI", kKindNotSupported},
        {0, "X.GEN", kKindNotSupported},
    };
    forEachCase(cases, [](const auto& c) {
        GraphicsState state;
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadFont(state, c.slot, c.name), c.code) << c.name << " in " << c.slot;
        std::string reason = testing::internal::GetCapturedStderr();
        // The reason must quote the name as the caller typed it, lower case included; a bad slot
        // is exempt.
        if (c.code != kBadSlot) {
            EXPECT_NE(reason.find(c.name), std::string::npos) << reason;
        }
        for (const auto& slot : state.fonts)
            EXPECT_FALSE(slot.has_value());
    });
}

TEST(FreeFont, Codes) {
    ScratchDir dir;
    writeBytes("A.PSF", smallPsf());
    GraphicsState state;
    EXPECT_EQ(freeFont(state, -1), -1);
    EXPECT_EQ(freeFont(state, 8), -1);
    EXPECT_EQ(freeFont(state, 0), -2);
    ASSERT_EQ(loadFont(state, 0, "A.PSF"), 0);
    EXPECT_EQ(freeFont(state, 0), 0);
    EXPECT_FALSE(state.fonts[0].has_value());
    EXPECT_EQ(freeFont(state, 0), -2);
    EXPECT_EQ(loadFont(state, 0, "A.PSF"), 0);  // a freed slot takes a font again
}

}  // namespace
}  // namespace gfx
