// The command lines of the ctrv commands: positional arguments and "--name VALUE",
// "--name=VALUE" or "--name" options anywhere, "--" ending the options. Every command also
// takes the suite's hidden options for tests and scripts: --share=DIR (where the compiled
// catalogues are), --programs=DIR (where datamod and plotmod are) and --today=DATE.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/ctrv/command_table.h"

namespace ctrv {

struct OptionRule {
    std::string_view name;  // without the leading "--"
    bool takesValue = false;
};

struct ToolArguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> options;  // name → value ("" for a flag)
    bool help = false;
    std::string error;  // set when the line cannot be taken

    bool has(std::string_view name) const { return options.find(name) != options.end(); }
    std::optional<std::string> value(std::string_view name) const;
};

ToolArguments parseToolArguments(const Arguments& arguments, std::span<const OptionRule> options);

// As above, and an error unless the positional count lies within min..max.
ToolArguments parseToolArguments(const Arguments& arguments, std::span<const OptionRule> options,
                                 std::size_t minPositional, std::size_t maxPositional);

}  // namespace ctrv
