// Deleting from the index: the key leaves its leaf, the separators above that named it are
// replaced, emptied nodes leave their level, small neighbours merge, and a root without keys
// gives way to its only child.
#include <algorithm>
#include <string>

#include "common/store/keyed/keyed_file_tree.h"

namespace store {
namespace {

constexpr int kUnderfullEnd = 128;  // a node whose key texts end beyond this is left as it is
constexpr int kLeafMergeRight = 200;
constexpr int kLeafMergeLeft = 200;
constexpr int kInnerMerge = 230;

// A node that has lost an entry: its block, its contents, the key number removed (1 also when
// the leftmost child went) and the removed key's text.
struct Shrunk {
    std::uint16_t block = 0;
    IndexNode node{};
    int removed = 0;
    bool childless = false;  // an inner node that lost its last child
    std::string text;
};

int pointerIndexOf(const IndexNode& node, std::uint16_t child) {
    for (int k = 0; k <= keyCount(node); ++k)
        if (pointerAt(node, k) == child) return k;
    return -1;
}

// The ancestors of `block`, root first, found through the parent words.
bool pathByParents(KeyedFileState& state, std::uint16_t block, std::vector<PathLevel>& path) {
    IndexNode node{};
    if (!readNode(state, block, node)) return false;
    std::vector<PathLevel> upward;
    for (int depth = 0; depth < kMaxTreeDepth; ++depth) {
        std::uint16_t parent = parentOf(node);
        if (parent == 0) {
            if (block != state.roots[0]) return false;
            path.assign(upward.rbegin(), upward.rend());
            return true;
        }
        IndexNode above{};
        if (!readNode(state, parent, above)) return false;
        int child = pointerIndexOf(above, block);
        if (child < 0) return false;
        upward.push_back({parent, above, child});
        block = parent;
        node = above;
    }
    return false;
}

// A replacement too long for its node: the separator goes out and comes back in by the
// insertion, which splits the node. False (the old text stays) when that cannot be done.
bool reinsertSeparator(KeyedFileState& state, std::uint16_t block, const IndexNode& node, int k,
                       std::string_view text) {
    std::vector<PathLevel> path;
    if (!pathByParents(state, block, path)) return false;
    std::uint16_t child = pointerAt(node, k);
    IndexNode without = node;
    removeKey(without, k, k);
    int needed = blocksForInsert(path, without, k, text.size());
    if (needed < 0 || !blocksAvailable(state, needed)) return false;
    insertUpward(state, std::move(path), block, without, k, std::string(text), child);
    return true;
}

// Step up from `block` replacing `removed` by `first` while it stands as a first key of nodes
// with a left neighbour.
void replaceSeparators(KeyedFileState& state, std::uint16_t block, const std::string& removed,
                       const std::string& first) {
    for (int depth = 0; depth < kMaxTreeDepth && block != 0; ++depth) {
        IndexNode node{};
        if (!readNode(state, block, node)) return;
        NodePlace at = searchNode(node, removed);
        if (!at.found) return;
        if (replacementFits(node, at.place, first.size())) {
            replaceKey(node, at.place, first);
            writeNode(state, block, node);
        } else if (!reinsertSeparator(state, block, node, at.place, first) ||
                   !readNode(state, block, node)) {
            return;
        }
        if (at.place != 1 || leftOf(node) == 0) return;
        block = parentOf(node);
    }
}

void unlinkFromLevel(KeyedFileState& state, const IndexNode& node) {
    std::uint16_t left = leftOf(node);
    std::uint16_t right = rightOf(node);
    IndexNode other{};
    if (left != 0 && readNode(state, left, other)) {
        setRight(other, right);
        writeNode(state, left, other);
    }
    if (right != 0 && readNode(state, right, other)) {
        setLeft(other, left);
        writeNode(state, right, other);
    }
}

// Takes the entry of `child` out of its parent; false when the parent cannot be read or does
// not hold it.
bool takeOutOfParent(KeyedFileState& state, std::uint16_t child, const IndexNode& node,
                     Shrunk& parent) {
    parent.block = parentOf(node);
    if (!readNode(state, parent.block, parent.node)) return false;
    int k = pointerIndexOf(parent.node, child);
    if (k < 0) return false;
    parent.childless = k == 0 && keyCount(parent.node) == 0;
    parent.removed = std::max(k, 1);
    if (parent.childless) {
        parent.text.clear();
        return true;
    }
    parent.text = std::string(keyAt(parent.node, parent.removed));
    removeKey(parent.node, parent.removed, k);
    writeNode(state, parent.block, parent.node);
    return true;
}

// The left node takes the right one's keys; the right block is freed.
void merge(KeyedFileState& state, std::uint16_t leftBlock, IndexNode& left,
           std::uint16_t rightBlock, const IndexNode& right) {
    int before = keyCount(left);
    appendKeys(left, right);
    std::uint16_t further = rightOf(right);
    setRight(left, further);
    writeNode(state, leftBlock, left);
    IndexNode other{};
    if (further != 0 && readNode(state, further, other)) {
        setLeft(other, leftBlock);
        writeNode(state, further, other);
    }
    if (!isLeaf(left)) {
        for (int k = before + 1; k <= keyCount(left); ++k) {
            std::uint16_t child = pointerAt(left, k);
            if (!readNode(state, child, other)) continue;
            setParent(other, leftBlock);
            writeNode(state, child, other);
        }
    }
    freeBlock(state, rightBlock);
}

// A root left without keys gives way to its only child, as often as that is again such a root.
void collapseRoot(KeyedFileState& state, std::uint16_t block, IndexNode node) {
    for (int depth = 0; depth < kMaxTreeDepth && !isLeaf(node) && keyCount(node) == 0; ++depth) {
        std::uint16_t child = pointerAt(node, 0);
        IndexNode below{};
        if (!readNode(state, child, below)) return;
        setParent(below, 0);
        writeNode(state, child, below);
        setRoot(state, child);
        freeBlock(state, block);
        block = child;
        node = below;
    }
}

// Two nodes of short keys can pass the boundary test with more than 81 keys between them,
// which a node cannot hold: such a pair is left unmerged rather than overrun the pointers.
bool mergeable(const IndexNode& left, const IndexNode& right, int limit, bool strict) {
    int sum = textEnd(left) + textEnd(right);
    return (strict ? sum < limit : sum <= limit) && mergedFits(left, right);
}

}  // namespace

void deleteIndexKey(KeyedFileState& state, const SearchOutcome& at, int recordLength) {
    Shrunk x{at.leaf, at.leafNode, at.place, false, std::string(keyAt(at.leafNode, at.place))};
    std::uint16_t record = pointerAt(x.node, at.place);
    removeKey(x.node, at.place, at.place);
    writeNode(state, x.block, x.node);
    freeRecord(state, record, recordLength);

    for (int depth = 0; depth < 2 * kMaxTreeDepth; ++depth) {
        int n = keyCount(x.node);
        bool leaf = isLeaf(x.node);
        if (x.block == state.roots[0]) {
            if (leaf || n > 0) return;
            if (x.childless) {
                // Nothing is left under the root: it becomes an empty leaf again.
                x.node[kNodeFlagAt] = kLeafFlag;
                x.node[kNodeFirstBoundaryAt] = kFirstBoundary;
                writeNode(state, x.block, x.node);
                return;
            }
            collapseRoot(state, x.block, x.node);
            return;
        }

        // A leaf without keys, or an inner node without a child it is searched through, leaves
        // its level; an inner node on the left edge still routes through P[0] and merges instead.
        if (n == 0 && (leaf || leftOf(x.node) != 0 || x.childless)) {
            unlinkFromLevel(state, x.node);
            freeBlock(state, x.block);
            Shrunk parent;
            if (!takeOutOfParent(state, x.block, x.node, parent)) return;
            x = std::move(parent);
            continue;
        }

        if (x.removed == 1 && n > 0 && leftOf(x.node) != 0) {
            replaceSeparators(state, parentOf(x.node), x.text, std::string(keyAt(x.node, 1)));
            if (!readNode(state, x.block, x.node)) return;  // a split above may move its parent
        }

        // An inner node without keys adds nothing to a neighbour, so it always merges.
        bool empty = n == 0;
        if (textEnd(x.node) > kUnderfullEnd && !empty) return;
        IndexNode other{};
        std::uint16_t right = rightOf(x.node);
        std::uint16_t left = leftOf(x.node);
        if (right != 0 && readNode(state, right, other) &&
            (empty ? mergedFits(x.node, other)
                   : mergeable(x.node, other, leaf ? kLeafMergeRight : kInnerMerge, leaf))) {
            merge(state, x.block, x.node, right, other);
            Shrunk parent;
            if (!takeOutOfParent(state, right, other, parent)) return;
            x = std::move(parent);
        } else if (left != 0 && readNode(state, left, other) &&
                   mergeable(other, x.node, leaf ? kLeafMergeLeft : kInnerMerge, false)) {
            merge(state, left, other, x.block, x.node);
            Shrunk parent;
            if (!takeOutOfParent(state, x.block, x.node, parent)) return;
            x = std::move(parent);
        } else {
            return;
        }
    }
}

}  // namespace store
