// The commands of ctrv: `ctrv COMMAND ARGUMENTS…`, one table row per command.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace ctrv {

using Arguments = std::vector<std::string>;

struct Command {
    const char* name;
    const char* summary;  // one line for the command list
    int (*run)(const Arguments& arguments, std::ostream& out, std::ostream& err);
};

std::span<const Command> commands();

// Runs the command named by the first argument: its exit status, 2 for a bad command line.
int runCtrv(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace ctrv
