// One 512-byte block of a keyed index as a node: the flag, the key boundaries, the pointers,
// the key count, the neighbour and parent words and the key texts. Pure edits of a node held
// in memory; every move is a plain move, so bytes a move vacates keep what they held.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace store {

// Byte map of an index node, any block of NAME.IDX from 2 on that is not free (little-endian;
// words written by writeSigned16):
//   offset   size  field       meaning
//   0        1     flag        0 leaf, 1 inner node
//   k        1     boundary k  k = 1 .. n+1: key k's text starts at 255 + boundary k and runs
//                              up to the next one's start; boundary 1 is 1 once keys are held
//   84 + 2k  2     P[k]        k = 0 .. n. In a leaf P[k] (k ≥ 1) is key k's data record; P[0]
//                              serves no search or walk and only a split sets it. In an inner
//                              node P[k] is the child holding the keys from key k up to key
//                              k+1, P[0] the child below key 1
//   249      1     n           the key count, at most 81
//   250      2     left        the neighbour on the same level, 0 at the left edge
//   252      2     parent      0 in the root
//   254      2     right       the neighbour on the same level, 0 at the right edge
//   256      256   key texts   one after the other, without terminators
constexpr std::size_t kNodeSize = 512;
using IndexNode = std::array<std::uint8_t, kNodeSize>;

constexpr int kMaxNodeKeys = 81;
constexpr int kMaxBoundary = 255;  // a boundary is one byte: key text ends at offset 510 at most
constexpr int kFirstBoundary = 1;  // key 1 starts at kNodeTextBase + 1
constexpr std::uint8_t kLeafFlag = 0;
constexpr std::uint8_t kInnerFlag = 1;
constexpr std::size_t kNodeFlagAt = 0;
constexpr std::size_t kNodeFirstBoundaryAt = 1;  // boundary k is byte k
constexpr std::size_t kNodePointersAt = 84;
constexpr std::size_t kNodeCountAt = 249;
constexpr std::size_t kNodeLeftAt = 250;
constexpr std::size_t kNodeParentAt = 252;
constexpr std::size_t kNodeRightAt = 254;
constexpr std::size_t kNodeTextBase = 255;

inline bool isLeaf(const IndexNode& node) {
    return node[kNodeFlagAt] == kLeafFlag;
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
