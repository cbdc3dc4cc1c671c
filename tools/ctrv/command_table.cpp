/*
 * Maps command words to the functions that run them, and prints the general help. One constant
 * table serves both: the dispatcher searches it by name and the help walks it in order, so a new
 * row is at once runnable and listed. Control enters through runCtrv, which shows the help, hands
 * over to the launcher, or strips the command word and passes the remaining arguments and both
 * streams to the row's function, whose return value becomes the exit status.
 */
#include "tools/ctrv/command_table.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "tools/ctrv/chart/chart_command.h"
#include "tools/ctrv/commands/suite_commands.h"
#include "tools/ctrv/launcher/launcher.h"
#include "tools/ctrv/scan/scan_command.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/values/values_command.h"

namespace ctrv {

namespace {

// In the order a new user meets them.
constexpr std::array<Command, 14> kCommands{{
    {"demo", "make a suite directory with six sample securities (init plus data)", runDemo},
    {"init", "make an empty suite directory: system parameters, catalogues, list", runInit},
    {"add", "add a security to the list, with an empty price file", runAdd},
    {"import", "read daily prices from a CSV file into a security's price file", runImport},
    {"export", "write a security's daily prices as CSV on standard output", runExport},
    {"list", "the securities of the list with their dates and days of data", runList},
    {"remove", "take a security out of the list (and, if asked, its price file)", runRemove},
    {"refresh", "bring the price files' last dates up to their latest data", runRefresh},
    {"holidays", "write a year's exchange holidays into the holiday table", runHolidays},
    {"check", "check the list and the price files; say what to mend (only reads)", runCheck},
    {"values", "the chart's numbers of one security, a row per visible day", runValues},
    {"chart", "the chart screen of one security as a PNG file or a terminal picture", runChart},
    {"scan", "every security's expert rating on one day, a row per security", runScan},
    {"date", "the day number of a date, as datamod and plotmod take it", runDate},
}};

void printCommands(std::ostream& out) {
    out << "Usage: ctrv [--console=terminal|window|headless]\n"
           "           the launcher menu, run in a suite directory (see below)\n"
           "       ctrv COMMAND [ARGUMENTS]\n"
           "           one of the commands below; ctrv COMMAND --help explains it\n"
           "\n"
           "Commands:\n";
    for (const Command& c : kCommands) {
        std::string name(c.name);
        // Pads the name to a column of ten, so "demo" gets six spaces. A name longer than ten
        // characters would be cut here.
        name.resize(10, ' ');
        out << "  " << name << c.summary << '\n';
    }
    out << "\n"
           "To start: ctrv demo demo && cd demo && ctrv\n"
           "  (or ctrv init mysuite, cd mysuite, then ctrv add or ctrv import, and ctrv)\n"
           "A suite directory holds SYSPARMS.IDX and the message catalogues; the commands work\n"
           "on the suite of the current directory. Dates are typed YYYY-MM-DD, MM/DD/YYYY or\n"
           "MM/DD/YY.\n"
           "\n"
        << kLauncherHelp;
}

}  // namespace

// The span points at a constant with static lifetime, so a caller may keep it.
std::span<const Command> commands() {
    return kCommands;
}

int runCtrv(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    // The command is the first argument that is no option; options may stand before it.
    const auto named = std::find_if(arguments.begin(), arguments.end(), [](const std::string& a) {
        // A lone dash or an empty word counts as a command, and so does a word with a single dash;
        // two dashes make an option.
        return a.size() < 2 || a.compare(0, 2, "--") != 0;
    });
    if (named == arguments.end()) {
        // Reached only without a command word; with one, --help stays among the arguments for that
        // command to answer.
        if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
            printCommands(out);
            return 0;
        }
        return runLauncher(arguments, out, err);  // without a command ctrv is the launcher
    }
    const std::string_view name = *named;
    if (name == "help") {
        printCommands(out);
        return 0;
    }
    // Drops the command word and keeps the order of the others: --skip-bad import ABC a.csv
    // becomes --skip-bad ABC a.csv. An option typed before the command must therefore be a single
    // word, since a separate value would be found first and taken for the command.
    Arguments rest(arguments.begin(), named);
    rest.insert(rest.end(), named + 1, arguments.end());
    for (const Command& c : kCommands) {
        if (name == c.name) return c.run(rest, out, err);
    }
    err << "ctrv: unknown command " << escaped(name) << "; see ctrv --help\n";
    return 2;
}

}  // namespace ctrv
