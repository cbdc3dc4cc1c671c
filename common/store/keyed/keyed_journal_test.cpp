/*
 * Holds the journal's encoder and decoder to a byte image built by hand, so that a mistake made
 * alike in both cannot cancel out. The tests share one two-entry journal: its encoding is compared
 * byte by byte and read back, then lengthened with stale bytes, then damaged in ways that must
 * make decoding yield nothing. The checksum goes into an image last, since it is computed from the
 * other bytes.
 */
#include "common/store/keyed/keyed_journal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/table_cases.h"

namespace store {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Lays the low `width` bytes of `v` from `at` on, lowest first: 1024 in 4 bytes becomes 0, 4, 0,
// 0. The vector must already reach `at + width`, as nothing here grows it.
void put(Bytes& b, std::size_t at, std::uint64_t v, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The checksum of bytes 0..39 and 48 on, at 40.
void putChecksum(Bytes& b) {
    // The eight bytes between are left out because a sum cannot cover itself, so what stood there
    // before has no effect.
    Bytes checked(b.begin(), b.begin() + 40);
    checked.insert(checked.end(), b.begin() + 48, b.end());
    put(b, 40, fnv1a(checked), 8);
}

// The second entry keeps no old bytes because its offset, 512, is the data file's old end; its 128
// bytes bring the length to 640.
Journal twoEntries() {
    Journal j;
    j.lengthBefore = {1024, 512};
    j.lengthAfter = {1536, 640};
    j.boot = 0x1122334455667788ull;
    j.entries.push_back({StoredFile::kIndex, 512, 512, 0xA1A2A3A4A5A6A7A8ull, {7, 8, 9}});
    j.entries.push_back({StoredFile::kData, 512, 128, 0xB1ull, {}});
    return j;
}

TEST(KeyedJournal, TheBytesStandWhereTheMapSays) {
    // A header of 48, an entry of 21 with 3 old bytes and one of 21 with none make 93 bytes, so
    // the second entry starts at 72.
    Bytes expected(48 + 21 + 3 + 21, 0);
    for (std::size_t i = 0; i < 8; ++i)
        expected[i] = static_cast<std::uint8_t>("KEYEDJNL"[i]);
    put(expected, 8, expected.size(), 4);
    put(expected, 12, 2, 4);
    put(expected, 16, 1024, 4);
    put(expected, 20, 512, 4);
    put(expected, 24, 1536, 4);
    put(expected, 28, 640, 4);
    put(expected, 32, 0x1122334455667788ull, 8);
    expected[48] = 0;  // NAME.IDX
    put(expected, 49, 512, 4);
    put(expected, 53, 512, 4);
    put(expected, 57, 3, 4);
    put(expected, 61, 0xA1A2A3A4A5A6A7A8ull, 8);
    expected[69] = 7;
    expected[70] = 8;
    expected[71] = 9;
    expected[72] = 1;  // NAME.DAT
    put(expected, 73, 512, 4);
    put(expected, 77, 128, 4);
    put(expected, 81, 0, 4);
    put(expected, 85, 0xB1, 8);
    putChecksum(expected);

    const Bytes bytes = encodeJournal(twoEntries());
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(announcedJournalSize(bytes), expected.size());
    std::optional<Journal> back = decodeJournal(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->lengthBefore, twoEntries().lengthBefore);
    EXPECT_EQ(back->lengthAfter, twoEntries().lengthAfter);
    EXPECT_EQ(back->boot, twoEntries().boot);
    ASSERT_EQ(back->entries.size(), 2u);
    EXPECT_EQ(back->entries[0].old, Bytes({7, 8, 9}));
    EXPECT_EQ(back->entries[1].file, StoredFile::kData);
    EXPECT_EQ(back->entries[1].after, 0xB1u);
}

// Stale bytes after the journal's size, left by a longer journal before it, are not its own.
TEST(KeyedJournal, BytesPastTheSizeAreNotRead) {
    Bytes bytes = encodeJournal(twoEntries());
    bytes.insert(bytes.end(), 600, 0x5A);
    ASSERT_TRUE(decodeJournal(bytes));
    EXPECT_EQ(decodeJournal(bytes)->entries.size(), 2u);
}

// A torn, zeroed or damaged journal is no journal: it is never played back. Damage made with
// the checksum brought up to date is caught by the entries' own checks.
TEST(KeyedJournal, ATornOrDamagedJournalIsNone) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        bool checksumMended = false;
    };
    // Bytes 48, 49 and 57 start the first entry's file, offset and kept fields. Offset 100 is no
    // multiple of 512; a count of 3 asks for an entry past byte 93, and a count of 1 leaves the 21
    // bytes from 72 on unclaimed.
    platform::testing::forEachCase(
        {
            Case{"zero header", [](Bytes& b) { std::fill(b.begin(), b.begin() + 48, 0); }},
            Case{"cut short", [](Bytes& b) { b.resize(b.size() - 1); }},
            Case{"only the header", [](Bytes& b) { b.resize(48); }},
            Case{"an old byte flipped", [](Bytes& b) { b[70] ^= 1; }},
            Case{"a length flipped", [](Bytes& b) { b[17] ^= 1; }},
            Case{"size beyond the bytes", [](Bytes& b) { put(b, 8, b.size() + 1, 4); }},
            Case{"size below the header", [](Bytes& b) { put(b, 8, 20, 4); }},
            Case{"a file kind of 2", [](Bytes& b) { b[48] = 2; }, true},
            Case{"kept above size", [](Bytes& b) { put(b, 57, 513, 4); }, true},
            Case{"an offset off the block", [](Bytes& b) { put(b, 49, 100, 4); }, true},
            Case{"one entry more than stands", [](Bytes& b) { put(b, 12, 3, 4); }, true},
            Case{"one entry fewer", [](Bytes& b) { put(b, 12, 1, 4); }, true},
        },
        &Case::name, [](const Case& c) {
            Bytes bytes = encodeJournal(twoEntries());
            c.damage(bytes);
            if (c.checksumMended) putChecksum(bytes);
            EXPECT_FALSE(decodeJournal(bytes));
        });
}

}  // namespace
}  // namespace store
