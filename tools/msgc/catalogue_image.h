// A catalogue as the programs read it: the .MSG file built from a source, and a .MSG file read
// back into messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/msgc/message_source.h"

namespace msgc {

// Block 1 and the index blocks chained from it, then each message's text blocks in number
// order. Block 1 also records the next block never used (the one after the last) and an
// empty free chain, for whoever adds to the file later. False, with the reason, when the
// catalogue would need more blocks than a block number can name.
bool buildCatalogue(const CatalogueSource& source, std::vector<std::uint8_t>& image,
                    std::string& error);

struct ReadCatalogue {
    CatalogueSource catalogue;
    std::vector<std::string> problems;  // damage found on the way, one per message or chain
};

// Every message the index chain names, read as the programs read it.
ReadCatalogue readCatalogue(const std::vector<std::uint8_t>& image);

}  // namespace msgc
