/*
 * Converts between the bytes of a catalogue and its index entries and text lines. Index entries
 * are read and written at fixed offsets within a slot, with the word helpers handling the one
 * two-byte field. Text goes through a state machine that takes a kind byte, a length byte and then
 * that many text bytes, and keeps its place between calls so that a record may continue in the
 * next piece fed to it.
 */
#include "common/tui/messages/message_format.h"

namespace tui {
namespace {

// The fields of an index entry, from the entry's first byte.
constexpr std::size_t kEntryFirstBlockOffset = 0;
constexpr std::size_t kEntryLineCountOffset = 2;
constexpr std::size_t kEntryTopOffset = 3;
constexpr std::size_t kEntryBottomOffset = 4;
constexpr std::size_t kEntryLeftOffset = 5;
constexpr std::size_t kEntryRightOffset = 6;
constexpr std::size_t kEntryStyleOffset = 7;

}  // namespace

// Low byte first: the bytes 02 01 give 258. A word that does not fit wholly inside the bytes reads
// as 0. The offset is compared before the subtraction, which would otherwise wrap around.
std::uint16_t catalogueWord(CatalogueBytes bytes, std::size_t offset) {
    if (offset >= bytes.size() || bytes.size() - offset < 2) return 0;
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void putCatalogueWord(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) {
    if (offset >= bytes.size() || bytes.size() - offset < 2) return;
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// A slot out of range, or one the block is too short to hold, gives a default entry rather than a
// partly filled one.
IndexEntry decodeIndexEntry(CatalogueBytes block, int slot) {
    IndexEntry entry;
    if (slot < 0 || slot >= kIndexEntriesPerBlock) return entry;
    std::size_t at = static_cast<std::size_t>(slot) * kIndexEntrySize;
    if (block.size() < at + kIndexEntrySize) return entry;
    entry.firstBlock = catalogueWord(block, at + kEntryFirstBlockOffset);
    entry.lineCount = block[at + kEntryLineCountOffset];
    entry.top = block[at + kEntryTopOffset];
    entry.bottom = block[at + kEntryBottomOffset];
    entry.left = block[at + kEntryLeftOffset];
    entry.right = block[at + kEntryRightOffset];
    entry.style = block[at + kEntryStyleOffset];
    return entry;
}

// Checks the whole slot before writing, so a block is either given the full entry or left
// untouched.
void encodeIndexEntry(std::span<std::uint8_t> block, int slot, const IndexEntry& entry) {
    if (slot < 0 || slot >= kIndexEntriesPerBlock) return;
    std::size_t at = static_cast<std::size_t>(slot) * kIndexEntrySize;
    if (block.size() < at + kIndexEntrySize) return;
    putCatalogueWord(block, at + kEntryFirstBlockOffset, entry.firstBlock);
    block[at + kEntryLineCountOffset] = entry.lineCount;
    block[at + kEntryTopOffset] = entry.top;
    block[at + kEntryBottomOffset] = entry.bottom;
    block[at + kEntryLeftOffset] = entry.left;
    block[at + kEntryRightOffset] = entry.right;
    block[at + kEntryStyleOffset] = entry.style;
}

// Returns false once the text has ended, whether by its end record or by a bad byte; only the end
// record sets complete_. Lines finished before a bad byte are kept.
bool TextStreamDecoder::feed(CatalogueBytes bytes) {
    for (std::uint8_t byte : bytes) {
        switch (state_) {
            case State::kKind:
                if (byte == kEndRecord) {
                    complete_ = true;
                    state_ = State::kEnded;
                } else if (byte == kLineRecord || byte == kLastLineRecord ||
                           byte == kOnlyLineRecord) {
                    kind_ = byte;
                    state_ = State::kLength;
                } else {
                    state_ = State::kEnded;  // not a record: the text ends before it
                }
                break;
            case State::kLength:
                if (byte > kMaxLineLength) {
                    state_ = State::kEnded;
                    break;
                }
                remaining_ = byte;
                text_.clear();
                state_ = State::kText;
                // An empty line has no text byte to finish it, so it ends here; otherwise the next
                // kind byte would be taken as its text.
                if (remaining_ == 0) endLine();
                break;
            case State::kText:
                text_ += static_cast<char>(byte);
                if (--remaining_ == 0) endLine();
                break;
            case State::kEnded:
                return false;
        }
        if (state_ == State::kEnded) return false;
    }
    return state_ != State::kEnded;
}

// An ordinary line is marked first or middle by whether any line came before it; the other two
// line kinds both get the last mark.
void TextStreamDecoder::endLine() {
    char mark = kLastLineMark;
    if (kind_ == kLineRecord) mark = lines_.empty() ? kFirstLineMark : kMiddleLineMark;
    lines_.push_back({std::move(text_), mark});
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    text_.clear();
    state_ = State::kKind;
}

std::vector<TextLine> decodeTextStream(CatalogueBytes stream) {
    TextStreamDecoder decoder;
    // The result is ignored because a damaged text still yields its completed lines.
    decoder.feed(stream);
    return decoder.takeLines();
}

std::string titleOf(std::string_view headerLine) {
    // Also keeps substr from throwing on a start past the end; a title shorter than kTitleLength
    // is simply cut at the line's end.
    if (headerLine.size() <= kTitleStart) return {};
    return std::string(headerLine.substr(kTitleStart, kTitleLength));
}

}  // namespace tui
