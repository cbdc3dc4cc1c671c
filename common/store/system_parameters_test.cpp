/*
 * Checks the byte layout of the system parameter record from both sides. Hand-built blocks put
 * bytes at known offsets and go through decodeSystemParameters, so a moved field shows up as a
 * wrong value. The last test encodes a filled structure, looks at raw bytes and decodes the block
 * again.
 */
#include "common/store/system_parameters.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace store {
namespace {

TEST(SystemParameters, DecodesFieldsAtTheirOffsets) {
    std::vector<std::uint8_t> block(512, 0);
    const char dir[] = "C:\\DATA";
    // Seven characters leave out the literal's NUL; the zeros already in the block end the text.
    std::copy(dir, dir + 7, block.begin());
    block[14] = 'C', block[15] = 'G', block[16] = 'A';
    block[17] = 'X';                       // text 3 starts right after, not part of the adapter
    block[150] = 7, block[152] = 1;        // screen fg, bg
    block[168] = 0x0F, block[170] = 3;     // field fg, bg
    block[192] = 6;                        // help frame bg
    block[194] = 14, block[208] = 13;      // chart value, second series
    // Truncating division by 256 splits −300 into −1 and −44, stored as 0xFF and 0xD4; two's
    // complement would read this pair as −44. 7659 is 29 × 256 + 235.
    block[212] = 0xD4, block[213] = 0xFF;  // holiday 0: −300 in the suite's signed form
    block[214] = 0xEB, block[215] = 0x1D;  // holiday 1: 7659
    SystemParameters p = decodeSystemParameters(block);
    EXPECT_EQ(p.dataDirectory, "C:\\DATA");
    EXPECT_EQ(p.adapterType, "CGA");
    EXPECT_EQ(p.colours.screenFg, 7);
    EXPECT_EQ(p.colours.screenBg, 1);
    EXPECT_EQ(p.colours.fieldFg, 15);
    EXPECT_EQ(p.colours.fieldBg, 3);
    EXPECT_EQ(p.colours.helpFrameBg, 6);
    EXPECT_EQ(p.chart.value, 14);
    EXPECT_EQ(p.chart.secondSeries, 13);
    EXPECT_EQ(p.holidayTable[0], -300);
    EXPECT_EQ(p.holidayTable[1], 7659);
    EXPECT_EQ(p.holidayTable[2], 0);
}

TEST(SystemParameters, FourteenCharacterDirectoryKeepsItsBackslash) {
    std::vector<std::uint8_t> block(512, 0);
    const char dir[] = "C:\\STOCKS\\DATA";  // 14 characters, no terminator in the field
    std::copy(dir, dir + 14, block.begin());
    // Offset 14 directly follows the directory, so a read running on to the next NUL would take
    // the E as a fifteenth character.
    block[14] = 'E';
    SystemParameters p = decodeSystemParameters(block);
    EXPECT_EQ(p.dataDirectory, "C:\\STOCKS\\DATA");
    EXPECT_EQ(withTrailingBackslash(p.dataDirectory), "C:\\STOCKS\\DATA\\");
    EXPECT_EQ(p.adapterType, "E");
    EXPECT_EQ(withTrailingBackslash("C:\\DATA\\"), "C:\\DATA\\");
    EXPECT_EQ(withTrailingBackslash(""), "\\");
}

TEST(SystemParameters, ShortAndEmptyRecordsDecodeAsZeros) {
    // Three bytes end inside the first field, so the later offsets lie past the input.
    std::vector<std::uint8_t> shortBlock{'D', 'A', 'T'};
    SystemParameters p = decodeSystemParameters(shortBlock);
    EXPECT_EQ(p.dataDirectory, "DAT");
    EXPECT_EQ(p.colours.screenFg, 0);
    EXPECT_EQ(p.holidayTable[7], 0);
    EXPECT_EQ(decodeSystemParameters({}).dataDirectory, "");
}

TEST(SystemParameters, EncodeWritesWhatDecodeReads) {
    SystemParameters p;
    p.dataDirectory = "DATA\\";
    p.adapterType = "VGA";
    p.colours = defaultScreenColours();
    p.chart = defaultChartColours();
    p.holidayTable = {-300, 7659, 0, 0, 0, 0, 0, 9000, 0, 0};
    auto block = encodeSystemParameters(p);
    // Raw bytes are compared because a round trip alone would also pass if both directions shared
    // the same wrong offset or number form.
    EXPECT_EQ(block[212], 0xD4);
    EXPECT_EQ(block[213], 0xFF);
    EXPECT_EQ(block[150], p.colours.screenFg);
    SystemParameters back = decodeSystemParameters(block);
    EXPECT_EQ(back.dataDirectory, "DATA\\");
    EXPECT_EQ(back.adapterType, "VGA");
    EXPECT_EQ(back.colours.helpLineBg, p.colours.helpLineBg);
    EXPECT_EQ(back.chart.bandDot, p.chart.bandDot);
    EXPECT_EQ(back.holidayTable, p.holidayTable);
}

}  // namespace
}  // namespace store
