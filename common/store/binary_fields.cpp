/*
 * Converts numbers and texts to and from fixed byte fields. Each access checks its range before
 * touching the buffer; only getTextField shortens a field that overruns the end instead of
 * refusing it.
 */
#include "common/store/binary_fields.h"

namespace store {
namespace {

// Subtracting after the first test avoids the wrap that offset + width could suffer: size 10,
// offset 9, width 2 gives 2 <= 1, so false.
bool fits(std::size_t size, std::size_t offset, std::size_t width) {
    return offset <= size && width <= size - offset;
}

}  // namespace

std::uint16_t readUnsigned16(ConstBytes buffer, std::size_t offset) {
    if (!fits(buffer.size(), offset, 2)) return 0;
    return static_cast<std::uint16_t>(buffer[offset] | (buffer[offset + 1] << 8));
}

void writeSigned16(Bytes buffer, std::size_t offset, int value) {
    if (!fits(buffer.size(), offset, 2)) return;
    // For −300 the remainder is −44, stored as D4, and the quotient is −1, stored as FF.
    int low = value % 256;  // truncating: negative for negative values
    int high = value / 256;
    buffer[offset] = static_cast<std::uint8_t>(low & 0xFF);
    buffer[offset + 1] = static_cast<std::uint8_t>(high & 0xFF);
}

int readSigned16(ConstBytes buffer, std::size_t offset) {
    if (!fits(buffer.size(), offset, 2)) return 0;
    int low = buffer[offset];
    int high = buffer[offset + 1];
    if (high <= 0x7F) return high * 256 + low;
    // D4 FF gives −(1 × 256 + 44) = −300. The last % 256 matters for a low byte of 0: 00 FF is
    // −256, and would read as −512 without it.
    return -((256 - high) * 256 + (256 - low) % 256);
}

std::uint32_t readUnsigned24(ConstBytes buffer, std::size_t offset) {
    if (!fits(buffer.size(), offset, 3)) return 0;
    return static_cast<std::uint32_t>(buffer[offset]) |
           static_cast<std::uint32_t>(buffer[offset + 1]) << 8 |
           static_cast<std::uint32_t>(buffer[offset + 2]) << 16;
}

void writeUnsigned24(Bytes buffer, std::size_t offset, std::uint32_t value) {
    if (!fits(buffer.size(), offset, 3)) return;
    buffer[offset] = static_cast<std::uint8_t>(value % 256);
    buffer[offset + 1] = static_cast<std::uint8_t>((value % 65536) / 256);
    buffer[offset + 2] = static_cast<std::uint8_t>((value / 65536) & 0xFF);
}

void putTextField(Bytes buffer, std::size_t offset, std::string_view text, std::size_t width) {
    if (!fits(buffer.size(), offset, width)) return;
    for (std::size_t i = 0; i < width; ++i)
        buffer[offset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
}

std::string getTextField(ConstBytes buffer, std::size_t offset, std::size_t width) {
    std::string out;
    if (offset >= buffer.size()) return out;
    // Offset 8 in a 10-byte buffer leaves 2 bytes of a wider field; the test above keeps this
    // subtraction from wrapping.
    if (width > buffer.size() - offset) width = buffer.size() - offset;
    for (std::size_t i = 0; i < width && buffer[offset + i] != 0; ++i)
        out += static_cast<char>(buffer[offset + i]);
    return out;
}

}  // namespace store
