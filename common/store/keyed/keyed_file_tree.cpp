/*
 * Reads and writes the blocks and records of a keyed file, hands out and takes back their numbers,
 * and descends the tree to a key. Counters and free-list heads are not cached: each allocation or
 * release reads the header, changes one word and writes the whole block back, so one step builds
 * on the last. The root number is also held in state.roots[0], where searchIndex starts. Freed
 * numbers form a chain, last freed first, with the head in the header and the link in the freed
 * block or record.
 */
#include "common/store/keyed/keyed_file_tree.h"

#include <algorithm>
#include <vector>

#include "common/store/binary_fields.h"

namespace store {
namespace {

// Skips the link word and wants zeros after it. The min keeps subspan within bounds for a span
// shorter than the link.
bool looksFree(std::span<const std::uint8_t> bytes) {
    const auto rest = bytes.subspan(std::min(kFreeZerosFrom, bytes.size()));
    return std::all_of(rest.begin(), rest.end(), [](std::uint8_t b) { return b == 0; });
}

void putWord(IndexNode& header, std::size_t at, int value) {
    writeSigned16(header, at, value);
}

}  // namespace

bool readNode(KeyedFileState& state, std::uint16_t block, IndexNode& node) {
    if (block < kFirstNodeBlock || block > kMaxIndexBlock) return false;
    // Read into a local, so the caller's node is unchanged when the block is short or not sound.
    IndexNode read{};
    if (readStored(state, StoredFile::kIndex, block, read) != static_cast<long>(kNodeSize))
        return false;
    if (!nodeIsSound(read)) return false;
    node = read;
    return true;
}

void writeNode(KeyedFileState& state, std::uint16_t block, const IndexNode& node) {
    writeStored(state, StoredFile::kIndex, block, node);
}

bool readHeader(KeyedFileState& state, IndexNode& header) {
    // Zeroed first so that a short index gives zero counters, from which no new block can be
    // taken.
    header.fill(0);
    return readStored(state, StoredFile::kIndex, kHeaderBlock, header) >= 0;
}

void writeHeader(KeyedFileState& state, const IndexNode& header) {
    writeStored(state, StoredFile::kIndex, kHeaderBlock, header);
}

void setRoot(KeyedFileState& state, std::uint16_t block) {
    // Searches start from this copy and not from the header, so both have to be set.
    state.roots[0] = block;
    IndexNode header{};
    if (!readHeader(state, header)) return;  // the change has failed and is not written
    putWord(header, kHeaderRootsAt, block);
    writeHeader(state, header);
}

bool readRecordBytes(KeyedFileState& state, std::uint16_t record, Bytes bytes) {
    std::fill(bytes.begin(), bytes.end(), 0);
    return readStored(state, StoredFile::kData, record, bytes) >= 0;
}

void writeRecordBytes(KeyedFileState& state, std::uint16_t record, ConstBytes bytes) {
    writeStored(state, StoredFile::kData, record, bytes);
}

// A free-list head outside the numbers handed out, or naming a block that is not free, is
// damage: it is passed over and a new number is taken instead, so no live block is reused.
std::uint16_t allocateBlock(KeyedFileState& state) {
    IndexNode header{};
    if (!readHeader(state, header)) return 0;
    int next = readUnsigned16(header, kHeaderNextBlockAt);
    int head = readUnsigned16(header, kHeaderFreeBlockAt);
    std::uint16_t taken = 0;
    IndexNode freed{};
    if (head >= kFirstNodeBlock && head < next && head <= kMaxIndexBlock &&
        readStored(state, StoredFile::kIndex, head, freed) == static_cast<long>(kNodeSize) &&
        looksFree(freed)) {
        taken = static_cast<std::uint16_t>(head);
        // Takes the head off the chain: with head 4 linking to 3, block 4 is handed out and 3
        // becomes the head.
        putWord(header, kHeaderFreeBlockAt, readUnsigned16(freed, kFreeLinkAt));
    } else {
        if (next < kFirstNodeBlock || next > kMaxIndexBlock) return 0;
        taken = static_cast<std::uint16_t>(next);
        putWord(header, kHeaderNextBlockAt, next + 1);
    }
    writeHeader(state, header);
    // Clears the old link of a reused block, and makes a new one exist whole, as readNode
    // requires.
    writeNode(state, taken, IndexNode{});
    return taken;
}

// A count without any change, made by the same tests as allocateBlock. Zero and negative counts
// pass, so the −1 of blocksForInsert has to be tested by the caller.
bool blocksAvailable(KeyedFileState& state, int wanted) {
    if (wanted <= 0) return true;
    IndexNode header{};
    if (!readHeader(state, header)) return false;
    int next = readUnsigned16(header, kHeaderNextBlockAt);
    // Numbers not yet handed out; when next equals the maximum, one is left.
    int count = next >= kFirstNodeBlock && next <= kMaxIndexBlock ? kMaxIndexBlock - next + 1 : 0;
    int head = readUnsigned16(header, kHeaderFreeBlockAt);
    // Blocks already counted, so that a chain running in a circle ends the loop.
    std::vector<int> seen;
    while (count < wanted && head >= kFirstNodeBlock && head < next && head <= kMaxIndexBlock &&
           std::find(seen.begin(), seen.end(), head) == seen.end()) {
        IndexNode freed{};
        if (readStored(state, StoredFile::kIndex, head, freed) != static_cast<long>(kNodeSize) ||
            !looksFree(freed))
            break;
        seen.push_back(head);
        ++count;
        head = readUnsigned16(freed, kFreeLinkAt);
    }
    return count >= wanted;
}

// Changes only the header. Unlike a block, a reused record still holds its old link until the
// caller writes it.
std::uint16_t allocateRecord(KeyedFileState& state, int recordLength) {
    if (recordLength < kMinRecordLength) return 0;
    IndexNode header{};
    if (!readHeader(state, header)) return 0;
    int next = readUnsigned16(header, kHeaderNextRecordAt);
    int head = readUnsigned16(header, kHeaderFreeRecordAt);
    std::vector<std::uint8_t> freed(static_cast<std::size_t>(recordLength), 0);
    std::uint16_t taken = 0;
    if (head >= kFirstRecord && head < next && head <= kMaxIndexBlock &&
        readStored(state, StoredFile::kData, head, freed) == recordLength && looksFree(freed)) {
        taken = static_cast<std::uint16_t>(head);
        putWord(header, kHeaderFreeRecordAt, readUnsigned16(freed, kFreeLinkAt));
    } else {
        if (next < kFirstRecord || next > kMaxIndexBlock) return 0;
        taken = static_cast<std::uint16_t>(next);
        putWord(header, kHeaderNextRecordAt, next + 1);
    }
    writeHeader(state, header);
    return taken;
}

// Puts the block at the head of the chain: freeing 3 and then 4 leaves the head at 4, 4 linking to
// 3 and 3 to 0. The block must not be free already, since freeing the head again would link it to
// itself.
void freeBlock(KeyedFileState& state, std::uint16_t block) {
    IndexNode header{};
    if (!readHeader(state, header)) return;  // the change has failed and is not written
    IndexNode freed{};
    putWord(freed, kFreeLinkAt, readUnsigned16(header, kHeaderFreeBlockAt));
    writeNode(state, block, freed);
    putWord(header, kHeaderFreeBlockAt, block);
    writeHeader(state, header);
}

void freeRecord(KeyedFileState& state, std::uint16_t record, int recordLength) {
    if (record < kFirstRecord || recordLength < kMinRecordLength) return;
    IndexNode header{};
    if (!readHeader(state, header)) return;  // the change has failed and is not written
    std::vector<std::uint8_t> freed(static_cast<std::size_t>(recordLength), 0);
    writeSigned16(freed, kFreeLinkAt, readUnsigned16(header, kHeaderFreeRecordAt));
    writeRecordBytes(state, record, freed);
    putWord(header, kHeaderFreeRecordAt, record);
    writeHeader(state, header);
}

SearchOutcome searchIndex(KeyedFileState& state, std::string_view key, bool allocateRoot) {
    SearchOutcome out;
    // Cleared before anything can fail, so an unsound search leaves no old position behind.
    state.node = IndexNode{};
    state.nodeBlock = 0;
    state.position = 0;
    std::uint16_t block = state.roots[0];
    IndexNode node{};
    // Without a root the zeroed node serves as an empty leaf, and a leaf number of 0 tells the
    // caller that no block exists.
    if (block == 0) {
        if (allocateRoot) {
            block = allocateBlock(state);
            if (block == 0) return out;
            setRoot(state, block);
        }
    } else if (!readNode(state, block, node)) {
        return out;
    }
    for (int depth = 0; depth < kMaxTreeDepth; ++depth) {
        NodePlace at = searchNode(node, key);
        if (isLeaf(node)) {
            out.sound = true;
            out.found = at.found;
            out.place = at.place;
            out.leaf = block;
            out.leafNode = node;
            state.node = node;
            state.nodeBlock = block;
            state.position = at.place;
            return out;
        }
        // Pointer k leads to key k and those after it, pointer 0 to those before key 1. With
        // K0000016 as the one key, K0000016 is found at 1 and follows P[1], K0000005 has place 1
        // and follows P[0], and K0000020 has place 2 and follows P[1].
        int child = at.found ? at.place : at.place - 1;
        for (const PathLevel& level : out.path)
            if (level.block == block) return out;  // a pointer cycle
        out.path.push_back({block, node, child});
        block = pointerAt(node, child);
        if (!readNode(state, block, node)) return out;
    }
    // Too deep for a sound tree; out.sound is still false, though the path is filled.
    return out;
}

}  // namespace store
