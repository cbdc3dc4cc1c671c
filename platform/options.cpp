/*
 * Splits a command line into platform options and the launcher's arguments in one pass.
 * parseCommandLine hands each argument longer than "--" that starts with it to applyOption, which
 * writes into the Options of the result, and keeps the others in order. When an option is
 * repeated, the later valid value replaces the earlier one.
 */
#include "platform/options.h"

#include <string_view>

namespace platform {

const char* const kOptionsHelp =
    "Console options (they may stand anywhere):\n"
    "  --console=terminal   draw in this terminal\n"
    "  --console=window     draw in a window of its own\n"
    "  --console=headless   no screen: keys from --keys=FILE, snapshots to --snap=PREFIX\n"
    "  --keys=FILE          the key script for the headless console\n"
    "  --snap=PREFIX        where the headless console writes its snapshots\n"
    "  --graphics=auto|sixel|kitty|none\n"
    "                       how a terminal shows the chart: as the terminal answers, as\n"
    "                       sixel or kitty pictures whatever it answers, or not at all\n"
    "  --help               this text\n";

namespace {

struct GraphicsName {
    std::string_view name;
    GraphicsKind kind;
};

// clang-format off
constexpr GraphicsName kGraphicsNames[] = {
    {"auto",  GraphicsKind::kAuto},
    {"sixel", GraphicsKind::kSixel},
    {"kitty", GraphicsKind::kKitty},
    {"none",  GraphicsKind::kNone},
};
// clang-format on

bool applyGraphics(std::string_view arg, std::string_view value, Options& options) {
    // A value outside the table leaves both graphics fields as they were, and the false returned
    // here makes parseCommandLine report the argument.
    for (const GraphicsName& g : kGraphicsNames) {
        if (g.name != value) continue;
        options.graphics = g.kind;
        options.graphicsOption = arg;
        return true;
    }
    return false;
}

// Applies one "--name[=value]" option; false when it is not one of ours.
bool applyOption(std::string_view arg, Options& options) {
    size_t eq = arg.find('=');
    // Without "=", eq is npos and substr returns the whole argument. The split is at the first
    // "=", so "--keys=a=b" gives the value "a=b".
    std::string_view name = arg.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view() : arg.substr(eq + 1);
    // Tells "--snap=", which sets an empty prefix, from a bare "--snap", which is refused; value
    // is empty for both.
    bool hasValue = eq != std::string_view::npos;
    if (name == "--help" && !hasValue) {
        options.help = true;
    } else if (name == "--console" && value == "terminal") {
        options.console = ConsoleKind::kTerminal;
    } else if (name == "--console" && value == "window") {
        options.console = ConsoleKind::kWindow;
    } else if (name == "--console" && value == "headless") {
        options.console = ConsoleKind::kHeadless;
    } else if (name == "--keys" && !value.empty()) {
        options.keysFile = value;
    } else if (name == "--snap" && hasValue) {
        options.snapPrefix = value;
    } else if (name == "--graphics") {
        return applyGraphics(arg, value, options);
    } else {
        return false;
    }
    return true;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        // A string_view must not be built from a null pointer, so a null entry becomes an empty
        // argument.
        std::string_view arg = argv[i] == nullptr ? std::string_view() : argv[i];
        if (arg.size() > 2 && arg.substr(0, 2) == "--") {
            // applyOption stands first so that options after a bad one still take effect:
            // "--colour --help" sets both error and help. The first error is the one kept.
            if (!applyOption(arg, line.options) && line.error.empty())
                line.error = "unknown option " + std::string(arg) + "; see --help";
        } else {
            line.arguments.emplace_back(arg);
        }
    }
    return line;
}

}  // namespace platform
