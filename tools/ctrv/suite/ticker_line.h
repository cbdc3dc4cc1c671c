// What is left of the command line of a command on one security once its own options are
// taken: the suite's console options (taken and ignored, as the command has no screen),
// --help, and the one ticker.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ctrv {

struct TickerLine {
    std::string ticker;  // empty with --help
    bool help = false;
    std::string error;  // an option not understood, or not one ticker
};

// `rest` holds the words left, in order; `command` names the command in the complaint.
TickerLine readTickerLine(std::string_view command, const std::vector<std::string>& rest);

}  // namespace ctrv
