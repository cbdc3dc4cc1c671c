// The platform options every program of the suite accepts. They begin with "--", may stand
// anywhere on the command line and are taken out before the launcher's arguments are read.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class ConsoleKind { kDefault, kTerminal, kWindow, kHeadless };

struct Options {
    ConsoleKind console = ConsoleKind::kDefault;
    std::string keysFile;    // --keys=FILE: the key script of the headless console
    std::string snapPrefix;  // --snap=PREFIX: where the headless console writes snapshots
    bool help = false;       // --help
};

struct CommandLine {
    Options options;
    std::vector<std::string> arguments;  // the launcher's arguments 1, 2, … in order
    std::string error;                   // set when an option is not understood
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// The lines `--help` prints about the options above.
extern const char* const kOptionsHelp;

}  // namespace platform
