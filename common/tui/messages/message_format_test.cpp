/*
 * Holds the catalogue layout to hand-written bytes: an index entry in both directions, message
 * numbers to index slots, text records to lines, and the title cut out of a header line. Each
 * stream of the decoder's table is read three ways, in one feed, in a feed per byte and through
 * decodeTextStream, and the lines must agree. A decoder that relied on finding a whole record in
 * one block would fail there.
 */
#include "common/tui/messages/message_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/table_cases.h"

namespace tui {
namespace {

using platform::testing::forEachCase;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

TEST(MessageFormat, IndexEntryFieldsByOffset) {
    std::array<std::uint8_t, 512> block{};
    const std::uint8_t raw[] = {0x34, 0x12, 200, 5, 13, 10, 69, 2};
    // Entry 62 fills bytes 496 to 503, the last before the words at the block's end; 0x34 before
    // 0x12 reads as 0x1234.
    std::copy(std::begin(raw), std::end(raw), block.begin() + 62 * 8);
    IndexEntry e = decodeIndexEntry(block, 62);
    EXPECT_EQ(e, (IndexEntry{0x1234, 200, 5, 13, 10, 69, 2}));
    // Entry 63 would start at byte 504, past the entries. What comes back is the default entry,
    // whose firstBlock 0 means no such message.
    EXPECT_EQ(decodeIndexEntry(block, 63), IndexEntry{});  // there are 63 entries, 0..62

    std::array<std::uint8_t, 512> written{};
    encodeIndexEntry(written, 62, e);
    // Comparing the whole block also shows that encoding leaves the bytes around the entry at
    // zero.
    EXPECT_EQ(written, block);
    // Messages count from 1: 63 gives 62 / 63 = 0 and slot 62, the block's last; 64 gives 63 / 63
    // = 1 and slot 0.
    EXPECT_EQ(indexBlockOrdinal(63), 0);
    EXPECT_EQ(indexEntrySlot(63), 62);
    EXPECT_EQ(indexBlockOrdinal(64), 1);
    EXPECT_EQ(indexEntrySlot(64), 0);
}

TEST(MessageFormat, DecodesRecordsIntoMarkedLines) {
    struct Case {
        const char* name;
        Bytes stream;
        std::vector<TextLine> lines;
        bool complete;
    };
    // Literals break after \x01 because a hex escape swallows following hex digits: \x01a would be
    // the single byte 0x1A. A line cut short, such as 2 of 5 characters, is not delivered, and
    // complete stays false.
    const Case cases[] = {
        {"only line", bytesOf("|\x02hi~"), {{"hi", '>'}}, true},
        {"three lines",
         bytesOf("^\x01"
                 "a^\x01"
                 "b\\\x01"
                 "c~"),
         {{"a", '<'}, {"b", '='}, {"c", '>'}},
         true},
        {"empty line",
         Bytes{'^', 1, 'a', '^', 0, '\\', 1, 'c', '~'},
         {{"a", '<'}, {"", '='}, {"c", '>'}},
         true},
        {"end record only", bytesOf("~"), {}, true},
        {"unknown kind cuts",
         bytesOf("^\x01"
                 "a#\x01"
                 "b~"),
         {{"a", '<'}},
         false},
        {"length above 84 cuts", Bytes{'^', 1, 'a', '^', 85, 'x'}, {{"a", '<'}}, false},
        {"length 84 is whole",
         [] {
             Bytes b{'|', 84};
             b.insert(b.end(), 84, 'x');
             b.push_back('~');
             return b;
         }(),
         {{std::string(84, 'x'), '>'}},
         true},
        {"stream ends inside a line",
         bytesOf("^\x01"
                 "a\\\x05"
                 "ab"),
         {{"a", '<'}},
         false},
        {"nothing after the end",
         bytesOf("|\x01"
                 "a~^\x01"
                 "b~"),
         {{"a", '>'}},
         true},
    };
    forEachCase(cases, [](const Case& c) {
        TextStreamDecoder whole;
        whole.feed(c.stream);
        EXPECT_EQ(whole.lines(), c.lines) << c.name;
        EXPECT_EQ(whole.complete(), c.complete) << c.name;
        // Fed a byte at a time, as records split across blocks arrive, it reads the same.
        TextStreamDecoder piecewise;
        // Feeding goes on after the text has ended, so bytes behind the end record must be ignored
        // by later calls too.
        for (std::uint8_t b : c.stream)
            piecewise.feed(CatalogueBytes(&b, 1));
        EXPECT_EQ(piecewise.lines(), c.lines) << c.name;
        EXPECT_EQ(decodeTextStream(c.stream), c.lines) << c.name;
    });
}

TEST(MessageFormat, TitleIsCharacters16To53) {
    EXPECT_EQ(titleOf("0123456789ABCDEFTitle"), "Title");
    EXPECT_EQ(titleOf("short"), "");
    EXPECT_EQ(titleOf(std::string(16, ' ') + std::string(40, 'x')), std::string(38, 'x'));
}

}  // namespace
}  // namespace tui
