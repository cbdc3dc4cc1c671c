// A ticker typed on a command line or read from a file, held to the rules of the ticker field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ctrv {

// The characters the ticker field holds (its size 9 less the terminator).
constexpr std::size_t kMaxTickerLength = 8;

// The ticker as the ticker field would hold it after typing `text` (letters uppercased), or
// nothing when the field would refuse a character of it or when it is empty or too long:
// letters and digits, one "-" not at the start, and after the "-" a single letter or digit.
std::optional<std::string> normalisedTicker(std::string_view text);

// The error line for a ticker that normalisedTicker refuses.
std::string tickerRefusal(std::string_view text);

// Empty when `name` can stand as a security name (1 to 35 printable ASCII characters), else
// the complaint.
std::string nameRefusal(std::string_view name);

}  // namespace ctrv
