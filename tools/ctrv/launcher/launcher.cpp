#include "tools/ctrv/launcher/launcher.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <ostream>

#include "common/tui/keyboard.h"
#include "platform/options.h"
#include "tools/ctrv/launcher/child_process.h"
#include "tools/ctrv/launcher/launcher_menu.h"
#include "tools/ctrv/launcher/scan_screen.h"
#include "tools/ctrv/scan/scan_pool.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/price_history.h"
#include "tools/ctrv/suite/suite_files.h"
#include "tools/ctrv/tool_context.h"

namespace ctrv {

const char* const kLauncherHelp =
    "The launcher menu (ctrv without a command, in a suite directory) starts the maintenance\n"
    "operations (daily price entry, stock split, data file reduction, ticker symbol change,\n"
    "security status change) and the chart, one at a time, and comes back when they end.\n"
    "  1 to 7, or Up/Down and Enter   start an entry\n"
    "  7   Scan: every active security rated on the market date, in a list sorted by any\n"
    "      column; Enter there opens the security's chart (F1 there tells its keys)\n"
    "  D   change the market date, the latest day the programs work with (by default the\n"
    "      last trading day on or before today)\n"
    "  A   the chart's adapter type: 1 Hercules, 2 CGA, 3 EGA, 4 CGA (mode 6), 5 VGA\n"
    "  C   the chart's colour display flag (1 colour, 0 monochrome)\n"
    "  Esc leave\n"
    "After a daily price entry it brings the price files' last dates up to date (as ctrv\n"
    "refresh does), so that the chart, the split and the reduction see the days typed.\n"
    "Its --console option is passed on to the programs, which it takes from its own folder,\n"
    "and its --graphics option (auto, sixel, kitty or none: how a terminal shows the chart)\n"
    "to the chart.\n";

namespace {

// The launcher's state for one run.
struct LauncherState {
    platform::Options options;
    platform::Console console;
    MenuState menu;
    std::string dataDirectory;
    store::SystemParameters parameters;
    store::MarketDate today = 0;
};

// The latest day the programs may have been given: days after it cannot hold prices yet.
store::MarketDate lastMarketDate(const LauncherState& state) {
    return std::max(state.today, state.menu.settings.marketDate);
}

bool keepsConsole(const platform::Options& options) {
    // A scripted console goes on through the child's run: its keys and snapshots are one story.
    return options.console == platform::ConsoleKind::kHeadless || !options.keysFile.empty();
}

std::string consoleOption(platform::ConsoleKind kind) {
    switch (kind) {
        case platform::ConsoleKind::kTerminal:
            return "--console=terminal";
        case platform::ConsoleKind::kWindow:
            return "--console=window";
        case platform::ConsoleKind::kHeadless:
            return "--console=headless";
        case platform::ConsoleKind::kDefault:
            break;
    }
    return "";
}

// plotmod's status when it finds no display to draw on.
constexpr int kChartHasNoDisplay = 1;
constexpr int kChartOperation = 0;

std::string endingNotice(const std::string& program, int status) {
    if (status == kChildNotStarted) return program + " could not be started.";
    if (status > 128)
        return program + " was stopped by signal " + std::to_string(status - 128) + ".";
    if (status != 0) return program + " ended with status " + std::to_string(status) + ".";
    return "";
}

// Runs a program of the entry with `argv`: the screen is given back to the terminal for the
// child's run and taken again afterwards. What to say of how it ended, or "".
std::string runProgram(LauncherState& state, const MenuEntry& entry,
                       const std::vector<std::string>& argv) {
    if (access(argv[0].c_str(), X_OK) != 0) {
        tui::beep(state.console);
        return std::string(entry.program) + " is not in " +
               state.menu.settings.programDir.string() + ".";
    }
    // A reduction copies each file only up to its header's last date: days typed in a run
    // whose refresh never came (the launcher stopped before it) must count before it starts.
    if (entry.program == std::string_view("datamod") && entry.operation == kFileReduction)
        refreshAllLastDates(state.dataDirectory, lastMarketDate(state));
    const bool keep = keepsConsole(state.options);
    if (!keep) state.console.backend->finish(state.console.video);
    const int status = runChild(argv);
    if (!keep) {
        state.console.backend.reset();  // the old terminal is let go before the new one starts
        state.console = platform::openConsole(state.options, platform::ConsoleKind::kTerminal);
    }
    if (entry.operation == kDailyPriceEntry && status != kChildNotStarted)
        refreshAllLastDates(state.dataDirectory, lastMarketDate(state));
    // The chart says why on the terminal it was given, which the menu covers again at once.
    if (entry.operation == kChartOperation && status == kChartHasNoDisplay)
        return "The chart needs a graphical display or a terminal that shows pictures.";
    return endingNotice(std::string(entry.program), status);
}

// The scan of every security on the market date, whose rows open their charts.
void showScan(LauncherState& state) {
    ScanScreen scan{state.console, state.parameters, state.menu.settings.marketDate,
                    [&state](std::string_view ticker) {
                        return runProgram(state, kMenuEntries[kChartEntry],
                                          chartArguments(state.menu.settings, ticker));
                    },
                    scanThreads()};
    runScanScreen(scan);
    state.menu.notice.clear();
}

// Starts the selected entry.
void startEntry(LauncherState& state) {
    const MenuEntry& entry = kMenuEntries[static_cast<std::size_t>(state.menu.selected)];
    if (entry.operation == kScanScreen) {
        showScan(state);
        return;
    }
    state.menu.notice = runProgram(state, entry, childArguments(entry, state.menu.settings));
}

}  // namespace

int runLauncher(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    constexpr std::array<OptionRule, 4> kConsoleOptions{{
        {"console", true},
        {"keys", true},
        {"snap", true},
        {"graphics", true},
    }};
    const ToolArguments parsed = parseToolArguments(arguments, kConsoleOptions, 0, 0);
    std::vector<std::string> platformArguments{"ctrv"};
    for (const OptionRule& o : kConsoleOptions)
        if (auto v = parsed.value(o.name))
            platformArguments.push_back("--" + std::string(o.name) + "=" + *v);
    std::vector<const char*> argv;
    for (const std::string& a : platformArguments)
        argv.push_back(a.c_str());
    const platform::CommandLine line =
        platform::parseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!parsed.error.empty() || !line.error.empty()) {
        err << "ctrv: " << escaped(parsed.error.empty() ? line.error : parsed.error)
            << "; see ctrv --help\n";
        return 2;
    }
    if (parsed.help) {
        out << kLauncherHelp;
        return 0;
    }
    const std::optional<ToolContext> context = commandContext("", parsed, err);
    if (!context) return 2;
    const std::optional<store::SystemParameters> suite = loadSuite("", err);
    if (!suite) return 1;

    LauncherState state;
    state.options = line.options;
    state.dataDirectory = suite->dataDirectory;
    state.parameters = *suite;
    state.today = context->today;
    state.menu.colours = suite->colours;
    state.menu.calendar = toolCalendar(suite->holidayTable, context->today);
    state.menu.settings.programDir = context->programDir;
    state.menu.settings.marketDate = tradingDayOnOrBefore(state.menu.calendar, context->today);
    state.menu.settings.consoleOption = consoleOption(line.options.console);
    state.menu.settings.graphicsOption = line.options.graphicsOption;
    state.console = platform::openConsole(state.options, platform::ConsoleKind::kTerminal);
    for (;;) {
        drawMenu(state.console, state.menu);
        int code = 0;
        const int extended = tui::readKey(state.console, code);
        const MenuAction action = handleMenuKey(state.console, state.menu, extended, code);
        if (action == MenuAction::kLeave) break;
        if (action == MenuAction::kStart) startEntry(state);
    }
    state.console.backend->finish(state.console.video);
    return 0;
}

}  // namespace ctrv
