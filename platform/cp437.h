// The PC character set (code page 437) and Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Unicode character a code page 437 byte shows as (0 shows as a blank).
char32_t cp437ToUnicode(std::uint8_t c);

// The code page 437 byte of a Unicode character, when it has one.
std::optional<std::uint8_t> unicodeToCp437(char32_t u);

// UTF-8 of the bytes, each taken as code page 437.
std::string cp437ToUtf8(std::string_view bytes);

// Appends the UTF-8 form of one character.
void appendUtf8(std::string& out, char32_t u);

// Decodes one UTF-8 character at `pos` (advancing it); an invalid byte reads as U+FFFD.
char32_t nextUtf8(std::string_view text, std::size_t& pos);

}  // namespace platform
