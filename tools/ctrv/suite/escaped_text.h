// Text from outside the program as ctrv prints it: names, tickers and CSV fields read from
// files or typed on a command line reach the terminal with their control characters shown,
// never as control sequences.
#pragma once

#include <string>
#include <string_view>

namespace ctrv {

// `text` with each control character in caret notation: ESC as ^[, a tab as ^I, NUL as ^@,
// DEL as ^?. Every other byte stays as it is.
std::string escaped(std::string_view text);

}  // namespace ctrv
