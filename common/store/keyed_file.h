// The keyed file store: a pair NAME.IDX (a B+-tree index of text keys) and NAME.DAT (records
// of one fixed length, cut into fields by the caller's layout), reached through the one entry
// point `keyedFile`. Keys compare as unsigned bytes, the shorter first on a common prefix.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "common/store/keyed_node.h"

namespace store {

// Field k of a record occupies bytes t[k] up to, not including, t[k+1].
using FieldLayout = std::span<const std::uint16_t>;

constexpr int kIndexCount = 40;
constexpr std::size_t kMaxKeyLength = 100;  // longer keys could not be split sensibly

// Results of `S` besides 1 (the key existed) and 0 (added, or an empty key).
enum KeyedStoreRefusal : int {
    kKeyTooLong = -1,    // more than kMaxKeyLength bytes: nothing stored
    kIndexDamaged = -2,  // the index cannot take the key (damaged, or no block number left)
};

// The open keyed file of a program, with its current position.
struct KeyedFileState {
    std::string baseName;  // the path without extension
    int dataHandle = -1;
    int indexHandle = -1;
    std::array<std::uint16_t, kIndexCount> roots{};
    bool rootsRead = false;  // survives `C`; the next `O` reads the table again
    IndexNode node{};        // the current leaf
    std::uint16_t nodeBlock = 0;
    int position = 0;  // key number in the current leaf, from 1
    int walkHops = 0;  // leaves entered by N and P since the last F, L or G
};

// The operations O, C, G, S, D, F, L, N, P on index 0 (see the header of each in
// keyed_file.cpp). `fieldTexts[k]` and `fieldNumbers[k]` for k = 1 .. fieldCount are the
// caller's field k and its layout field number; entry 0 of both is unused. The result is 1/0
// for found/not found, the record number for walks (0 at the end), the data handle for `O`,
// 0 for `C` and for any other letter.
int keyedFile(KeyedFileState& state, char op, std::string& key, int fieldCount,
              std::span<std::string> fieldTexts, FieldLayout layout,
              std::span<const std::int16_t> fieldNumbers, int recordLength);

// The header of NAME.IDX.
constexpr std::size_t kHeaderNextBlockAt = 18;
constexpr std::size_t kHeaderFreeBlockAt = 20;
constexpr std::size_t kHeaderNextRecordAt = 22;
constexpr std::size_t kHeaderFreeRecordAt = 24;
constexpr std::size_t kHeaderRootsAt = 28;
constexpr std::size_t kHeaderSignatureAt = 108;
constexpr std::size_t kHeaderCreatedAt = 114;
constexpr std::array<std::uint8_t, 6> kKeyedFileSignature{0xF6, 0xB7, 0xDB, 0x9A, 0xC6, 0xFB};
constexpr int kMaxIndexBlock = 32767;  // block and record numbers are 16-bit

}  // namespace store
