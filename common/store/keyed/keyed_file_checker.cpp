/*
 * Reads an index file and its data file whole into memory and lists every departure from the
 * expected layout as a line of text instead of stopping at the first. The header words come first,
 * then the two free lists, then the tree, walked level by level from the root with the key range
 * each node must keep to. The free lists are marked before the walk because nodes and leaf records
 * are tested against those marks. What the walk collects then serves a last count, in which each
 * block and record number handed out must be either in use or free.
 */
#include "common/store/keyed/keyed_file_checker.h"

#include <algorithm>

#include "platform/file_services.h"

namespace store {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMostBlocks = 65535;   // a 16-bit block number
constexpr std::size_t kMostRecords = 65535;  // a 16-bit record number

// Low byte first: bytes 34 12 (hex) give 0x1234. A word that would run past the end reads as 0,
// which the list walks take as the end of a list.
int word(const Bytes& b, std::size_t at) {
    return at + 1 < b.size() ? b[at] | b[at + 1] << 8 : 0;
}

struct Node {
    int block = 0;
    int flag = 0;
    int n = 0;
    // One fewer than the pointers: keys[k - 1] goes with pointers[k], and pointers[0] has no key
    // of its own.
    std::vector<std::string> keys;
    std::vector<int> pointers;  // P[0 .. n]
    int left = 0, parent = 0, right = 0;
};

// Faults are added to the list and a node is still returned, so the walk can go on. The caller
// must have checked that `block` lies from 1 to the whole blocks of the file, since nothing here
// tests the bounds.
Node decode(const Bytes& file, int block, std::vector<std::string>& faults) {
    Node node;
    node.block = block;
    // Blocks count from 1, so block 3 starts at byte 1024.
    const std::uint8_t* b = file.data() + static_cast<std::size_t>(block - 1) * 512;
    std::string where = "block " + std::to_string(block) + ": ";
    node.flag = b[0];
    node.n = b[249];
    node.left = b[250] | b[251] << 8;
    node.parent = b[252] | b[253] << 8;
    node.right = b[254] | b[255] << 8;
    if (node.flag > 1) faults.push_back(where + "flag " + std::to_string(node.flag));
    // With 81 keys the boundaries end at byte 82 and the pointers at byte 247, just short of the
    // count at 249. A larger count would read one area as another, so the node is treated as
    // having no keys.
    if (node.n > 81) {
        faults.push_back(where + "more than 81 keys");
        node.n = 0;
    }
    if (node.n > 0 && b[1] != 1) faults.push_back(where + "first boundary is not 1");
    for (int k = 0; k <= node.n; ++k)
        node.pointers.push_back(b[84 + 2 * k] | b[85 + 2 * k] << 8);
    // Key k runs from boundary k up to boundary k + 1, counted from byte 255. Boundaries 1, 4, 9
    // give a key of 3 bytes at 256 and one of 5 bytes at 259. A boundary is one byte, so no key
    // reaches past byte 509 of its block.
    for (int k = 1; k <= node.n; ++k) {
        int from = b[static_cast<std::size_t>(k)], to = b[static_cast<std::size_t>(k) + 1];
        if (to <= from) {
            faults.push_back(where + "boundary " + std::to_string(k + 1) + " does not rise");
            // An empty key holds the place, so that later keys keep their match with the pointers.
            node.keys.push_back("");
            continue;
        }
        node.keys.emplace_back(reinterpret_cast<const char*>(b) + 255 + from,
                               static_cast<std::size_t>(to - from));
    }
    for (int k = 1; k < node.n; ++k)
        if (!(node.keys[static_cast<std::size_t>(k - 1)] < node.keys[static_cast<std::size_t>(k)]))
            faults.push_back(where + "keys " + std::to_string(k) + " and " + std::to_string(k + 1) +
                             " out of order");
    return node;
}

// The whole file, read through the file services, up to the most a pair of 16-bit block and
// record numbers can address: bytes beyond it are no part of the pair. Empty when it cannot be
// opened.
Bytes readAll(std::string_view path, std::size_t most) {
    const int handle = platform::openFile(path, platform::Access::kRead);
    if (handle < 0) return {};
    const long length = platform::fileLength(handle);
    // A negative length counts as 0, before the cast could turn it into a huge size.
    Bytes bytes(std::min(static_cast<std::size_t>(std::max(length, 0L)), most));
    const long got = platform::readFile(handle, bytes);
    // A short read leaves only the bytes that arrived, and a failed one leaves none.
    bytes.resize(static_cast<std::size_t>(std::max(got, 0L)));
    static_cast<void>(platform::closeFile(handle));  // only read: a failed close loses nothing
    return bytes;
}

// Block or record numbers seen.
struct Marks {
    explicit Marks(std::size_t size) : seen(size, 0) {}
    bool count(int n) const {
        return n >= 0 && static_cast<std::size_t>(n) < seen.size() &&
               seen[static_cast<std::size_t>(n)];
    }
    // False for a number already seen as well as for one out of range, so a caller can mark and
    // detect a repeat in one step.
    bool insert(int n) {
        if (n < 0 || static_cast<std::size_t>(n) >= seen.size() ||
            seen[static_cast<std::size_t>(n)])
            return false;
        seen[static_cast<std::size_t>(n)] = 1;
        return true;
    }
    std::vector<std::uint8_t> seen;
};

// Tests [from, to), cut off at the end of the bytes; an empty range passes.
bool zeroFrom(const Bytes& b, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < b.size(); ++i)
        if (b[i] != 0) return false;
    return true;
}

}  // namespace

std::string KeyedFileReport::describe() const {
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    return all;
}

KeyedFileReport checkKeyedFile(std::string_view indexPath, std::string_view dataPath,
                               int recordLength) {
    KeyedFileReport report;
    std::vector<std::string>& faults = report.faults;
    // At least 1, so that a zero or negative length cannot become a huge size in the offsets
    // below.
    const std::size_t length = static_cast<std::size_t>(std::max(recordLength, 1));
    Bytes idx = readAll(indexPath, kMostBlocks * 512);
    Bytes dat = readAll(dataPath, kMostRecords * length);
    if (idx.size() < 512) {
        faults.push_back("index shorter than its header");
        return report;
    }
    const std::uint8_t signature[6] = {0xF6, 0xB7, 0xDB, 0x9A, 0xC6, 0xFB};
    for (int i = 0; i < 6; ++i)
        if (idx[108 + static_cast<std::size_t>(i)] != signature[i]) faults.push_back("signature");
    if (!zeroFrom(idx, 8, 10) || !zeroFrom(idx, 26, 28) || !zeroFrom(idx, 30, 108) ||
        !zeroFrom(idx, 122, 512))
        faults.push_back("header bytes that must be zero are not");
    int nextBlock = word(idx, 18), freeBlock = word(idx, 20);
    int nextRecord = word(idx, 22), freeRecord = word(idx, 24), root = word(idx, 28);
    // A partial block at the end is not counted: 1300 bytes make 2 blocks.
    int blocks = static_cast<int>(idx.size() / 512);
    // The next unused block may lie just past the end: with 5 blocks, 6 passes and 7 does not.
    if (nextBlock < 2 || nextBlock - 1 > blocks)
        faults.push_back("next unused block past the file");

    // One slot for every value a 16-bit word can take, 0 included.
    Marks freeBlocks(65536), freeRecords(65536), inTree(65536);
    for (int b = freeBlock, steps = 0; b != 0; ++steps) {
        // A block met a second time ends the walk, so a list that loops cannot hold it for ever.
        if (b < 2 || b >= nextBlock || b > blocks || freeBlocks.count(b) || steps > blocks) {
            faults.push_back("free block list broken at " + std::to_string(b));
            break;
        }
        freeBlocks.insert(b);
        std::size_t at = static_cast<std::size_t>(b - 1) * 512;
        // The first two bytes link to the next free block; the rest must be zero.
        if (!zeroFrom(idx, at + 2, at + 512))
            faults.push_back("free block " + std::to_string(b) + " not zero");
        b = word(idx, at);
    }
    for (int r = freeRecord, steps = 0; r != 0; ++steps) {
        std::size_t at = static_cast<std::size_t>(r - 1) * length;
        if (r < 1 || r >= nextRecord || at + length > dat.size() || freeRecords.count(r) ||
            steps > nextRecord) {
            faults.push_back("free record list broken at " + std::to_string(r));
            break;
        }
        freeRecords.insert(r);
        if (!zeroFrom(dat, at + 2, at + length))
            faults.push_back("free record " + std::to_string(r) + " not zero");
        r = word(dat, at);
    }

    // Root 0 is an empty tree: no levels, no nodes, no records.
    if (root != 0) {
        struct Visit {
            int block, parent;
            bool leftmost;
            std::string low, high;  // keys of the node lie in [low, high); empty: unbounded
            std::string separator;  // the parent's key for it, empty for P[0]
        };
        std::vector<Visit> level{{root, 0, true, "", "", ""}};
        // The limit is tested between levels, so one level may take the list past 50. Blocks below
        // a level where the walk stops are then also listed as neither in the tree nor free.
        while (!level.empty() && faults.size() < 50) {
            ++report.levels;
            std::vector<Visit> below;
            std::vector<Node> nodes;
            bool leaves = false;
            for (const Visit& v : level) {
                std::string where = "block " + std::to_string(v.block) + ": ";
                // This guards the decoding from blocks outside the file, and a block reached twice
                // is not entered again, so a cycle ends here. A node skipped this way is also
                // absent from the chain check of its level.
                if (v.block < 2 || v.block >= nextBlock || v.block > blocks ||
                    inTree.count(v.block) || freeBlocks.count(v.block)) {
                    faults.push_back(where + "not a usable node");
                    continue;
                }
                inTree.insert(v.block);
                ++report.nodes;
                Node node = decode(idx, v.block, faults);
                if (node.parent != v.parent) faults.push_back(where + "wrong parent word");
                bool isRoot = v.block == root;
                // Only a root that is itself a leaf may be empty.
                if (node.n == 0 && !(isRoot && node.flag == 0)) faults.push_back(where + "no keys");
                if (!nodes.empty() && node.flag != nodes.front().flag)
                    faults.push_back(where + "leaves and inner nodes on one level");
                leaves = node.flag == 0;
                if (node.n > 0) {
                    if (!v.low.empty() && node.keys.front() < v.low)
                        faults.push_back(where + "key below its range");
                    // The upper bound is exclusive: a key equal to it belongs to the next node.
                    if (!v.high.empty() && !(node.keys.back() < v.high))
                        faults.push_back(where + "key above its range");
                    if (!v.separator.empty() && node.keys.front() != v.separator)
                        faults.push_back(where + "separator differs from the first key");
                }
                if (node.flag == 0) {
                    for (int k = 1; k <= node.n; ++k) {
                        int r = node.pointers[static_cast<std::size_t>(k)];
                        std::size_t at = static_cast<std::size_t>(r - 1) * length;
                        if (r < 1 || r >= nextRecord || at + length > dat.size() ||
                            freeRecords.count(r))
                            faults.push_back(where + "record " + std::to_string(r) +
                                             " out of range or free");
                        // Leaves come in key order, so each key goes at the end.
                        std::size_t before = report.records.size();
                        // The hinted insert does not say whether it added anything, hence the
                        // comparison of sizes. A repeated key keeps its first record number.
                        report.records.emplace_hint(report.records.end(),
                                                    node.keys[static_cast<std::size_t>(k - 1)],
                                                    static_cast<std::uint16_t>(r));
                        if (report.records.size() == before) faults.push_back(where + "key twice");
                    }
                } else {
                    // Away from the left edge the first key equals the node's separator, so P[0]
                    // would cover an empty range and is not followed. On the left edge, keys G and
                    // P give three children: below G, [G, P), and P upward.
                    for (int k = v.leftmost ? 0 : 1; k <= node.n; ++k) {
                        std::size_t i = static_cast<std::size_t>(k);
                        std::string low = k == 0 ? v.low : node.keys[i - 1];
                        std::string high = k == node.n ? v.high : node.keys[i];
                        below.push_back({node.pointers[i], v.block, v.leftmost && k == 0, low, high,
                                         k == 0 ? "" : node.keys[i - 1]});
                    }
                }
                nodes.push_back(std::move(node));
            }
            // Children were queued left to right, so neighbours here must be neighbours in the
            // chain, with 0 at both ends. For blocks 4, 7, 5, block 7 must name 4 and 5.
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                int left = i == 0 ? 0 : nodes[i - 1].block;
                int right = i + 1 == nodes.size() ? 0 : nodes[i + 1].block;
                if (nodes[i].left != left || nodes[i].right != right)
                    faults.push_back("block " + std::to_string(nodes[i].block) + ": chain broken");
            }
            if (leaves && !below.empty()) faults.push_back("leaves above inner nodes");
            level = std::move(below);
        }
    }
    // Starts at 2 because block 1 is the header.
    for (int b = 2; b < nextBlock && b <= blocks; ++b)
        if (!inTree.count(b) && !freeBlocks.count(b))
            faults.push_back("block " + std::to_string(b) + " neither in the tree nor free");
    // The map rules out repeated keys but not two keys sharing one record, which shows up here.
    Marks used(65536);
    for (const auto& [key, r] : report.records)
        if (!used.insert(r)) faults.push_back("record " + std::to_string(r) + " used twice");
    for (int r = 1; r < nextRecord; ++r)
        if (!used.count(r) && !freeRecords.count(r))
            faults.push_back("record " + std::to_string(r) + " neither used nor free");
    return report;
}

}  // namespace store
