// The platform options every program of the suite accepts. They begin with "--", may stand
// anywhere on the command line and are taken out before the launcher's arguments are read.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class ConsoleKind { kDefault, kTerminal, kWindow, kHeadless };

// How a terminal shows the graphics screen: as the terminal answers (auto), in one protocol
// whatever it answers, or not at all.
enum class GraphicsKind { kAuto, kSixel, kKitty, kNone };

struct Options {
    ConsoleKind console = ConsoleKind::kDefault;
    std::string keysFile;    // --keys=FILE: the key script of the headless console
    std::string snapPrefix;  // --snap=PREFIX: where the headless console writes snapshots
    GraphicsKind graphics = GraphicsKind::kAuto;  // --graphics=auto|sixel|kitty|none
    std::string graphicsOption;                   // "--graphics=..." as given, or empty
    bool help = false;                            // --help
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
