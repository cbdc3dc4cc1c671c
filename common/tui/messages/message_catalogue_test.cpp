#include "common/tui/messages/message_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tui/testing/catalogue_fixture.h"
#include "platform/file_services.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/table_cases.h"

namespace tui {
namespace {

using platform::testing::forEachCase;
using testing::HandCatalogue;
using testing::headerLine;
using testing::records;

// Reads message `number` from the catalogue as the file "TEST.MSG" of a scratch directory.
struct Read {
    int result = 0;
    MessageHeader header;
    MessageLines lines;
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const MessageLine& l : lines.lines)
            out.push_back(l.text);
        return out;
    }
    std::string marks() const {
        std::string out;
        for (const MessageLine& l : lines.lines)
            out += l.mark;
        return out;
    }
};

Read readFrom(const HandCatalogue& catalogue, int number) {
    platform::testing::ScratchDir dir;
    catalogue.write("TEST.MSG");
    Read r;
    int handle = platform::openFile("TEST.MSG", platform::Access::kRead);
    EXPECT_GE(handle, 0);
    r.result = readMessage(handle, number, r.header, r.lines);
    EXPECT_EQ(platform::closeFile(handle), 0);
    return r;
}

// Messages 1, 63 and 64: 63 is the last entry of block 1, 64 the first of block 2, which
// block 1 names at offset 510.
HandCatalogue twoIndexBlocks() {
    HandCatalogue c;
    c.entry(1, 0, 3, 1, 2, 6, 10, 40, 1);
    c.text(3, records({headerLine("First"), "one"}));
    c.entry(1, 62, 4, 2, 5, 13, 10, 69, 2);
    c.text(4, records({headerLine("Sixty-three"), "a", "b"}));
    c.word(1, 510, 2);
    c.entry(2, 0, 5, 1, 1, 3, 0, 79, 3);
    c.text(5, records({headerLine("Sixty-four"), "x"}));
    return c;
}

TEST(MessageCatalogue, FindsEntriesAcrossTheIndexChain) {
    HandCatalogue c = twoIndexBlocks();
    Read r = readFrom(c, 63);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.header.number, 63);
    EXPECT_EQ(r.header.firstBlock, 4);
    EXPECT_EQ(r.header.lineCount, 2);
    EXPECT_EQ(r.header.top, 5);
    EXPECT_EQ(r.header.bottom, 13);
    EXPECT_EQ(r.header.left, 10);
    EXPECT_EQ(r.header.right, 69);
    EXPECT_EQ(r.header.style, 2);
    EXPECT_EQ(r.header.title, "Sixty-three");
    EXPECT_EQ(r.texts(), (std::vector<std::string>{headerLine("Sixty-three"), "a", "b"}));
    EXPECT_EQ(r.marks(), "<=>");
    EXPECT_EQ(r.lines.blocks, std::vector<int>{4});

    r = readFrom(c, 64);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.header.title, "Sixty-four");
    EXPECT_EQ(r.header.style, 3);
}

TEST(MessageCatalogue, LinesFormACircle) {
    Read r = readFrom(twoIndexBlocks(), 63);
    ASSERT_EQ(r.lines.lines.size(), 3u);
    EXPECT_EQ(firstTextLine(r.lines), 1);
    EXPECT_EQ(r.lines.lines[2].next, 0);
    EXPECT_EQ(r.lines.lines[0].previous, 2);
    EXPECT_EQ(r.lines.lines[1].previous, 0);
    freeMessage(r.lines);
    EXPECT_TRUE(r.lines.lines.empty());
    EXPECT_TRUE(r.lines.blocks.empty());
}

TEST(MessageCatalogue, RecordSplitBetweenKindAndLength) {
    // The first block's text bytes end with a record's kind byte; its length byte is byte 2
    // of the next block of the chain (block 7, not the next block of the file).
    HandCatalogue c;
    c.entry(1, 0, 2, 2, 5, 13, 10, 69, 1);
    std::string head = headerLine("Split");
    std::vector<std::uint8_t> stream = {'^', static_cast<std::uint8_t>(head.size())};
    stream.insert(stream.end(), head.begin(), head.end());
    while (stream.size() < 509) {  // lines of 10 until the kind byte falls on byte 511
        std::size_t room = 509 - stream.size();
        std::size_t n = std::min<std::size_t>(10, room - 2);
        stream.push_back('^');
        stream.push_back(static_cast<std::uint8_t>(n));
        stream.insert(stream.end(), n, 'f');
    }
    ASSERT_EQ(stream.size(), 509u);
    c.block(2);
    std::copy(stream.begin(), stream.end(), c.block(2).begin() + 2);
    c.block(2)[511] = '\\';
    c.word(2, 0, 7);
    c.block(7)[2] = 4;
    const char tail[] = "last~";
    std::copy(tail, tail + 5, c.block(7).begin() + 3);
    Read r = readFrom(c, 1);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.texts().back(), "last");
    EXPECT_EQ(r.marks().back(), '>');
    EXPECT_EQ(r.lines.blocks, (std::vector<int>{2, 7}));
}

TEST(MessageCatalogue, AbsentMessages) {
    HandCatalogue c = twoIndexBlocks();
    for (int number : {0, -1, 2, 65, 127, 1000}) {
        Read r = readFrom(c, number);
        EXPECT_EQ(r.result, 1) << number;
        EXPECT_EQ(r.header.number, 0) << number;
        EXPECT_EQ(r.header.top, 0) << number;
        EXPECT_TRUE(r.header.title.empty()) << number;
        EXPECT_TRUE(r.lines.lines.empty()) << number;
    }
}

// Damaged copies: a broken chain never hangs the reader nor shows a wrong message; the text
// reads as absent, or as the lines before the damage.
TEST(MessageCatalogue, DamagedCataloguesReadAsAbsentOrCut) {
    struct Case {
        const char* damage;
        void (*apply)(HandCatalogue&);
        int number;
        int result;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"index chain returns to block 1", [](HandCatalogue& c) { c.word(2, 510, 1); }, 127, 1, {}},
        {"index chain loops onto itself", [](HandCatalogue& c) { c.word(1, 510, 1); }, 64, 1, {}},
        {"index chain past the file's end",
         [](HandCatalogue& c) { c.word(1, 510, 900); },
         64,
         1,
         {}},
        {"entry past the file's end", [](HandCatalogue& c) { c.word(1, 0, 700); }, 1, 1, {}},
        {"first record is not a record", [](HandCatalogue& c) { c.block(5)[2] = 'X'; }, 64, 1, {}},
    };
    forEachCase(cases, [](const Case& k) {
        HandCatalogue c = twoIndexBlocks();
        k.apply(c);
        Read r = readFrom(c, k.number);
        EXPECT_EQ(r.result, k.result) << k.damage;
        EXPECT_EQ(r.texts(), k.lines) << k.damage;
        if (!r.lines.lines.empty()) {
            EXPECT_EQ(r.marks().back(), '>') << k.damage;
        }
    });
}

// A text of exactly `size` bytes of records and no end record: a header line, then lines.
std::vector<std::uint8_t> recordsFilling(std::size_t size) {
    std::string head = headerLine("Filler");
    std::vector<std::uint8_t> out = {'^', static_cast<std::uint8_t>(head.size())};
    out.insert(out.end(), head.begin(), head.end());
    while (size - out.size() >= 7)
        out.insert(out.end(), {'^', 3, 'o', 'n', 'e'});
    std::size_t rest = size - out.size() - 2;
    out.push_back('^');
    out.push_back(static_cast<std::uint8_t>(rest));
    out.insert(out.end(), rest, 'o');
    return out;
}

TEST(MessageCatalogue, TextChainThatLoopsIsCutWhereItReturns) {
    HandCatalogue c;
    c.entry(1, 0, 2, 2, 5, 13, 10, 69, 1);
    std::vector<std::uint8_t> stream = recordsFilling(510);
    std::copy(stream.begin(), stream.end(), c.block(2).begin() + 2);
    c.word(2, 0, 2);  // the block names itself as the next
    Read r = readFrom(c, 1);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.lines.blocks, std::vector<int>{2});
    // The header line, 96 lines "one" and a last line "oooo", each read once.
    EXPECT_EQ(r.texts().size(), 98u);
    EXPECT_EQ(r.texts().back(), "oooo");
    EXPECT_EQ(r.marks().back(), '>');
}

TEST(MessageCatalogue, LineRunningPastTheLastBlockIsDropped) {
    HandCatalogue c;
    c.entry(1, 0, 2, 2, 5, 13, 10, 69, 1);
    std::vector<std::uint8_t> stream = recordsFilling(508);
    stream.insert(stream.end(), {'^', 84});  // 84 bytes that the chain does not have
    std::copy(stream.begin(), stream.end(), c.block(2).begin() + 2);
    Read r = readFrom(c, 1);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.texts().back(), "oo");  // the filler's last line
    EXPECT_EQ(r.marks().back(), '>');
}

}  // namespace
}  // namespace tui
