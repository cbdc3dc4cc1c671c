/*
 * Turns one numbered message of an open catalogue into a header and a circular list of lines. The
 * search and decoding happen in findMessage, which fetches blocks through a callback bound to the
 * handle; the results are then copied into the caller's structures, emptied first so a failed
 * search leaves nothing from an earlier message.
 */
#include "common/tui/messages/message_catalogue.h"

#include "common/store/block_io.h"
#include "common/tui/messages/catalogue_reader.h"

namespace tui {

int readMessage(int handle, int number, MessageHeader& header, MessageLines& lines) {
    header = MessageHeader{};
    freeMessage(lines);
    CatalogueBlockReader read = [handle](int n, CatalogueBlock& block) {
        // Zeroed first, so a short read cannot leave bytes of an earlier block behind.
        block.fill(0);
        return store::readBlock(handle, n, block) > 0;
    };
    FoundMessage found = findMessage(read, number);
    if (!found.found) return 1;

    const IndexEntry& entry = found.entry;
    header.number = number;
    header.firstBlock = entry.firstBlock;
    header.lineCount = entry.lineCount;
    header.top = entry.top;
    header.bottom = entry.bottom;
    header.left = entry.left;
    header.right = entry.right;
    header.style = entry.style;
    // Must precede the loop below, which moves the texts out of found.
    header.title = titleOf(found.lines.front().text);

    int count = static_cast<int>(found.lines.size());
    lines.lines.reserve(found.lines.size());
    for (int i = 0; i < count; ++i) {
        TextLine& line = found.lines[static_cast<std::size_t>(i)];
        lines.lines.push_back(
            {std::move(line.text), line.mark, (i + 1) % count, (i + count - 1) % count});
    }
    lines.blocks.assign(found.blocks.begin(), found.blocks.end());
    return 0;
}

void freeMessage(MessageLines& lines) {
    lines.lines.clear();
    lines.lines.shrink_to_fit();
    lines.blocks.clear();
    lines.blocks.shrink_to_fit();
}

}  // namespace tui
