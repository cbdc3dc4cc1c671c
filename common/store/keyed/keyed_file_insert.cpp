// Inserting into the index: the room test, the split of a full node and the separator that
// goes up to the parent, up to a new root.
#include <string>

#include "common/store/keyed/keyed_file_tree.h"

namespace store {
namespace {

// The new root over a split root: one key, P[0] the old root, P[1] the new block.
IndexNode newRoot(std::string_view separator, std::uint16_t left, std::uint16_t right) {
    // Zero-filled, so the neighbour words are 0 for none, and the parent word is 0, which marks a
    // root.
    IndexNode root{};
    root[kNodeFlagAt] = kInnerFlag;
    root[kNodeFirstBoundaryAt] = kFirstBoundary;
    insertKey(root, 1, separator, right);
    setPointer(root, 0, left);
    return root;
}

}  // namespace

// A dry run of insertUpward that writes nothing; -1 means a node on the way cannot be split. With
// a full leaf under a full root, the leaf counts 1, the root 2, and the new root makes it 3.
int blocksForInsert(const std::vector<PathLevel>& path, const IndexNode& node, int place,
                    std::size_t keyLength) {
    IndexNode x = node;
    std::size_t length = keyLength;
    int needed = 0;
    for (std::size_t level = path.size() + 1; level-- > 0;) {
        if (keyFits(x, length)) return needed;
        int o = splitCount(x, place, length);
        if (o == 0) return -1;
        ++needed;
        length = keyAt(x, o + 1).size();
        if (level == 0) return needed + 1;  // the root splits: one more block for the new root
        const PathLevel& parent = path[level - 1];
        x = parent.node;
        place = parent.child + 1;
    }
    return -1;
}

// The caller first checks the count from blocksForInsert against the free room, as
// reinsertSeparator does. The node is used as passed, not read again, since it may already differ
// from the written block.
void insertUpward(KeyedFileState& state, std::vector<PathLevel> path, std::uint16_t block,
                  IndexNode node, int place, std::string key, std::uint16_t pointer) {
    for (;;) {
        if (keyFits(node, key.size())) {
            insertKey(node, place, key, pointer);
            writeNode(state, block, node);
            return;
        }
        int o = splitCount(node, place, key.size());
        if (o == 0) return;  // ruled out by blocksForInsert
        std::uint16_t added = allocateBlock(state);
        if (added == 0) return;
        // Copied out before moveUpperKeys changes the node the text lies in.
        std::string separator(keyAt(node, o + 1));
        std::uint16_t formerRight = rightOf(node);
        IndexNode upper{};
        upper[kNodeFlagAt] = node[kNodeFlagAt];
        setPointer(upper, 0, pointerAt(node, 0));
        moveUpperKeys(node, o, upper);
        setLeft(upper, block);
        setRight(upper, formerRight);
        setParent(upper, parentOf(node));
        setRight(node, added);
        if (isLeaf(node)) setPointer(node, 0, added);
        if (formerRight != 0) {
            IndexNode right{};
            if (readNode(state, formerRight, right)) {
                setLeft(right, added);
                writeNode(state, formerRight, right);
            }
        }
        // With o = 10, a key for place 11 ends the lower node, and one for place 12 becomes key 2
        // of the upper. The new key is thus never first in the upper node, and the separator stays
        // its first key.
        if (place >= o + 2)
            insertKey(upper, place - o, key, pointer);
        else
            insertKey(node, place, key, pointer);

        bool wasRoot = path.empty();
        if (wasRoot) {
            std::uint16_t root = allocateBlock(state);
            if (root != 0) {
                writeNode(state, root, newRoot(separator, block, added));
                setRoot(state, root);
                setParent(node, root);
                setParent(upper, root);
            }
        }
        // Both halves must be written before the parent is handled: if the parent splits too, it
        // reads its moved children back to change their parent word.
        writeNode(state, block, node);
        writeNode(state, added, upper);
        if (!isLeaf(upper)) {
            // Starts at 1 because P[0] is only a copy of the lower node's, whose child stays
            // there.
            for (int k = 1; k <= keyCount(upper); ++k) {
                std::uint16_t child = pointerAt(upper, k);
                IndexNode moved{};
                if (!readNode(state, child, moved)) continue;
                setParent(moved, added);
                writeNode(state, child, moved);
            }
        }
        if (wasRoot) return;

        PathLevel parent = std::move(path.back());
        path.pop_back();
        block = parent.block;
        node = parent.node;
        place = parent.child + 1;
        key = std::move(separator);
        pointer = added;
    }
}

}  // namespace store
