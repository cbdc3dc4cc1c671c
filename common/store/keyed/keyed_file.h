// The keyed file store: a pair NAME.IDX (a B+-tree index of text keys) and NAME.DAT (records
// of one fixed length, cut into fields by the caller's layout), reached through the one entry
// point `keyedFile`. Keys compare as unsigned bytes, the shorter first on a common prefix.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/store/keyed/keyed_change.h"
#include "common/store/keyed/keyed_node.h"

namespace store {

// Byte map of record r of NAME.DAT, at file offset (r − 1) × the record length L, cut by the
// caller's layout t (texts only; field k runs up to, not including, t[k+1]):
//   offset  size           field    meaning
//   t[k]    t[k+1] − t[k]  field k  its text, NUL-padded; a text that fills the field has no NUL
// A new NAME.DAT is one block of zeros whatever L is; freed records chain through their first
// word (keyed_file_tree.h).
using FieldLayout = std::span<const std::uint16_t>;

constexpr int kIndexCount = 40;
constexpr std::size_t kMaxKeyLength = 100;  // longer keys could not be split sensibly

// Results of `S` and `D` besides 1 (the key existed) and 0 (added, an empty key, or for `D` not
// found). Nothing of a refused change reaches the files.
enum KeyedStoreRefusal : int {
    kKeyTooLong = -1,    // more than kMaxKeyLength bytes: nothing stored
    kIndexDamaged = -2,  // the index cannot take the key (damaged, or no block number left)
    kWriteFailed = -3,   // a write or force failed: the journal put the files back as they were
                         // (on a disk refusing even that, the next open does)
    kReadFailed = -4,    // a block the change needed could not be read: nothing written
    kOpenedToRead = -5,  // the pair was opened to read only (openKeyedFileToRead): no change
};

// The result of an open besides the data handle and −(DOS error): the journal beside the pair
// holds a change a killed program left unfinished, and an open to read cannot play it back (nor
// an open to change it that cannot write). An open to change the pair (`O`, in a writable
// folder) plays it back, and the pair reads whole again.
constexpr int kJournalNeedsRecovery = -1000;

// The open keyed file of a program, with its current position.
struct KeyedFileState {
    std::string baseName;  // the path without extension
    int dataHandle = -1;
    int indexHandle = -1;
    int journalHandle = -1;        // NAME.JNL while the pair is open to change it
    bool readOnly = false;         // opened by openKeyedFileToRead: no stamp, no journal, no change
    bool journalUnforced = false;  // the journal's last invalidation may not be on the disk yet
    std::uint64_t boot = 0;        // FNV-1a of the machine's boot identity, taken at the open
    std::array<std::uint16_t, kIndexCount> roots{};
    bool rootsRead = false;  // survives `C`; the next `O` reads the table again
    IndexNode node{};        // the current leaf
    std::uint16_t nodeBlock = 0;
    int position = 0;    // key number in the current leaf, from 1
    int walkHops = 0;    // leaves entered by N and P since the last F, L or G
    KeyedChange change;  // the blocks of the change at work
    // The blocks of NAME.IDX as the disk holds them, each read once while the pair is open and
    // kept up to date by its own changes; a playback or a close forgets them.
    std::unordered_map<long, IndexNode> nodes;
};

// The operations O, C, G, S, D, F, L, N, P on index 0 (see the header of each in
// keyed_file.cpp). `fieldTexts[k]` and `fieldNumbers[k]` for k = 1 .. fieldCount are the
// caller's field k and its layout field number; entry 0 of both is unused. The result is 1/0
// for found/not found, the record number for walks (0 at the end), the data handle for `O`
// (negative when the pair cannot be opened), 0 for `C` (−(DOS error) when a file would not
// close, which loses nothing) and for any other letter; `S` and `D` may be refused
// (KeyedStoreRefusal).
//
// Every `S` and `D` is whole or absent across a kill or a power loss: when it returns, the change
// is in both files on the disk; a change cut short is undone at the next `O` from the journal
// NAME.JNL, which stands beside the pair while it is open to change it (keyed_journal.h holds
// its byte map).
[[nodiscard]] int keyedFile(KeyedFileState& state, char op, std::string& key, int fieldCount,
                            std::span<std::string> fieldTexts, FieldLayout layout,
                            std::span<const std::int16_t> fieldNumbers, int recordLength);

// The open for a reader (walks and look-ups), which works in a read-only folder: both files are
// opened to read, nothing is created and the header is not stamped; `S` and `D` give
// kOpenedToRead. The data handle; −(DOS error) when a file cannot be opened; kJournalNeedsRecovery
// when a journal of an unfinished change stands beside the pair (nothing is left open then).
// The other operations go through `keyedFile` as after `O`.
[[nodiscard]] int openKeyedFileToRead(KeyedFileState& state, std::string_view baseName);

// Byte map of block 1 of NAME.IDX, the header (little-endian; every word written by
// writeSigned16, none of them negative):
//   offset  size  field          meaning
//   0       8     open date      dateStamp of the latest open, no terminator
//   8       2     -              zero
//   10      8     open time      timeStamp of the latest open, no terminator
//   18      2     next block     the first index block never handed out; 2 in a new file
//   20      2     free blocks    head of the chain of freed index blocks, 0 when empty
//   22      2     next record    the first data record never handed out; 1 in a new file
//   24      2     free records   head of the chain of freed data records, 0 when empty
//   26      2     -              zero
//   28      80    roots          word k: root block of index k, 0 while that index is empty;
//                                this store works on index 0, so the others stay 0
//   108     6     signature      F6 B7 DB 9A C6 FB; a header without it is laid anew
//   114     8     created        dateStamp of the open that laid the header
//   122     390   -              zero
constexpr long kHeaderBlock = 1;
constexpr std::size_t kHeaderOpenDateAt = 0;
constexpr std::size_t kHeaderOpenTimeAt = 10;
constexpr std::size_t kHeaderNextBlockAt = 18;
constexpr std::size_t kHeaderFreeBlockAt = 20;
constexpr std::size_t kHeaderNextRecordAt = 22;
constexpr std::size_t kHeaderFreeRecordAt = 24;
constexpr std::size_t kHeaderZeroWordAt = 26;
constexpr std::size_t kHeaderRootsAt = 28;
constexpr std::size_t kHeaderSignatureAt = 108;
constexpr std::size_t kHeaderCreatedAt = 114;
constexpr std::size_t kStampWidth = 8;  // the dates and the time
constexpr std::array<std::uint8_t, 6> kKeyedFileSignature{0xF6, 0xB7, 0xDB, 0x9A, 0xC6, 0xFB};
constexpr int kMaxIndexBlock = 32767;  // block and record numbers are 16-bit
constexpr int kFirstNodeBlock = 2;     // the blocks after the header
constexpr int kFirstRecord = 1;

}  // namespace store
