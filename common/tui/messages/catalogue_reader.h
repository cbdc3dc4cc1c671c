// Finding a message in a catalogue: the walk along the index chain to its entry and along its
// text chain to its lines. The blocks come from a reader, so the same walk serves the open
// catalogue file and a catalogue held in memory.
//
// Every walk is bounded: a chain that returns to a block it has passed, or names a block the
// catalogue does not have, ends there. Such an index chain leaves the message absent; such a
// text chain cuts the text after its last whole line.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/tui/messages/message_format.h"

namespace tui {

// Fills `block` with block n (from 1) of the catalogue; false when it has no such block. A
// short last block reads as if padded with zeros.
using CatalogueBlockReader = std::function<bool(int n, CatalogueBlock& block)>;

struct FoundMessage {
    bool found = false;
    IndexEntry entry;
    std::vector<std::uint16_t> blocks;  // the text blocks read, in chain order
    std::vector<TextLine> lines;        // the header line first
    bool complete = false;              // the text ended with its end record
};

// Message `number`: absent (found = false) when the number is below 1, the index chain ends
// before its entry, the entry's first block is 0, or not one line can be read. The last line
// read is always marked as the last, so a cut text still ends.
FoundMessage findMessage(const CatalogueBlockReader& read, int number);

// The reader of a catalogue held in memory, byte for byte as in its file.
CatalogueBlockReader memoryBlockReader(const std::vector<std::uint8_t>& image);

}  // namespace tui
