// The index of a keyed file at work: reading and writing nodes, the header's counters and
// free lists, the search and the changes of the tree. Used by keyed_file.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/store/keyed/keyed_file.h"

namespace store {

// No tree of at most 32767 blocks is this deep; a longer descent is a damaged index.
constexpr int kMaxTreeDepth = 20;

// An inner node passed on the way down, and the pointer number followed from it.
struct PathLevel {
    std::uint16_t block = 0;
    IndexNode node{};
    int child = 0;
};

struct SearchOutcome {
    bool sound = false;  // the way down read only sound nodes
    bool found = false;
    int place = 1;  // key number when found, else the insertion place
    std::uint16_t leaf = 0;
    IndexNode leafNode{};
    std::vector<PathLevel> path;  // root first, ending at the leaf's parent
};

// Blocks of NAME.IDX, read and written through the open change (keyed_change.h): a write
// reaches the disk only with the change's commit. A node reads only when the block exists whole
// and is sound; a read that fails also fails the open change, so it is never written.
[[nodiscard]] bool readNode(KeyedFileState& state, std::uint16_t block, IndexNode& node);
void writeNode(KeyedFileState& state, std::uint16_t block, const IndexNode& node);
// False when the header cannot be read; a short index reads as zeros.
[[nodiscard]] bool readHeader(KeyedFileState& state, IndexNode& header);
void writeHeader(KeyedFileState& state, const IndexNode& header);
void setRoot(KeyedFileState& state, std::uint16_t block);

// Records of NAME.DAT: `bytes` holds the record's length. A short data file reads as zeros.
[[nodiscard]] bool readRecordBytes(KeyedFileState& state, std::uint16_t record, Bytes bytes);
void writeRecordBytes(KeyedFileState& state, std::uint16_t record, ConstBytes bytes);

// Byte map of a freed index block, and likewise of a freed data record (little-endian):
//   offset  size  field  meaning
//   0       2     next   the one freed before it, 0 at the end of the chain
//   2       rest  -      zero; a chain head that is not so is damage and is passed over
constexpr std::size_t kFreeLinkAt = 0;
constexpr std::size_t kFreeZerosFrom = 2;
constexpr int kMinRecordLength = 2;  // a record must hold the chain's word once freed

// Allocation: a block number (written as zeros) or a record number; 0 when none is left.
std::uint16_t allocateBlock(KeyedFileState& state);
bool blocksAvailable(KeyedFileState& state, int wanted);
std::uint16_t allocateRecord(KeyedFileState& state, int recordLength);
void freeBlock(KeyedFileState& state, std::uint16_t block);
void freeRecord(KeyedFileState& state, std::uint16_t record, int recordLength);

// The search of index 0. With `allocateRoot` an empty index first gets a root block. Leaves the
// leaf in the state's node buffer and the place as the position.
SearchOutcome searchIndex(KeyedFileState& state, std::string_view key, bool allocateRoot);

// Inserting `key` with `pointer` at `place` of node `block` whose ancestors are `path`: the
// number of blocks the splits will take, or −1 when a node on the way cannot be split.
int blocksForInsert(const std::vector<PathLevel>& path, const IndexNode& node, int place,
                    std::size_t keyLength);
void insertUpward(KeyedFileState& state, std::vector<PathLevel> path, std::uint16_t block,
                  IndexNode node, int place, std::string key, std::uint16_t pointer);

// Removes the found key of `at` and frees its record; merges and repairs the tree above.
void deleteIndexKey(KeyedFileState& state, const SearchOutcome& at, int recordLength);

}  // namespace store
