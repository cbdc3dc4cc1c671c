/*
 * Converts messages to the block image of a catalogue file and back. Building puts the index
 * blocks first, sized by the highest message number, then appends the text blocks message by
 * message and fills in each index entry once its first block is known. Reading follows the index
 * chain, fetches every used entry through findMessage and collects problems while keeping what it
 * could read. Block numbers start at 1, so block n is element n - 1 of the list, and a link of 0
 * ends a chain.
 */
#include "tools/msgc/catalogue_image.h"

#include <algorithm>
#include <limits>

#include "common/tui/messages/catalogue_reader.h"
#include "common/tui/messages/message_format.h"

namespace msgc {

namespace {

// Block numbers are stored in 16 bits and 0 means none, which leaves 1 to 65535.
constexpr std::size_t kMostBlocks = std::numeric_limits<std::uint16_t>::max();

// The records of a message's text: the header line and the lines after it, then the end.
std::vector<std::uint8_t> textStream(const SourceMessage& m) {
    // The header line is handled as the first line, so a message with no further lines still
    // yields one record.
    std::vector<const std::string*> all{&m.headerLine};
    for (const std::string& line : m.lines)
        all.push_back(&line);
    std::vector<std::uint8_t> stream;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The kind tells a reader whether more lines follow. A header of 18 characters and the
        // line "ab" give a line record of 20 bytes, a last-line record of 4 and the end byte, 25
        // in all.
        std::uint8_t kind = tui::kLineRecord;
        if (all.size() == 1)
            kind = tui::kOnlyLineRecord;
        else if (i + 1 == all.size())
            kind = tui::kLastLineRecord;
        // The length is stored in one byte, and the same capped length limits the copy, so the
        // count and the bytes after it agree.
        std::size_t length = std::min(all[i]->size(), tui::kMaxLineLength);
        stream.push_back(kind);
        stream.push_back(static_cast<std::uint8_t>(length));
        stream.insert(stream.end(), all[i]->begin(),
                      all[i]->begin() + static_cast<std::ptrdiff_t>(length));
    }
    stream.push_back(tui::kEndRecord);
    return stream;
}

}  // namespace

bool buildCatalogue(const CatalogueSource& source, std::vector<std::uint8_t>& image,
                    std::string& error) {
    int highest = 0;
    for (const SourceMessage& m : source.messages)
        highest = std::max(highest, m.number);
    // The ordinal counts from 0: message 130 lies in index block 2 by ordinal, so three blocks are
    // needed. An empty catalogue still gets one, because block 1 carries the file-wide words set
    // at the end.
    std::size_t indexBlocks =
        highest == 0 ? 1 : static_cast<std::size_t>(tui::indexBlockOrdinal(highest)) + 1;
    std::vector<tui::CatalogueBlock> blocks(indexBlocks, tui::CatalogueBlock{});
    // Element k is block k + 1, so its successor is k + 2. The last index block is skipped and
    // keeps its zero link.
    for (std::size_t k = 0; k + 1 < indexBlocks; ++k)
        tui::putCatalogueWord(blocks[k], tui::kNextIndexBlockOffset,
                              static_cast<std::uint16_t>(k + 2));

    std::vector<const SourceMessage*> ordered;
    for (const SourceMessage& m : source.messages)
        ordered.push_back(&m);
    // Pointers are sorted, which leaves the source in its own order. Message numbers should be
    // unique, since two equal ones would share one index entry and the later would replace the
    // earlier.
    std::sort(ordered.begin(), ordered.end(),
              [](const SourceMessage* a, const SourceMessage* b) { return a->number < b->number; });

    for (const SourceMessage* m : ordered) {
        std::vector<std::uint8_t> stream = textStream(*m);
        // Rounds up, so a partly filled last block counts: the 1279 bytes of a long message take
        // three blocks. A stream holds at least one record and the end byte, so the count is never
        // 0.
        std::size_t count = (stream.size() + tui::kTextBytesPerBlock - 1) / tui::kTextBytesPerBlock;
        std::size_t first = blocks.size() + 1;
        // The sum is the number of the message's last block. It is tested before any number is
        // narrowed to 16 bits, and `image` is still untouched when this fails.
        if (first - 1 + count > kMostBlocks) {
            error = "the catalogue needs more than 65535 blocks";
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            tui::CatalogueBlock block{};
            // With first = 2 and count = 3 the links are 3, 4 and 0.
            std::uint16_t next = i + 1 < count ? static_cast<std::uint16_t>(first + i + 1) : 0;
            tui::putCatalogueWord(block, tui::kNextTextBlockOffset, next);
            std::size_t at = i * tui::kTextBytesPerBlock;
            // The last piece may be shorter; the rest of its block stays zero.
            std::size_t n = std::min(tui::kTextBytesPerBlock, stream.size() - at);
            std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(at), n,
                        block.begin() + tui::kTextLinkBytes);
            blocks.push_back(block);
        }
        tui::IndexEntry entry;
        entry.firstBlock = static_cast<std::uint16_t>(first);
        // The stored count can differ from the number of lines when the source sets it, and it is
        // limited to what a byte can hold.
        entry.lineCount = static_cast<std::uint8_t>(std::clamp(m->storedLineCount(), 0, 255));
        entry.top = static_cast<std::uint8_t>(m->window.top);
        entry.bottom = static_cast<std::uint8_t>(m->window.bottom);
        entry.left = static_cast<std::uint8_t>(m->window.left);
        entry.right = static_cast<std::uint8_t>(m->window.right);
        entry.style = static_cast<std::uint8_t>(m->window.style);
        // Index blocks sit at the front of the list, so the ordinal is used directly as the
        // element number.
        tui::encodeIndexEntry(blocks[static_cast<std::size_t>(tui::indexBlockOrdinal(m->number))],
                              tui::indexEntrySlot(m->number), entry);
    }
    tui::putCatalogueWord(blocks[0], tui::kNeverUsedBlockOffset,
                          static_cast<std::uint16_t>(blocks.size() + 1));
    tui::putCatalogueWord(blocks[0], tui::kFreeChainOffset, 0);

    image.clear();
    for (const tui::CatalogueBlock& block : blocks)
        image.insert(image.end(), block.begin(), block.end());
    return true;
}

ReadCatalogue readCatalogue(const std::vector<std::uint8_t>& image) {
    ReadCatalogue result;
    tui::CatalogueBlockReader read = tui::memoryBlockReader(image);
    // One flag for every 16-bit value, so any link found in a damaged file can be looked up
    // without a range check.
    std::vector<bool> visited(kMostBlocks + 1, false);
    tui::CatalogueBlock block{};
    std::uint16_t n = tui::kFirstIndexBlock;
    // The step reads the link from `block`, so the body must leave the index block just read in
    // there.
    for (int ordinal = 0; n != 0; ++ordinal, n = tui::nextIndexBlock(block)) {
        if (visited[n]) {
            result.problems.push_back("the index chain returns to block " + std::to_string(n));
            break;
        }
        visited[n] = true;
        // Without the block there is no link to follow, so the walk ends and the messages found so
        // far are kept.
        if (!read(n, block)) {
            result.problems.push_back("the index chain names block " + std::to_string(n) +
                                      ", which the file does not have");
            break;
        }
        for (int slot = 0; slot < tui::kIndexEntriesPerBlock; ++slot) {
            if (tui::decodeIndexEntry(block, slot).firstBlock == 0) continue;
            // Numbers follow from the position in the chain, not from the block's own number. With
            // 63 entries per block, ordinal 2 and slot 3 give 2 × 63 + 3 + 1 = 130.
            int number = ordinal * tui::kIndexEntriesPerBlock + slot + 1;
            tui::FoundMessage found = tui::findMessage(read, number);
            std::string which = "message " + std::to_string(number) + ": ";
            if (!found.found) {
                result.problems.push_back(which + "its text cannot be read");
                continue;
            }
            if (!found.complete)
                result.problems.push_back(which + "its text is cut after line " +
                                          std::to_string(found.lines.size()));
            SourceMessage m;
            m.number = number;
            m.headerLine = found.lines.front().text;
            for (std::size_t i = 1; i < found.lines.size(); ++i)
                m.lines.push_back(found.lines[i].text);
            const tui::IndexEntry& e = found.entry;
            // The index entry stores top, bottom, left, right, while the source window takes top,
            // left, bottom, right.
            m.window = {e.top, e.left, e.bottom, e.right, e.style, true};
            // The count is recorded only where it differs from the lines read, as for a message
            // whose source gave @count 7 for a single line.
            if (e.lineCount != m.lines.size()) m.lineCount = e.lineCount;
            result.catalogue.messages.push_back(std::move(m));
        }
    }
    return result;
}

}  // namespace msgc
