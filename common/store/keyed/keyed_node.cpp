/*
 * Searches and edits one index node in memory, keeping its boundaries, pointers, texts and key
 * count in step. The edits check no room themselves: callers ask the matching fit test first, or
 * `splitCount` before `moveUpperKeys`. Since the text end is found through the key count, each
 * edit takes its offsets before it changes boundaries and writes the new count last. Links to
 * neighbours and parent are left alone, except that the first key of an empty leaf clears them.
 */
#include "common/store/keyed/keyed_node.h"

#include <cstring>

#include "common/store/binary_fields.h"

namespace store {
namespace {

constexpr int kSplitBoundary = 128;
constexpr int kRoomLimit = 230;
constexpr int kCrowdedTextEnd = 250;  // the end boundary a node of more than 80 keys counts as

std::size_t at(int offset) {
    return static_cast<std::size_t>(offset);
}
std::size_t textOffset(int boundaryValue) {
    return kNodeTextBase + at(boundaryValue);
}
void setByte(IndexNode& node, int k, int value) {
    node[at(k)] = static_cast<std::uint8_t>(value);
}
// The ranges overlap whenever texts shift by less than their own length, hence memmove.
void moveBytes(IndexNode& node, std::size_t to, std::size_t from, std::size_t count) {
    if (count > 0) std::memmove(node.data() + to, node.data() + from, count);
}
void putText(IndexNode& node, std::size_t offset, std::string_view text) {
    if (!text.empty()) std::memcpy(node.data() + offset, text.data(), text.size());
}

}  // namespace

std::uint16_t pointerAt(const IndexNode& node, int k) {
    return readUnsigned16(node, kNodePointersAt + 2 * at(k));
}
void setPointer(IndexNode& node, int k, std::uint16_t value) {
    writeSigned16(node, kNodePointersAt + 2 * at(k), value);
}
std::uint16_t leftOf(const IndexNode& node) {
    return readUnsigned16(node, kNodeLeftAt);
}
std::uint16_t parentOf(const IndexNode& node) {
    return readUnsigned16(node, kNodeParentAt);
}
std::uint16_t rightOf(const IndexNode& node) {
    return readUnsigned16(node, kNodeRightAt);
}
void setLeft(IndexNode& node, std::uint16_t block) {
    writeSigned16(node, kNodeLeftAt, block);
}
void setParent(IndexNode& node, std::uint16_t block) {
    writeSigned16(node, kNodeParentAt, block);
}
void setRight(IndexNode& node, std::uint16_t block) {
    writeSigned16(node, kNodeRightAt, block);
}

// Falling boundaries in a damaged node give an empty key here; the unsigned subtraction would
// otherwise wrap to a huge length.
std::string_view keyAt(const IndexNode& node, int k) {
    std::size_t start = textOffset(boundary(node, k));
    std::size_t end = textOffset(boundary(node, k + 1));
    if (end < start) end = start;
    return {reinterpret_cast<const char*>(node.data()) + start, end - start};
}

bool nodeIsSound(const IndexNode& node) {
    if (node[kNodeFlagAt] > kInnerFlag) return false;
    // The count is checked before any boundary is read: with at most 81 keys the last boundary is
    // byte 82, still ahead of the pointers at 84. Strict rises below rule out empty and duplicate
    // keys.
    int n = keyCount(node);
    if (n > kMaxNodeKeys) return false;
    if (n == 0) return true;
    if (boundary(node, 1) != kFirstBoundary) return false;
    for (int k = 1; k <= n; ++k)
        if (boundary(node, k + 1) <= boundary(node, k)) return false;
    for (int k = 1; k < n; ++k)
        if (!(keyAt(node, k) < keyAt(node, k + 1))) return false;
    return true;
}

// Among keys B, D, F a search for E tries 2, then 3, and ends with place 3. On a miss in an inner
// node the child to follow is therefore P[place - 1], on a hit P[place].
NodePlace searchNode(const IndexNode& node, std::string_view key) {
    int lo = 1;
    int hi = keyCount(node);
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int order = key.compare(keyAt(node, mid));
        if (order == 0) return {true, mid};
        if (order < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return {false, lo};
}

bool keyFits(const IndexNode& node, std::size_t length) {
    int c = keyCount(node);
    // At 81 keys the 250 alone exceeds the limit, so not even an empty key fits and the count
    // cannot pass its maximum. Otherwise a text end of 200 admits 29 bytes but not 30.
    int u = c > kMaxNodeKeys - 1 ? kCrowdedTextEnd : textEnd(node);
    return static_cast<int>(length) + u < kRoomLimit;
}

void insertKey(IndexNode& node, int place, std::string_view key, std::uint16_t pointer) {
    int n = keyCount(node);
    int m = static_cast<int>(key.size());
    if (n == 0 && isLeaf(node)) {
        node[kNodeFlagAt] = kLeafFlag;
        setByte(node, 1, kFirstBoundary);
        setByte(node, 2, kFirstBoundary + m);
        setPointer(node, 0, 0);
        setPointer(node, 1, pointer);
        node[kNodeCountAt] = 1;
        setLeft(node, 0);
        setParent(node, 0);
        setRight(node, 0);
        putText(node, textOffset(kFirstBoundary), key);
        return;
    }
    // An inner node without keys still has its child P[0], so its flag, links and P[0] stay as
    // they are.
    if (n == 0) setByte(node, 1, kFirstBoundary);
    std::size_t start = textOffset(boundary(node, place));
    std::size_t end = textOffset(boundary(node, n + 1));
    // Runs downwards so that each boundary is read before it is overwritten. Two bytes inserted at
    // place 2 turn boundaries 1, 4, 9 into 1, 4, 6, 11.
    for (int k = n + 1; k >= place; --k)
        setByte(node, k + 1, boundary(node, k) + m);
    for (int k = n; k >= place; --k)
        setPointer(node, k + 1, pointerAt(node, k));
    setPointer(node, place, pointer);
    moveBytes(node, start + at(m), start, end - start);
    putText(node, start, key);
    node[kNodeCountAt] = static_cast<std::uint8_t>(n + 1);
}

void removeKey(IndexNode& node, int k, int pointerIndex) {
    int n = keyCount(node);
    int length = boundary(node, k + 1) - boundary(node, k);
    std::size_t start = textOffset(boundary(node, k));
    std::size_t keyEnd = textOffset(boundary(node, k + 1));
    std::size_t end = textOffset(boundary(node, n + 1));
    moveBytes(node, start, keyEnd, end - keyEnd);
    // Removing key 2 from boundaries 1, 4, 6, 11 leaves 1, 4, 9; running upwards reads each old
    // value in time.
    for (int j = k; j <= n; ++j)
        setByte(node, j, boundary(node, j + 1) - length);
    for (int j = pointerIndex; j < n; ++j)
        setPointer(node, j, pointerAt(node, j + 1));
    node[kNodeCountAt] = static_cast<std::uint8_t>(n - 1);
}

// The limit is what a boundary byte can hold, not the tighter one of `keyFits`: with a text end of
// 250, a 3-byte key may grow to 8 bytes but not to 9.
bool replacementFits(const IndexNode& node, int k, std::size_t length) {
    int old = boundary(node, k + 1) - boundary(node, k);
    return textEnd(node) + static_cast<int>(length) - old <= kMaxBoundary;
}

void replaceKey(IndexNode& node, int k, std::string_view text) {
    int n = keyCount(node);
    int shift = static_cast<int>(text.size()) - (boundary(node, k + 1) - boundary(node, k));
    std::size_t tail = textOffset(boundary(node, k + 1));
    std::size_t end = textOffset(boundary(node, n + 1));
    // The tail moves before the new text goes in, as a longer text would overwrite its start.
    // `shift` is negative for a shorter text.
    moveBytes(node, at(static_cast<int>(tail) + shift), tail, end - tail);
    for (int j = k + 1; j <= n + 1; ++j)
        setByte(node, j, boundary(node, j) + shift);
    putText(node, textOffset(boundary(node, k)), text);
}

int splitCount(const IndexNode& node, int place, std::size_t keyLength) {
    int c = keyCount(node);
    int m = static_cast<int>(keyLength);
    // Tells whether keeping `o` keys leaves both halves within bounds once the new key is in. A
    // key going in at place o + 1 joins the end of the kept half; only from o + 2 on does it go to
    // the moved one.
    auto works = [&](int o) {
        if (o < 1 || o > c - 1) return false;
        bool right = place >= o + 2;
        int keptEnd = boundary(node, o + 1) + (right ? 0 : m);
        int movedEnd =
            boundary(node, c + 1) - boundary(node, o + 1) + kFirstBoundary + (right ? m : 0);
        int kept = o + (right ? 0 : 1);
        int moved = c - o + (right ? 1 : 0);
        return keptEnd <= kMaxBoundary && movedEnd <= kMaxBoundary && kept <= kMaxNodeKeys &&
               moved <= kMaxNodeKeys;
    };
    int o = c / 2;
    // Boundary k is the end of key k - 1, so the first one past 128 leaves k - 2 keys: with 1, 60,
    // 120, 180, 200 that is 2, ending at 120.
    for (int k = 2; k <= c + 1; ++k) {
        if (boundary(node, k) > kSplitBoundary) {
            o = k - 2;
            break;
        }
    }
    // Widens outwards from the preferred count, trying fewer keys first at equal distance. A start
    // of 0, when key 1 alone ends past 128, is refused and moves on to 1.
    for (int d = 0; d <= c; ++d) {
        if (works(o - d)) return o - d;
        if (works(o + d)) return o + d;
    }
    return 0;
}

// With boundaries 1, 60, 120, 180, 200 and o = 2, `to` gets 1, 61, 81. Boundary o + 1 stays in
// `from` and becomes its text end. The flag of `to` is not set here.
void moveUpperKeys(IndexNode& from, int o, IndexNode& to) {
    int c = keyCount(from);
    int base = boundary(from, o + 1);
    for (int j = 1; j <= c - o + 1; ++j)
        setByte(to, j, boundary(from, o + j) - base + kFirstBoundary);
    for (int j = 1; j <= c - o; ++j)
        setPointer(to, j, pointerAt(from, o + j));
    std::size_t start = textOffset(base);
    std::size_t end = textOffset(boundary(from, c + 1));
    std::memcpy(to.data() + textOffset(kFirstBoundary), from.data() + start, end - start);
    to[kNodeCountAt] = static_cast<std::uint8_t>(c - o);
    from[kNodeCountAt] = static_cast<std::uint8_t>(o);
}

bool mergedFits(const IndexNode& left, const IndexNode& right) {
    return keyCount(left) + keyCount(right) <= kMaxNodeKeys &&
           textEnd(left) - kFirstBoundary + textEnd(right) <= kMaxBoundary;
}

// The reverse of `moveUpperKeys`: 1, 60, 120 and 1, 61, 81 join to 1, 60, 120, 180, 200. P[0] of
// `right` is not copied, so a caller joining inner nodes must place that child itself.
void appendKeys(IndexNode& left, const IndexNode& right) {
    int nl = keyCount(left);
    int nr = keyCount(right);
    if (nr == 0) return;
    int end = textEnd(left);
    if (nl == 0) end = kFirstBoundary;  // an emptied node's first boundary is 1 again
    for (int k = 1; k <= nr + 1; ++k)
        setByte(left, nl + k, end - kFirstBoundary + boundary(right, k));
    for (int k = 1; k <= nr; ++k)
        setPointer(left, nl + k, pointerAt(right, k));
    std::size_t length = textOffset(textEnd(right)) - textOffset(kFirstBoundary);
    std::memcpy(left.data() + textOffset(end), right.data() + textOffset(kFirstBoundary), length);
    left[kNodeCountAt] = static_cast<std::uint8_t>(nl + nr);
}

}  // namespace store
