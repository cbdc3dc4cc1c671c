// Integers and texts in the fixed binary fields of the suite's files. Every field is read and
// written byte by byte, little-endian. Offsets outside the buffer read as 0 and write nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace store {

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

std::uint16_t readUnsigned16(ConstBytes buffer, std::size_t offset);

// The suite's stored form of a signed word: low byte = v rem 256 and high byte = v quot 256
// with truncating division, each as a two's-complement byte. −300 is D4 FF, not D4 FE.
void writeSigned16(Bytes buffer, std::size_t offset, int value);

// The reading of that form. Values −255 to −1 have a high byte of 0 and read back as 256 + v.
int readSigned16(ConstBytes buffer, std::size_t offset);

// Volumes: three bytes, lowest first; values above 16777215 lose their high part.
std::uint32_t readUnsigned24(ConstBytes buffer, std::size_t offset);
void writeUnsigned24(Bytes buffer, std::size_t offset, std::uint32_t value);

// A text field of `width` bytes: the text, then NULs; a text of exactly `width` bytes has no
// terminator, and a longer one is cut.
void putTextField(Bytes buffer, std::size_t offset, std::string_view text, std::size_t width);

// At most `width` bytes, ending early at a NUL.
std::string getTextField(ConstBytes buffer, std::size_t offset, std::size_t width);

}  // namespace store
