// The layout of a message catalogue file and the decoding of its bytes: pure functions from
// blocks to values. Reading the file is message_catalogue.cpp's job, writing it msgc's.
//
// A catalogue is a chain of index blocks (63 entries of 8 bytes, the next index block at offset
// 510) and, per message, a chain of text blocks (the next block in the first two bytes). The
// bytes 2 to 511 of a message's text blocks, in chain order, form one stream of records: a
// kind byte, a length byte and that many characters, split across blocks anywhere.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tui {

// Byte map of an index block, block 1 and each block chained from it (little-endian, unsigned):
//   offset  size  field        meaning
//   8k      8     entry k      k = 0 .. 62: message 63i + k + 1 in the i-th index block from 0
//   504     2     -            unused
//   506     2     never used   block 1 only: the block after the last one the file uses, where a
//                              producer adding to the file goes on
//   508     2     free chain   block 1 only: the first block a producer freed, 0 when none
//   510     2     next index   the next index block of the chain, 0 in the last
//
// Byte map of an index entry:
//   offset  size  field        meaning
//   0       2     first block  the message's first text block; 0 when there is no such message
//   2       1     line count   counts the pager's pages
//   3       1     top          the window's rows and columns on the text screen
//   4       1     bottom
//   5       1     left
//   6       1     right
//   7       1     style        the frame style
//
// Byte map of a text block:
//   offset  size  field        meaning
//   0       2     next         the next block of the message's text, 0 in the last
//   2       510   stream       the next 510 bytes of the message's records
//
// Byte map of a record of that stream, which may break between blocks at any byte:
//   offset  size  field        meaning
//   0       1     kind         a kind byte below; the end record has no length and no text
//   1       1     length       L, at most 84
//   2       L     text         the line's characters, no terminator
constexpr std::size_t kCatalogueBlockSize = 512;
using CatalogueBytes = std::span<const std::uint8_t>;
using CatalogueBlock = std::array<std::uint8_t, kCatalogueBlockSize>;

constexpr std::uint16_t kFirstIndexBlock = 1;
constexpr int kIndexEntriesPerBlock = 63;
constexpr std::size_t kIndexEntrySize = 8;
constexpr std::size_t kNeverUsedBlockOffset = 506;  // block 1 only: for the producer
constexpr std::size_t kFreeChainOffset = 508;       // block 1 only: for the producer
constexpr std::size_t kNextIndexBlockOffset = 510;
constexpr std::size_t kNextTextBlockOffset = 0;
constexpr std::size_t kTextLinkBytes = 2;
constexpr std::size_t kTextBytesPerBlock = kCatalogueBlockSize - kTextLinkBytes;

constexpr std::size_t kMaxLineLength = 84;
constexpr std::size_t kTitleStart = 16;  // the title's place in the header line
constexpr std::size_t kTitleLength = 38;

// The kind bytes of the text records.
constexpr std::uint8_t kLineRecord = 0x5E;      // '^': a line that is not the last
constexpr std::uint8_t kLastLineRecord = 0x5C;  // '\': the last of two or more lines
constexpr std::uint8_t kOnlyLineRecord = 0x7C;  // '|': the only line of a message
constexpr std::uint8_t kEndRecord = 0x7E;       // '~': the end of the text

// The place marks of the lines as read.
constexpr char kFirstLineMark = '<';
constexpr char kMiddleLineMark = '=';
constexpr char kLastLineMark = '>';

struct IndexEntry {
    std::uint16_t firstBlock = 0;  // 0: no such message
    std::uint8_t lineCount = 0;
    std::uint8_t top = 0, bottom = 0, left = 0, right = 0;
    std::uint8_t style = 0;  // frame style
    friend bool operator==(const IndexEntry&, const IndexEntry&) = default;
};

// Message `number` (from 1) is entry indexEntrySlot of the indexBlockOrdinal-th index block
// of the chain, block 1 being the 0-th.
constexpr int indexBlockOrdinal(int number) {
    return (number - 1) / kIndexEntriesPerBlock;
}
constexpr int indexEntrySlot(int number) {
    return (number - 1) % kIndexEntriesPerBlock;
}

// 16-bit little-endian words; an offset outside the bytes reads as 0 and writes nothing.
std::uint16_t catalogueWord(CatalogueBytes bytes, std::size_t offset);
void putCatalogueWord(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value);

// Entry `slot` (0..62) of an index block.
IndexEntry decodeIndexEntry(CatalogueBytes block, int slot);
void encodeIndexEntry(std::span<std::uint8_t> block, int slot, const IndexEntry& entry);

inline std::uint16_t nextIndexBlock(CatalogueBytes block) {
    return catalogueWord(block, kNextIndexBlockOffset);
}
inline std::uint16_t nextTextBlock(CatalogueBytes block) {
    return catalogueWord(block, kNextTextBlockOffset);
}

// One line of a message's text with its place mark.
struct TextLine {
    std::string text;  // code page 437, at most 84 characters
    char mark = kMiddleLineMark;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

// Reads the records of a text stream as it arrives, block by block.
class TextStreamDecoder {
  public:
    // Takes the next bytes of the stream. False once the text has ended: at its end record,
    // or where the stream stops making sense (an unknown kind, a length above 84), which
    // ends the text after the lines before it.
    bool feed(CatalogueBytes bytes);

    bool ended() const { return state_ == State::kEnded; }
    bool complete() const { return complete_; }  // ended by its end record
    const std::vector<TextLine>& lines() const { return lines_; }
    std::vector<TextLine> takeLines() { return std::move(lines_); }

  private:
    enum class State { kKind, kLength, kText, kEnded };
    void endLine();

    State state_ = State::kKind;
    bool complete_ = false;
    std::uint8_t kind_ = 0;
    std::size_t remaining_ = 0;
    std::string text_;
    std::vector<TextLine> lines_;
};

// The lines of a whole stream at once (see TextStreamDecoder).
std::vector<TextLine> decodeTextStream(CatalogueBytes stream);

// The window title in a header line: its characters 16 on, at most 38.
std::string titleOf(std::string_view headerLine);

}  // namespace tui
