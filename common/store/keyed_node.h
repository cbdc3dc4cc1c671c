// One 512-byte block of a keyed index as a node: the flag, the key boundaries, the pointers,
// the key count, the neighbour and parent words and the key texts. Pure edits of a node held
// in memory; every move is a plain move, so bytes a move vacates keep what they held.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace store {

constexpr std::size_t kNodeSize = 512;
using IndexNode = std::array<std::uint8_t, kNodeSize>;

constexpr int kMaxNodeKeys = 81;
constexpr int kMaxBoundary = 255;  // a boundary is one byte: key text ends at offset 510 at most
constexpr std::size_t kNodeFlagAt = 0;
constexpr std::size_t kNodePointersAt = 84;
constexpr std::size_t kNodeCountAt = 249;
constexpr std::size_t kNodeLeftAt = 250;
constexpr std::size_t kNodeParentAt = 252;
constexpr std::size_t kNodeRightAt = 254;
constexpr std::size_t kNodeTextBase = 255;

inline bool isLeaf(const IndexNode& node) {
    return node[kNodeFlagAt] == 0;
}
inline int keyCount(const IndexNode& node) {
    return node[kNodeCountAt];
}
inline int boundary(const IndexNode& node, int k) {
    return node[static_cast<std::size_t>(k)];
}
// The end of the key texts, boundary byte n+1.
inline int textEnd(const IndexNode& node) {
    return boundary(node, keyCount(node) + 1);
}

std::uint16_t pointerAt(const IndexNode& node, int k);
void setPointer(IndexNode& node, int k, std::uint16_t value);
std::uint16_t leftOf(const IndexNode& node);
std::uint16_t parentOf(const IndexNode& node);
std::uint16_t rightOf(const IndexNode& node);
void setLeft(IndexNode& node, std::uint16_t block);
void setParent(IndexNode& node, std::uint16_t block);
void setRight(IndexNode& node, std::uint16_t block);

// Key k (from 1) of a sound node.
std::string_view keyAt(const IndexNode& node, int k);

// A node this store can work on: flag 0 or 1, at most 81 keys, boundaries starting at 1 and
// rising, keys in ascending byte order. An all-zero block is a sound empty leaf.
bool nodeIsSound(const IndexNode& node);

// The binary search of a node: `found` and its key number, or the insertion place (at least 1).
struct NodePlace {
    bool found = false;
    int place = 1;
};
NodePlace searchNode(const IndexNode& node, std::string_view key);

// The room test: a key of `length` bytes fits when length + boundary n+1 < 230, the boundary
// counting as 250 once the node holds more than 80 keys.
bool keyFits(const IndexNode& node, std::size_t length);

// Inserts `key` with pointer `pointer` as key `place`. A node without keys becomes a leaf
// holding the one key, with P[0] = 0 and no neighbours and no parent.
void insertKey(IndexNode& node, int place, std::string_view key, std::uint16_t pointer);

// Removes key k and pointer P[pointerIndex] (k itself, or k − 1 = 0 when the leftmost child of
// the leftmost node goes).
void removeKey(IndexNode& node, int k, int pointerIndex);

// Key k's text becomes `text`; the later texts and boundaries shift to fit. The caller checks
// with `replacementFits` first.
void replaceKey(IndexNode& node, int k, std::string_view text);
bool replacementFits(const IndexNode& node, int k, std::size_t length);

// How many keys a node that must split keeps before `key` (going in at `place`) is inserted:
// the keys ending at or before boundary 128. With more than 80 keys of one or two bytes, no
// key ends beyond 128 and the node is split by count in the middle. Keys near the length limit
// may leave one half too full for the new key; then the nearest count where both halves hold
// their keys is taken. 0 when no count works (only in a damaged node).
int splitCount(const IndexNode& node, int place, std::size_t keyLength);

// Moves keys o+1 .. n of `from` into the empty `to` (pointers as P[1 ..], boundaries rebased
// to 1) and sets both key counts; neighbours, parents and P[0] are the caller's.
void moveUpperKeys(IndexNode& from, int o, IndexNode& to);

// Appends the keys, pointers P[1 ..] and rebased boundaries of `right` to `left`; `left` keeps
// its own P[0]. Whether they fit is the caller's test (`mergedFits`).
void appendKeys(IndexNode& left, const IndexNode& right);
bool mergedFits(const IndexNode& left, const IndexNode& right);

}  // namespace store
