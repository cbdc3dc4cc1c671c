#include "tools/ctrv/command_table.h"

#include <array>
#include <ostream>
#include <string_view>

#include "tools/ctrv/values_command.h"

namespace ctrv {

namespace {

constexpr std::array<Command, 1> kCommands{{
    {"values", "the chart's numbers of one security, a row per visible day", runValues},
}};

void printCommands(std::ostream& out) {
    out << "Usage: ctrv COMMAND [ARGUMENTS]   (ctrv COMMAND --help for one command)\n"
           "Commands:\n";
    for (const Command& c : kCommands)
        out << "  " << c.name << "  " << c.summary << '\n';
}

}  // namespace

std::span<const Command> commands() {
    return kCommands;
}

int runCtrv(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.empty()) {
        printCommands(err);
        return 2;
    }
    const std::string_view name = arguments.front();
    if (name == "--help" || name == "help") {
        printCommands(out);
        return 0;
    }
    for (const Command& c : kCommands) {
        if (name == c.name)
            return c.run(Arguments(arguments.begin() + 1, arguments.end()), out, err);
    }
    err << "ctrv: unknown command " << name << "; see ctrv --help\n";
    return 2;
}

}  // namespace ctrv
