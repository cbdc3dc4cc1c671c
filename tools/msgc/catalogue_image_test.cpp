#include "tools/msgc/catalogue_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tui/messages/catalogue_reader.h"

namespace msgc {
namespace {

CatalogueSource sourceOf(const std::string& text) {
    ParsedSource parsed = parseMessageSource(text);
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors[0].line << ": " << parsed.errors[0].text;
    return parsed.catalogue;
}

std::vector<std::uint8_t> imageOf(const std::string& text) {
    std::vector<std::uint8_t> image;
    std::string error;
    EXPECT_TRUE(buildCatalogue(sourceOf(text), image, error)) << error;
    return image;
}

TEST(CatalogueImage, LaysOutBlocksByteForByte) {
    std::vector<std::uint8_t> image = imageOf("@window 3 10 9 60 single\n@message 2 Hi\nab\n");
    std::vector<std::uint8_t> expected(1024, 0);
    // Block 1: entry 1 (message 2) names text block 2, one line, rows 3..9, columns 10..60,
    // single frame; the next block never used is 3; no free chain; no further index block.
    const std::uint8_t entry[] = {2, 0, 1, 3, 9, 10, 60, 1};
    std::copy(std::begin(entry), std::end(entry), expected.begin() + 8);
    expected[506] = 3;
    // Block 2: no next block; the header line, the last line, the end.
    std::vector<std::uint8_t> text = {'^', 18};
    text.insert(text.end(), 16, ' ');
    text.insert(text.end(), {'H', 'i', '\\', 2, 'a', 'b', '~'});
    std::copy(text.begin(), text.end(), expected.begin() + 512 + 2);
    EXPECT_EQ(image, expected);
}

TEST(CatalogueImage, OneLineMessageIsItsOnlyRecord) {
    std::vector<std::uint8_t> image = imageOf("@window 3 10 9 60\n@message 1 T\n");
    ASSERT_EQ(image.size(), 1024u);
    EXPECT_EQ(image[512 + 2], '|');
    EXPECT_EQ(image[512 + 3], 17);
    EXPECT_EQ(image[512 + 4 + 17], '~');
}

TEST(CatalogueImage, ChainsIndexBlocksForHighNumbers) {
    std::vector<std::uint8_t> image = imageOf(
        "@window 3 10 9 60\n@message 64 Sixty-four\nx\n@message 130 Late\ny\n@message 63 E\nz\n");
    // Index blocks 1, 2, 3 chained through offset 510; then the three texts in number order.
    ASSERT_EQ(image.size(), 6u * 512);
    EXPECT_EQ(tui::catalogueWord(image, 510), 2);
    EXPECT_EQ(tui::catalogueWord(image, 512 + 510), 3);
    EXPECT_EQ(tui::catalogueWord(image, 1024 + 510), 0);
    EXPECT_EQ(tui::catalogueWord(image, 506), 7);
    EXPECT_EQ(tui::catalogueWord(image, 62 * 8), 4);        // 63: last entry of block 1
    EXPECT_EQ(tui::catalogueWord(image, 512 + 0), 5);       // 64: first entry of block 2
    EXPECT_EQ(tui::catalogueWord(image, 1024 + 3 * 8), 6);  // 130: entry 3 of block 3
    tui::CatalogueBlockReader read = tui::memoryBlockReader(image);
    EXPECT_EQ(tui::findMessage(read, 64).lines.at(1).text, "x");
    EXPECT_EQ(tui::findMessage(read, 130).lines.at(1).text, "y");
    EXPECT_FALSE(tui::findMessage(read, 190).found);  // past the last index block
    EXPECT_FALSE(tui::findMessage(read, 65).found);   // an empty entry
}

TEST(CatalogueImage, LongTextRunsOnInChainedBlocks) {
    std::string source = "@window 1 1 23 78\n@message 5 Long\n";
    for (int i = 0; i < 30; ++i)
        source += std::string(40, static_cast<char>('a' + i % 26)) + "\n";
    std::vector<std::uint8_t> image = imageOf(source);
    // 2 + 16 + 30 × 42 + 1 = 1279 bytes of records: three text blocks, 2 → 3 → 4.
    ASSERT_EQ(image.size(), 4u * 512);
    EXPECT_EQ(tui::catalogueWord(image, 512), 3);
    EXPECT_EQ(tui::catalogueWord(image, 1024), 4);
    EXPECT_EQ(tui::catalogueWord(image, 1536), 0);
    tui::FoundMessage found = tui::findMessage(tui::memoryBlockReader(image), 5);
    ASSERT_EQ(found.lines.size(), 31u);
    EXPECT_TRUE(found.complete);
    EXPECT_EQ(found.blocks, (std::vector<std::uint16_t>{2, 3, 4}));
    EXPECT_EQ(found.lines[30].text, std::string(40, 'd'));
    EXPECT_EQ(found.lines[30].mark, '>');
}

TEST(CatalogueImage, ReadsBackWhatItBuilt) {
    CatalogueSource source = sourceOf(
        "@window 3 10 9 60 double\n@message 1 One\na\n\nb\n@window 14 8 23 71 mixed\n"
        "@message 70\n@head raw header\n@count 7\nc\n");
    std::vector<std::uint8_t> image;
    std::string error;
    ASSERT_TRUE(buildCatalogue(source, image, error));
    ReadCatalogue read = readCatalogue(image);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(formatMessageSource(read.catalogue), formatMessageSource(source));
}

TEST(CatalogueImage, ReportsDamageAndKeepsWhatCanBeRead) {
    std::vector<std::uint8_t> image =
        imageOf("@window 3 10 9 60\n@message 1 One\na\nb\n@message 64 Two\nc\n");
    std::vector<std::uint8_t> looped = image;
    tui::putCatalogueWord(looped, 512 + 510, 1);  // block 2 leads back to block 1
    ReadCatalogue read = readCatalogue(looped);
    EXPECT_EQ(read.catalogue.messages.size(), 2u);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_NE(read.problems[0].find("returns to block 1"), std::string::npos);

    std::vector<std::uint8_t> cut = image;
    // Message 1's text is block 3: its header line record (2 + 19 bytes), "a" (3), then "b".
    cut[1024 + 2 + 21 + 3] = 0x01;
    read = readCatalogue(cut);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_NE(read.problems[0].find("message 1: its text is cut after line 2"), std::string::npos);
    EXPECT_EQ(read.catalogue.messages[0].lines, (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace msgc
