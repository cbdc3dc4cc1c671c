// Hand-built files: states the store's own inserts rarely reach, and damaged files that must
// read as absent or end a walk, never crash or hang.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/store/keyed/testing/keyed_file_builder.h"
#include "common/store/keyed/testing/keyed_file_fixture.h"
#include "platform/testing/table_cases.h"

namespace store {
namespace {

using platform::testing::forEachCase;
using platform::testing::ScratchDir;
using testing::BuiltFile;
using testing::KeyedFixture;
using Bytes = std::vector<std::uint8_t>;

// Builds two-level index and data images in memory, writes them out as a pair named T and runs the
// store's operations on them. The first two tests start from sound images and, after their
// changes, compare the keys the checker reports with a list kept in step. The damage tests alter
// the image's bytes before it is written, then hand the opened pair to exercise, which asks only
// that calls return and that walks end below a cap. A ScratchDir has to exist before the pair is
// written.
std::string name(const char* format, int a, int b = 0) {
    char text[16];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// The lists are compared in order, so keys must be given ascending, as the tests build them. A
// failed ASSERT leaves only this helper; the calling test goes on.
void expectSound(const KeyedFixture& f, const std::vector<std::string>& keys) {
    KeyedFileReport report = f.check();
    ASSERT_TRUE(report.sound()) << report.describe();
    std::vector<std::string> stored;
    for (const auto& entry : report.records)
        stored.push_back(entry.first);
    EXPECT_EQ(stored, keys);
}

// Separators replaced by longer first keys grow the root past 255 bytes of text: the root is
// split instead of overflowing its boundaries.
TEST(KeyedFileBuilt, AReplacementTooLongForItsNodeSplitsIt) {
    ScratchDir dir;
    std::vector<std::vector<std::string>> leaves;
    std::vector<std::string> keys;
    for (int i = 0; i < 63; ++i) {
        // Each leaf opens with a 4-byte key followed by sixteen 8-byte keys that sort after it:
        // K001, K001z00z, K001z01z. Erasing the short key therefore puts a longer one first in the
        // leaf.
        std::vector<std::string> leaf{name("K%03d", i)};
        for (int j = 0; j < 16; ++j)
            leaf.push_back(name("K%03dz%02d", i, j) + "z");
        keys.insert(keys.end(), leaf.begin(), leaf.end());
        leaves.push_back(leaf);
    }
    BuiltFile built = testing::buildTwoLevels(leaves, KeyedFixture::kRecordLength);
    // Byte 63 of the root is the boundary that ends key 62. Text starts at boundary 1, so 1 + 62 *
    // 4 = 249.
    ASSERT_EQ(built.index[static_cast<std::size_t>(built.root - 1) * 512 + 63],
              249);  // 62 keys of 4 bytes
    writeBuilt(built, "T");
    KeyedFixture f;
    f.open();
    expectSound(f, keys);
    // The first erase swaps a 4-byte separator for an 8-byte one and moves the root's text end
    // from 249 to 253; the second would need 257, more than a one-byte boundary can hold. The leaf
    // goes from 133 to 129, still above the delete's limit of 128, so no merge gets in the way.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(f.erase(name("K%03d", i)), 1);
        keys.erase(std::find(keys.begin(), keys.end(), name("K%03d", i)));
        expectSound(f, keys);
    }
    // Only the low byte of the root word is compared, which is enough while block numbers stay
    // below 256.
    EXPECT_GT(f.index()[28], built.root);  // a new root above the split one
    std::string text;
    EXPECT_EQ(f.get("K002z00z", text), 1);
    EXPECT_EQ(text, "K002z00z");
    EXPECT_EQ(f.forwardKeys(), keys);
}

TEST(KeyedFileBuilt, AnEmptiedLeafLeavesItsLevel) {
    ScratchDir dir;
    std::vector<std::string> big1, big2;
    for (int j = 0; j < 24; ++j) {
        big1.push_back(name("B%07d", j));
        big2.push_back(name("D%07d", j));
    }
    // Its neighbours are too full to take it in, so the middle leaf empties.
    BuiltFile built = testing::buildTwoLevels({{"A"}, big1, {"C"}, big2}, 16);
    writeBuilt(built, "T");
    KeyedFixture f;
    f.open();
    EXPECT_EQ(f.erase("C"), 1);
    std::vector<std::string> keys{"A"};
    keys.insert(keys.end(), big1.begin(), big1.end());
    keys.insert(keys.end(), big2.begin(), big2.end());
    expectSound(f, keys);
    // The leftmost leaf empties too: its successor becomes the child searched through P[0].
    EXPECT_EQ(f.erase("A"), 1);
    keys.erase(keys.begin());
    expectSound(f, keys);
    EXPECT_EQ(f.forwardKeys(), keys);
    // A sorts before the one separator left, so it goes down through P[0] and becomes the first
    // key of the leaf of B keys without a change to the root.
    EXPECT_EQ(f.store("A", "back"), 0);
    keys.insert(keys.begin(), "A");
    expectSound(f, keys);
}

// Runs every operation on a damaged pair: nothing may crash, and every walk must end.
void exercise(KeyedFixture& f, const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys)
        f.get(key, text);
    // The cap is far above the number of keys these files hold, so a walk that reaches it is going
    // round in a loop.
    EXPECT_LT(f.forwardKeys(5000).size(), 5000u);
    EXPECT_LT(f.backwardKeys(5000).size(), 5000u);
    // Results of the changes are ignored, since damage may make any of them fail. The walk is
    // repeated afterwards because these calls may have written to the damaged pair.
    f.store("NEWKEY", "n");
    f.store(keys[keys.size() / 2], "again");
    f.erase(keys.front());
    f.erase(keys.back());
    f.erase("NEWKEY");
    EXPECT_LT(f.forwardKeys(5000).size(), 5000u);
}

struct Damage {
    const char* what;
    std::function<void(BuiltFile&)> apply;
    bool keysAbsent;  // every key now reads as absent
};

TEST(KeyedFileDamage, DamagedFilesReadAsAbsentOrEndTheWalk) {
    std::vector<std::vector<std::string>> leaves;
    for (int i = 0; i < 4; ++i) {
        leaves.emplace_back();
        for (int j = 0; j < 20; ++j)
            leaves.back().push_back(name("S%02d%04d", i, j));
    }
    // Blocks are 512 bytes and numbered from 1, with the header as block 1: byte 249 of block 3 is
    // at 2 * 512 + 249 = 1273.
    auto at = [](BuiltFile& b, int block, std::size_t offset) -> std::uint8_t& {
        return b.index[static_cast<std::size_t>(block - 1) * 512 + offset];
    };
    // Words are stored low byte first: 30000 is written as 0x30, 0x75.
    auto word = [&](BuiltFile& b, int block, std::size_t offset, int v) {
        at(b, block, offset) = static_cast<std::uint8_t>(v & 0xFF);
        at(b, block, offset + 1) = static_cast<std::uint8_t>(v >> 8);
    };
    const std::vector<Damage> damages = {
        {"root key count 200", [&](BuiltFile& b) { at(b, b.root, 249) = 200; }, true},
        {"root flag 7", [&](BuiltFile& b) { at(b, b.root, 0) = 7; }, true},
        {"root boundaries fall", [&](BuiltFile& b) { at(b, b.root, 2) = 0; }, true},
        {"root word 30000", [&](BuiltFile& b) { word(b, 1, 28, 30000); }, true},
        {"root word 1, the header", [&](BuiltFile& b) { word(b, 1, 28, 1); }, true},
        {"root word 65535", [&](BuiltFile& b) { word(b, 1, 28, 65535); }, true},
        {"child past the end", [&](BuiltFile& b) { word(b, b.root, 86, 9999); }, false},
        {"child is the root", [&](BuiltFile& b) { word(b, b.root, 86, b.root); }, false},
        {"child pointer 0", [&](BuiltFile& b) { word(b, b.root, 84, 0); }, false},
        {"leaf keys out of order", [&](BuiltFile& b) { at(b, 3, 256) = 'Z'; }, false},
        {"leaf count 90", [&](BuiltFile& b) { at(b, 4, 249) = 90; }, false},
        {"leaf chain to itself", [&](BuiltFile& b) { word(b, 3, 254, 3); }, false},
        {"leaf chain loops back",
         [&](BuiltFile& b) {
             // Both directions are bent, 4 forward to 2 and 2 backward to 4, so neither walk can
             // count on meeting a zero link.
             word(b, 4, 254, 2);
             word(b, 2, 250, 4);
         },
         false},
        {"leaf chain past the end", [&](BuiltFile& b) { word(b, 2, 254, 20000); }, false},
        {"leaf as inner node", [&](BuiltFile& b) { at(b, 2, 0) = 1; }, false},
        {"record 0", [&](BuiltFile& b) { word(b, 2, 86, 0); }, false},
        {"record 65535", [&](BuiltFile& b) { word(b, 2, 86, 65535); }, false},
        {"next block 0", [&](BuiltFile& b) { word(b, 1, 18, 0); }, false},
        {"next block 40000", [&](BuiltFile& b) { word(b, 1, 18, 40000); }, false},
        {"free block is live", [&](BuiltFile& b) { word(b, 1, 20, 3); }, false},
        {"free record is live", [&](BuiltFile& b) { word(b, 1, 24, 5); }, false},
        {"next record 65535", [&](BuiltFile& b) { word(b, 1, 22, 65535); }, false},
        {"index cut mid-block", [&](BuiltFile& b) { b.index.resize(3 * 512 + 100); }, false},
        {"index only a header", [&](BuiltFile& b) { b.index.resize(512); }, true},
        {"data file empty", [&](BuiltFile& b) { b.data.clear(); }, false},
    };
    forEachCase(damages, &Damage::what, [&](const Damage& d) {
        ScratchDir dir;
        // The image is rebuilt for each case, so one damage never adds to another.
        BuiltFile built = testing::buildTwoLevels(leaves, KeyedFixture::kRecordLength);
        d.apply(built);
        writeBuilt(built, "T");
        KeyedFixture f;
        f.open();
        // These checks come before exercise, whose stores and erases could change what the pair
        // holds.
        if (d.keysAbsent) {
            std::string text;
            for (const std::string& key : built.keys)
                EXPECT_EQ(f.get(key, text), 0) << key;
            EXPECT_TRUE(f.forwardKeys().empty());
        }
        exercise(f, built.keys);
    });
}

TEST(KeyedFileDamage, RandomlyFlippedBytesNeverCrashOrHang) {
    std::vector<std::vector<std::string>> leaves;
    for (int i = 0; i < 3; ++i) {
        leaves.emplace_back();
        for (int j = 0; j < 15; ++j)
            leaves.back().push_back(name("R%d%06d", i, j));
    }
    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 random(5);
    for (int round = 0; round < 150; ++round) {
        ScratchDir dir;
        BuiltFile built = testing::buildTwoLevels(leaves, KeyedFixture::kRecordLength);
        for (int flips = 0; flips < 4; ++flips) {
            // Any index byte may be hit, the header's included, while the data file stays whole. A
            // flip can also draw the value already there, so a round may change fewer than four
            // bytes.
            std::size_t i =
                std::uniform_int_distribution<std::size_t>(0, built.index.size() - 1)(random);
            built.index[i] = static_cast<std::uint8_t>(random());
        }
        writeBuilt(built, "T");
        KeyedFixture f;
        f.open();
        exercise(f, built.keys);
    }
}

}  // namespace
}  // namespace store
