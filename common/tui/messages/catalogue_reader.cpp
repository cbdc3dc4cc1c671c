/*
 * Follows two linked chains of catalogue blocks to fetch one message. The index chain leads to the
 * block holding the message's entry, and the entry's first block starts the text chain, whose
 * bytes go through a decoder that builds the lines. Each walk keeps its own record of visited
 * blocks, so a damaged link ends it instead of looping.
 */
#include "common/tui/messages/catalogue_reader.h"

#include <algorithm>
#include <limits>

namespace tui {

namespace {

// Block numbers are 16-bit, so a chain that never repeats a block has at most this many.
constexpr std::size_t kBlockNumbers = std::numeric_limits<std::uint16_t>::max() + 1;

class VisitedBlocks {
  public:
    // True the first time a block is passed; a second pass means the chain loops.
    bool pass(std::uint16_t n) {
        if (seen_[n]) return false;
        seen_[n] = true;
        return true;
    }

  private:
    // One flag for every 16-bit value, so no block number can index past the end.
    std::vector<bool> seen_ = std::vector<bool>(kBlockNumbers, false);
};

bool indexEntryOf(const CatalogueBlockReader& read, int number, IndexEntry& entry) {
    CatalogueBlock block{};
    VisitedBlocks visited;
    std::uint16_t n = kFirstIndexBlock;
    // The first block is recorded too, so a link back to it counts as a loop.
    if (!visited.pass(n) || !read(n, block)) return false;
    // The ordinal is the number of links to follow: 0 means the entry is in the first index block.
    for (int ordinal = indexBlockOrdinal(number); ordinal > 0; --ordinal) {
        n = nextIndexBlock(block);
        if (n == 0 || !visited.pass(n) || !read(n, block)) return false;
    }
    entry = decodeIndexEntry(block, indexEntrySlot(number));
    return true;
}

}  // namespace

FoundMessage findMessage(const CatalogueBlockReader& read, int number) {
    FoundMessage found;
    IndexEntry entry;
    if (number < 1 || !indexEntryOf(read, number, entry) || entry.firstBlock == 0) return found;

    TextStreamDecoder decoder;
    VisitedBlocks visited;
    CatalogueBlock block{};
    for (std::uint16_t n = entry.firstBlock; n != 0 && !decoder.ended(); n = nextTextBlock(block)) {
        // Leaves before the block is listed or decoded; the lines gathered so far are kept.
        if (!visited.pass(n) || !read(n, block)) break;
        found.blocks.push_back(n);
        // The link to the next block is skipped, as it is not text.
        decoder.feed(CatalogueBytes(block).subspan(kTextLinkBytes));
    }
    found.complete = decoder.complete();
    found.lines = decoder.takeLines();
    // A fresh result, because `found` may already list blocks.
    if (found.lines.empty()) return FoundMessage{};
    found.lines.back().mark = kLastLineMark;
    found.entry = entry;
    found.found = true;
    return found;
}

// The reader holds a reference to `image`, which must outlive it.
CatalogueBlockReader memoryBlockReader(const std::vector<std::uint8_t>& image) {
    return [&image](int n, CatalogueBlock& block) {
        if (n < 1) return false;
        // Blocks count from 1, so block 1 starts at byte 0.
        std::size_t at = static_cast<std::size_t>(n - 1) * kCatalogueBlockSize;
        if (at >= image.size()) return false;
        // Clears what the previous block left, so a short last block ends in zeros.
        block.fill(0);
        std::size_t count = std::min(kCatalogueBlockSize, image.size() - at);
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(at), count, block.begin());
        return true;
    };
}

}  // namespace tui
