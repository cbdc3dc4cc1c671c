/*
 * Runs the keyed store on small files and compares the written index and data bytes with images
 * built by hand. leafBytes and put16 build the expected blocks, block cuts one out of the index
 * image, and the fixture's check looks at the tree after splits, merges and walks. The on-disk
 * layout is spelled out here in literal offsets, so a change of format has to be made here too. In
 * the header, 18 and 20 hold the next new block and the free block head, 22 and 24 the same for
 * records, and 28 the root.
 */
#include "common/store/keyed/keyed_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "common/store/keyed/testing/keyed_file_fixture.h"

namespace store {
namespace {

using platform::testing::ScratchDir;
using testing::KeyedFixture;
using Bytes = std::vector<std::uint8_t>;

// Low byte first, the order of the two-byte words in the files: 515 becomes 3, 2. The value must
// lie between 0 and 65535.
void put16(Bytes& b, std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Blocks are numbered from 1, the header being block 1, so block 2 covers bytes 512 to 1023. The
// file must reach the end of the block, or the iterators run past the vector.
Bytes block(const Bytes& file, int n) {
    auto from = file.begin() + (n - 1) * 512;
    return Bytes(from, from + 512);
}

// A 9 in the pattern stands for any digit and other characters for themselves, so a date or time
// can be tested without knowing the clock.
bool looksLike(const Bytes& b, std::size_t at, const char* pattern) {
    for (std::size_t i = 0; pattern[i] != 0; ++i) {
        char c = static_cast<char>(b[at + i]);
        if (pattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(c)) : c != pattern[i])
            return false;
    }
    return true;
}

// A leaf built by hand: keys one after the other from offset 256, P[k] = records[k - 1].
Bytes leafBytes(const std::vector<std::string>& keys, const std::vector<int>& records) {
    Bytes b(512, 0);
    // Boundaries count from 1, and text place 1 is offset 256. Keys A, BB and CCC give boundaries
    // 1, 2, 4 and 7: key k runs from boundary k up to the byte before boundary k + 1.
    int at = 1;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        b[k + 1] = static_cast<std::uint8_t>(at);
        std::memcpy(b.data() + 255 + at, keys[k].data(), keys[k].size());
        at += static_cast<int>(keys[k].size());
        put16(b, 84 + 2 * (k + 1), records[k]);
    }
    // One boundary more than there are keys marks where the last key ends.
    b[keys.size() + 1] = static_cast<std::uint8_t>(at);
    b[249] = static_cast<std::uint8_t>(keys.size());
    return b;
}

// Zero padding makes byte order agree with numeric order. The K and seven digits fill eight bytes,
// and the ninth holds the terminator.
std::string key8(int i) {
    char text[9];
    std::snprintf(text, sizeof text, "K%07d", i);
    return text;
}

TEST(KeyedFile, OpenCreatesTheZeroPairAndStampsTheHeader) {
    ScratchDir dir;
    KeyedFixture f;
    int handle = f.open();
    EXPECT_GE(handle, 0);
    EXPECT_EQ(f.state.dataHandle, handle);
    Bytes idx = f.index();
    ASSERT_EQ(idx.size(), 512u);
    EXPECT_EQ(f.data(), Bytes(512, 0));

    Bytes expected(512, 0);
    // The header is itself block 1, so the next new block is 2, while records start at 1.
    put16(expected, 18, 2);
    put16(expected, 22, 1);
    const std::uint8_t signature[] = {0xF6, 0xB7, 0xDB, 0x9A, 0xC6, 0xFB};
    std::memcpy(expected.data() + 108, signature, 6);
    EXPECT_TRUE(looksLike(idx, 0, "99/99/99"));
    EXPECT_TRUE(looksLike(idx, 10, "99:99:99"));
    EXPECT_TRUE(looksLike(idx, 114, "99/99/99"));
    EXPECT_TRUE(std::equal(idx.begin(), idx.begin() + 8, idx.begin() + 114));
    // Copied before the clock fields are blanked, because the creation date is compared again
    // after the second open.
    Bytes stamped = idx;
    for (std::size_t at : {0u, 10u, 114u})
        std::fill(idx.begin() + static_cast<long>(at), idx.begin() + static_cast<long>(at) + 8, 0);
    EXPECT_EQ(idx, expected);
    EXPECT_TRUE(f.state.rootsRead);

    // A second open keeps the creation date and the counters.
    Bytes created(stamped.begin() + 114, stamped.begin() + 122);
    f.store("AB", "x");
    f.close();
    f.open();
    Bytes again = f.index();
    EXPECT_EQ(Bytes(again.begin() + 114, again.begin() + 122), created);
    EXPECT_EQ(again[18], 3);
    EXPECT_EQ(again[22], 2);
}

TEST(KeyedFile, FirstStoreMakesBlockTwoTheRootLeafAndRecordOne) {
    ScratchDir dir;
    KeyedFixture f;
    f.open();
    EXPECT_EQ(f.store("IBM", "Intl"), 0);
    Bytes idx = f.index();
    // Stops the test here if block 2 is missing, since block() would read past the end.
    ASSERT_EQ(idx.size(), 1024u);
    EXPECT_EQ(block(idx, 2), leafBytes({"IBM"}, {1}));
    EXPECT_EQ(idx[18], 3);
    EXPECT_EQ(idx[22], 2);
    EXPECT_EQ(idx[28], 2);
    Bytes record(16, 0);
    std::memcpy(record.data(), "Intl", 4);
    Bytes dat = f.data();
    EXPECT_EQ(Bytes(dat.begin(), dat.begin() + 16), record);

    EXPECT_EQ(f.store("IBM", "Machines"), 1);
    std::string text;
    EXPECT_EQ(f.get("IBM", text), 1);
    EXPECT_EQ(text, "Machines");
    EXPECT_EQ(f.index()[22], 2);  // rewritten in place
    EXPECT_TRUE(f.check().sound()) << f.check().describe();
}

TEST(KeyedFile, TheTwentyNinthEightByteKeySplitsFifteenAndThirteen) {
    ScratchDir dir;
    KeyedFixture f;
    f.open();
    std::vector<std::string> keys;
    std::vector<int> records;
    // Twenty-eight keys of 8 bytes, with the end boundary at 225, still fit in block 2.
    for (int i = 1; i <= 28; ++i) {
        ASSERT_EQ(f.store(key8(i), "r"), 0);
        keys.push_back(key8(i));
        records.push_back(i);
    }
    Bytes full = leafBytes(keys, records);
    EXPECT_EQ(block(f.index(), 2), full);
    EXPECT_EQ(f.index().size(), 1024u);

    ASSERT_EQ(f.store(key8(29), "r"), 0);
    Bytes idx = f.index();
    ASSERT_EQ(idx.size(), 4u * 512);
    EXPECT_EQ(idx[28], 4);  // the new root
    EXPECT_EQ(idx[18], 5);

    // The old leaf keeps its bytes past its 15 keys; it points at the new leaf in P[0].
    Bytes left = full;
    left[249] = 15;
    put16(left, 84, 3);
    // Offset 252 names the parent, 254 the leaf to the right and 250 the leaf to the left.
    put16(left, 252, 4);
    put16(left, 254, 3);
    EXPECT_EQ(block(idx, 2), left);

    // Keys 16 to 28 move, thirteen of them, and key 29 then joins them, so the right leaf ends up
    // with 14.
    std::vector<std::string> moved(keys.begin() + 15, keys.end());
    std::vector<int> movedRecords(records.begin() + 15, records.end());
    moved.push_back(key8(29));
    movedRecords.push_back(29);
    Bytes right = leafBytes(moved, movedRecords);
    put16(right, 250, 2);
    put16(right, 252, 4);
    EXPECT_EQ(block(idx, 3), right);

    // Key 16 is copied up, not moved: it is the root's one key and still the first in the right
    // leaf. P[0] leads to the keys below it, P[1] to it and those after.
    Bytes root = leafBytes({key8(16)}, {3});
    // Byte 0 is 1 in an inner node and 0 in a leaf.
    root[0] = 1;
    put16(root, 84, 2);
    EXPECT_EQ(block(idx, 4), root);
    EXPECT_TRUE(f.check().sound()) << f.check().describe();
}

TEST(KeyedFile, MergingBackCollapsesTheRootAndFreesItsBlocks) {
    ScratchDir dir;
    KeyedFixture f;
    f.open();
    for (int i = 1; i <= 29; ++i)
        f.store(key8(i), "r");
    // Leaves of 15 and 14 keys; the left one shrinks until the two end boundaries add up to
    // less than 200 (10 keys: 81 + 113).
    for (int i = 1; i <= 4; ++i) {
        // After the fourth removal 11 keys remain on the left, and the boundaries 89 and 113 add
        // up to 202, so the root stays.
        EXPECT_EQ(f.erase(key8(i)), 1);
        EXPECT_EQ(f.index()[28], 4);
        ASSERT_TRUE(f.check().sound()) << f.check().describe();
    }
    EXPECT_EQ(f.erase(key8(5)), 1);
    Bytes idx = f.index();
    EXPECT_EQ(idx[28], 2);
    EXPECT_EQ(idx[20], 4);  // the root was freed after the right leaf
    // The free chain runs from block 4 to block 3, whose link of 0 ends it.
    EXPECT_EQ(block(idx, 4)[0], 3);
    EXPECT_EQ(block(idx, 3), Bytes(512, 0));
    Bytes leaf = block(idx, 2);
    EXPECT_EQ(leaf[249], 24);
    EXPECT_EQ(leaf[252] | leaf[253] | leaf[254] | leaf[255], 0);
    ASSERT_TRUE(f.check().sound()) << f.check().describe();
    EXPECT_EQ(f.forwardKeys().size(), 24u);

    // Freed blocks are taken again, the last freed first.
    for (int i = 1; i <= 5; ++i)
        f.store(key8(i), "again");
    for (int i = 30; i <= 34; ++i)
        f.store(key8(i), "more");
    idx = f.index();
    EXPECT_EQ(idx[18], 5);  // no new block numbers were needed
    // The split takes block 4 for the new leaf and then block 3 for the root, the reverse of the
    // first split.
    EXPECT_EQ(idx[28], 3);
    ASSERT_TRUE(f.check().sound()) << f.check().describe();
}

TEST(KeyedFile, DeletingTheOnlyKeyLeavesAnEmptyRootAndFreesTheRecord) {
    ScratchDir dir;
    KeyedFixture f;
    f.open();
    f.store("ONLY", "one");
    EXPECT_EQ(f.erase("ONLY"), 1);
    EXPECT_EQ(f.erase("ONLY"), 0);
    Bytes idx = f.index();
    EXPECT_EQ(idx[24], 1);  // record 1 heads the free list
    Bytes dat = f.data();
    // The free list was empty before, so the record's link is 0 and the whole record reads as
    // zeros.
    EXPECT_EQ(Bytes(dat.begin(), dat.begin() + 16), Bytes(16, 0));
    // The removal moves nothing back: the key's bytes stay where they were.
    Bytes leaf = leafBytes({"ONLY"}, {1});
    leaf[249] = 0;
    leaf[1] = 1;
    EXPECT_EQ(block(idx, 2), leaf);
    std::string key, text;
    EXPECT_EQ(f.walk('F', key, text), 0);
    EXPECT_EQ(f.walk('L', key, text), 0);
    EXPECT_EQ(f.store("NEXT", "two"), 0);
    idx = f.index();
    // The new key took record 1 off the free list, which is empty again, and the counter of new
    // records stays at 2.
    EXPECT_EQ(idx[24], 0);
    EXPECT_EQ(idx[22], 2);
    EXPECT_EQ(f.walk('F', key, text), 1);
    EXPECT_EQ(key, "NEXT");
    EXPECT_EQ(text, "two");
    EXPECT_TRUE(f.check().sound()) << f.check().describe();
}

TEST(KeyedFile, RemovingAKeyShiftsTheRestAndLeavesTheVacatedBytes) {
    ScratchDir dir;
    KeyedFixture f;
    f.open();
    f.store("BB", "b");
    f.store("A", "a");
    f.store("CCC", "c");
    EXPECT_EQ(block(f.index(), 2), leafBytes({"A", "BB", "CCC"}, {2, 1, 3}));
    f.erase("A");
    // The text ABBCCC shifts to BBCCC with its last C left behind, and the live boundaries become
    // 1, 3 and 6.
    Bytes expected = leafBytes({"BB", "CCC"}, {1, 3});
    expected[4] = 7;                                 // the old end boundary stays
    put16(expected, 84 + 6, 3);                      // and so does the old last pointer
    std::memcpy(expected.data() + 256 + 5, "C", 1);  // and the last byte of text
    EXPECT_EQ(block(f.index(), 2), expected);
}

TEST(KeyedFile, WalksReturnKeysInUnsignedByteOrder) {
    ScratchDir dir;
    KeyedFixture f;
    f.open();
    std::string text;
    std::string key = "Q";
    EXPECT_EQ(f.walk('F', key, text), 0);
    EXPECT_EQ(f.index().size(), 512u);  // walking an empty index allocates nothing
    // The byte E9 has its high bit set, so a signed comparison would put it before A. A key that
    // begins another one sorts ahead of it: A, AB, ABC.
    std::vector<std::string> keys = {"M", "B", "\xE9t", "Z", "AB", "A", "ABC", "b", "\x7F"};
    for (const std::string& k : keys)
        f.store(k, "v" + k);
    std::vector<std::string> sorted = {"A", "AB", "ABC", "B", "M", "Z", "b", "\x7F", "\xE9t"};
    EXPECT_EQ(f.forwardKeys(), sorted);
    std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(f.backwardKeys(), sorted);
    EXPECT_EQ(f.walk('F', key, text), 6);  // "A" was the sixth stored
    EXPECT_EQ(key, "A");
    EXPECT_EQ(text, "vA");
}

TEST(KeyedFile, GetLeavesTheTextsOfAnAbsentKeyAndWalksGoOnFromAFoundOne) {
    ScratchDir dir;
    KeyedFixture f;
    f.open();
    // Forty ascending keys split once, after key 15, so the step from 15 to 16 passes from one
    // leaf to the next.
    for (int i = 1; i <= 40; ++i)
        f.store(key8(i), "t" + std::to_string(i));
    std::string text = "untouched";
    EXPECT_EQ(f.get("K0000005X", text), 0);
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(f.get(key8(15), text), 1);
    EXPECT_EQ(text, "t15");
    std::string key;
    EXPECT_GT(f.walk('N', key, text), 0);  // across the leaf boundary
    EXPECT_EQ(key, key8(16));
    EXPECT_GT(f.walk('P', key, text), 0);
    EXPECT_GT(f.walk('P', key, text), 0);
    EXPECT_EQ(key, key8(14));
}

TEST(KeyedFile, AStoreOfTheCurrentKeyKeepsTheWalkGoing) {
    ScratchDir dir;
    KeyedFixture f;
    f.open();
    // Stored in descending order, so a new key goes in before the ones already there and the
    // splits happen at the low end.
    for (int i = 60; i >= 1; --i)
        f.store(key8(i), "A");
    std::string key, text;
    int visited = 0;
    for (int r = f.walk('F', key, text); r > 0; r = f.walk('N', key, text)) {
        // The store must leave the position on this key, or the next step would skip or repeat
        // keys.
        ASSERT_EQ(f.store(key, "I"), 1);
        ++visited;
    }
    EXPECT_EQ(visited, 60);
    for (int i = 1; i <= 60; ++i) {
        f.get(key8(i), text);
        EXPECT_EQ(text, "I");
    }
    // A delete inside a walk goes on with the key that followed.
    std::vector<std::string> seen;
    for (int r = f.walk('F', key, text); r > 0; r = f.walk('N', key, text)) {
        seen.push_back(key);
        // Every second key is erased, yet the walk still meets all 60 and 30 remain.
        if (seen.size() % 2 == 0) f.erase(key);
    }
    EXPECT_EQ(seen.size(), 60u);
    EXPECT_EQ(f.forwardKeys().size(), 30u);
    EXPECT_TRUE(f.check().sound()) << f.check().describe();
}

TEST(KeyedFile, EmptyAndOverlongKeysStoreNothing) {
    ScratchDir dir;
    KeyedFixture f;
    f.open();
    // The empty key returns 0 just as a new key does, so it is the record counter, still 1, that
    // shows nothing was stored.
    EXPECT_EQ(f.store("", "x"), 0);
    EXPECT_EQ(f.store(std::string(101, 'L'), "x"), kKeyTooLong);
    EXPECT_EQ(f.index()[22], 1);
    EXPECT_EQ(f.index().size(), 512u);
    // Keys of 100 bytes are taken, and split cleanly.
    for (char c = 'a'; c <= 'z'; ++c)
        ASSERT_EQ(f.store(std::string(100, c), std::string(1, c)), 0) << c;
    EXPECT_EQ(f.forwardKeys().size(), 26u);
    EXPECT_TRUE(f.check().sound()) << f.check().describe();
}

TEST(KeyedFile, UnknownLettersDoNothing) {
    ScratchDir dir;
    KeyedFixture f;
    f.open();
    std::string key = "A";
    EXPECT_EQ(f.run('X', key), 0);
    EXPECT_EQ(f.run('g', key), 0);
    EXPECT_EQ(f.index().size(), 512u);
}

TEST(KeyedFile, FieldsGoThroughTheLayoutAndTheFieldNumbers) {
    ScratchDir dir;
    KeyedFileState state;
    const std::array<std::uint16_t, 4> layout{0, 2, 6, 10};  // fields 0..2 of widths 2, 4, 4
    const std::array<std::int16_t, 3> numbers{0, 2, 1};      // caller field 1 is layout 2
    std::array<std::string, 3> texts{};
    std::string name = "F";
    ASSERT_GE(keyedFile(state, 'O', name, 0, texts, layout, numbers, 10), 0);
    // Caller field 1 goes to layout field 2 at offset 6 and is cut to WXYZ. Caller field 2 goes to
    // layout field 1 at offset 2, with zeros after ab. Field 0 is not transferred.
    texts = {"", "WXYZV", "ab"};
    std::string key = "K";
    EXPECT_EQ(keyedFile(state, 'S', key, 2, texts, layout, numbers, 10), 0);
    Bytes dat = platform::testing::readBytes("F.DAT");
    const Bytes expected = {0, 0, 'a', 'b', 0, 0, 'W', 'X', 'Y', 'Z'};
    EXPECT_EQ(Bytes(dat.begin(), dat.begin() + 10), expected);

    // Zero fields transfer nothing; a rewrite keeps the fields not transferred.
    texts = {"", "", ""};
    EXPECT_EQ(keyedFile(state, 'G', key, 0, texts, layout, numbers, 10), 1);
    EXPECT_EQ(texts[1], "");
    texts[1] = "Q";
    // A count of 1 transfers caller field 1 alone, so Q replaces WXYZ while ab stays in the
    // record.
    EXPECT_EQ(keyedFile(state, 'S', key, 1, texts, layout, numbers, 10), 1);
    EXPECT_EQ(keyedFile(state, 'G', key, 2, texts, layout, numbers, 10), 1);
    EXPECT_EQ(texts[1], "Q");
    EXPECT_EQ(texts[2], "ab");
    EXPECT_EQ(keyedFile(state, 'C', key, 0, texts, layout, numbers, 10), 0);
}

TEST(KeyedFile, AFileThatCannotBeOpenedFailsQuietly) {
    ScratchDir dir;
    KeyedFixture f("NODIR/SUB/T");
    // After the failed open, the later calls must report no success and leave the caller's text
    // alone.
    EXPECT_LT(f.open(), 0);
    std::string text = "same";
    EXPECT_EQ(f.get("A", text), 0);
    EXPECT_EQ(text, "same");
    EXPECT_LE(f.store("A", "x"), 0);
    std::string key;
    EXPECT_EQ(f.walk('F', key, text), 0);
    f.close();
}

}  // namespace
}  // namespace store
