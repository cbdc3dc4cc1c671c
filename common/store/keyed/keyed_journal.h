// The rollback journal of a keyed file, NAME.JNL beside NAME.IDX and NAME.DAT: before a change
// overwrites a block of the pair, the block's old bytes and each file's old length stand here,
// forced to the disk, so that a change cut short by a kill or a power loss is undone at the next
// open. Pure encoding and decoding; the file work is keyed_change.cpp's.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/store/binary_fields.h"

namespace store {

// Byte map of NAME.JNL (little-endian, written byte by byte). The file exists while the pair is
// open to change it and is removed when it is closed; between changes its header is zero, so
// only a change at work (or one whose end a power loss took) leaves a valid journal.
//   offset  size  field         meaning
//   0       8     signature     "KEYEDJNL"; anything else (a zero header) is no journal
//   8       4     size          bytes from offset 0 to the end of the last entry; the file may
//                               be longer (it is never shortened while open), the rest is stale
//   12      4     entries       the number of entries
//   16      4     index before  the length of NAME.IDX before the change
//   20      4     data before   the length of NAME.DAT before the change
//   24      4     index after   the length of NAME.IDX the change leaves
//   28      4     data after    the length of NAME.DAT the change leaves
//   32      8     boot          FNV-1a (64 bits) of the boot identity of the machine that wrote
//                               it (platform::bootIdentity), 0 when it was not known
//   40      8     checksum      FNV-1a (64 bits) of bytes 0..39 and of every byte from 48 up to
//                               size: a torn journal never passes it and is never played back
//   48      ..    entries       one after the other:
// Byte map of an entry, one block (index) or record (data) the change writes:
//   offset  size  field         meaning
//   0       1     file          0 NAME.IDX, 1 NAME.DAT
//   1       4     offset        where the block starts in that file, a multiple of its size
//   5       4     size          bytes the change writes there (512, or the record length)
//   9       4     kept          old bytes that stood there: size, or fewer (0 included) where the
//                               block reached past the file's old end
//   13      8     after         FNV-1a of the size bytes the change leaves there. A journal of an
//                               earlier boot whose every block holds its after bytes is a change
//                               that was completed: only its invalidation, not forced, was lost
//   21      kept  old bytes     put back, and the file cut to its old length, to undo the change
constexpr std::array<std::uint8_t, 8> kJournalSignature{'K', 'E', 'Y', 'E', 'D', 'J', 'N', 'L'};
constexpr std::size_t kJournalSizeAt = 8;
constexpr std::size_t kJournalEntriesAt = 12;
constexpr std::size_t kJournalLengthsAt = 16;  // index before, data before, index after, data after
constexpr std::size_t kJournalBootAt = 32;
constexpr std::size_t kJournalChecksumAt = 40;
constexpr std::size_t kJournalHeaderSize = 48;
constexpr std::size_t kEntryFileAt = 0;
constexpr std::size_t kEntryOffsetAt = 1;
constexpr std::size_t kEntrySizeAt = 5;
constexpr std::size_t kEntryKeptAt = 9;
constexpr std::size_t kEntryAfterAt = 13;
constexpr std::size_t kEntryHeaderSize = 21;
// No change of an index of 32767 blocks comes near this; a larger size is damage.
constexpr std::uint32_t kMaxJournalSize = 64u << 20;

enum class StoredFile : std::uint8_t { kIndex = 0, kData = 1 };

struct JournalEntry {
    StoredFile file = StoredFile::kIndex;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint64_t after = 0;
    std::vector<std::uint8_t> old;  // the kept bytes
};

struct Journal {
    std::array<std::uint32_t, 2> lengthBefore{};  // by StoredFile
    std::array<std::uint32_t, 2> lengthAfter{};
    std::uint64_t boot = 0;
    std::vector<JournalEntry> entries;
};

std::uint64_t fnv1a(ConstBytes bytes, std::uint64_t hash = 0xCBF29CE484222325ull);

std::vector<std::uint8_t> encodeJournal(const Journal& journal);

// The journal held by `bytes` (the file from offset 0), or nothing when they hold none: a zero
// or foreign header, a size beyond the bytes, a wrong checksum, or entries that do not add up.
std::optional<Journal> decodeJournal(ConstBytes bytes);

// The size a journal's header announces (0 when it has no signature), so that a reader fetches
// only that much.
std::uint32_t announcedJournalSize(ConstBytes header);

}  // namespace store
