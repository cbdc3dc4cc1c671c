/*
 * Pins the exact bytes that the field helpers put into a buffer and what they read back, including
 * values that do not survive the round trip and fields that run past the buffer's end.
 */
#include "common/store/binary_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/testing/table_cases.h"

namespace store {
namespace {

using platform::testing::forEachCase;

// The high byte is the quotient by 256 cut toward zero, the low byte the remainder: −300 gives −1
// and −44, stored as FF and D4. From −255 to −1 the quotient is 0, so the sign is lost and −100
// reads back as 156.
TEST(SignedField, StoredBytesFollowTruncatingDivision) {
    struct Case {
        int value;
        std::uint8_t low, high;
        int readBack;
    } cases[] = {
        {0, 0x00, 0x00, 0},           {1, 0x01, 0x00, 1},       {300, 0x2C, 0x01, 300},
        {32767, 0xFF, 0x7F, 32767},   {-300, 0xD4, 0xFF, -300}, {-1800, 0xF8, 0xF9, -1800},
        {-256, 0x00, 0xFF, -256},     {-100, 0x9C, 0x00, 156},  {-1, 0xFF, 0x00, 255},
        {-255, 0x01, 0x00, 1},        {-257, 0xFF, 0xFF, -257}, {-32768, 0x00, 0x80, -32768},
        {-29218, 0xDE, 0x8E, -29218},
    };
    forEachCase(cases, [](const Case& c) {
        std::array<std::uint8_t, 4> buf{};
        writeSigned16(buf, 1, c.value);
        EXPECT_EQ(buf[1], c.low) << c.value;
        EXPECT_EQ(buf[2], c.high) << c.value;
        EXPECT_EQ(readSigned16(buf, 1), c.readBack) << c.value;
    });
}

TEST(UnsignedFields, LittleEndianAndCutToWidth) {
    std::array<std::uint8_t, 3> buf{0x34, 0x12, 0xAB};
    EXPECT_EQ(readUnsigned16(buf, 0), 0x1234);
    EXPECT_EQ(readUnsigned24(buf, 0), 0xAB1234u);
    // The sum is 0x1020304; its low 24 bits are kept.
    writeUnsigned24(buf, 0, 16777215u + 1 + 0x020304);  // high part lost
    EXPECT_EQ(buf, (std::array<std::uint8_t, 3>{0x04, 0x03, 0x02}));
    EXPECT_EQ(readUnsigned16(buf, 2), 0);  // past the end reads 0
    // Offset 2 has room for one byte of the two, and even that one stays untouched.
    writeSigned16(buf, 2, 7);              // and writes nothing
    EXPECT_EQ(buf[2], 0x02);
}

TEST(TextField, PadsWithNulsAndStopsAtWidthOrNul) {
    std::vector<std::uint8_t> buf(8, 0xEE);
    putTextField(buf, 1, "ABC", 5);
    EXPECT_EQ(buf, (std::vector<std::uint8_t>{0xEE, 'A', 'B', 'C', 0, 0, 0xEE, 0xEE}));
    // Overwrites bytes 0 to 3 only; the padding left at byte 4 ends the eight-byte read below.
    putTextField(buf, 0, "WXYZLONG", 4);
    EXPECT_EQ(getTextField(buf, 0, 4), "WXYZ");       // full width, no terminator
    EXPECT_EQ(getTextField(buf, 0, 8), "WXYZ");       // stops at the NUL
    EXPECT_EQ(getTextField(buf, 6, 10), "\xEE\xEE");  // cut at the buffer's end
    EXPECT_EQ(getTextField(buf, 9, 2), "");
}

}  // namespace
}  // namespace store
