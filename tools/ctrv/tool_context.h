// Where the tools find what the build installed, and which day it is: taken from the hidden
// options when given, else from the location of the running program and from the clock.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "common/store/market_date.h"
#include "tools/ctrv/tool_arguments.h"

namespace ctrv {

struct ToolContext {
    std::filesystem::path shareDir;    // the compiled catalogues: <program dir>/../share
    std::filesystem::path programDir;  // datamod and plotmod: the folder of this program
    store::MarketDate today = 0;
};

// The context, or nothing and the reason in `error` (a --today that is no date).
std::optional<ToolContext> makeToolContext(const ToolArguments& arguments, std::string& error);

// The same for a command: nothing, and "ctrv COMMAND: " with the reason on `err`.
std::optional<ToolContext> commandContext(std::string_view command, const ToolArguments& arguments,
                                          std::ostream& err);

// The folder of the running program.
std::filesystem::path programFolder();

}  // namespace ctrv
