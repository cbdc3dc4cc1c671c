// The help pager on its own, for the screen scenarios: a screen to cover, then one message of
// a catalogue in its window, optionally after the holiday reminder, as the programs show them.
#include <cstdlib>
#include <iostream>
#include <string>

#include "common/store/module_start.h"
#include "common/tui/messages/help_pager.h"
#include "common/tui/tui.h"
#include "platform/options.h"

namespace {

constexpr const char* kUsage =
    "Usage: helpshow CATALOGUE NUMBER [reminder] [options]\n"
    "Draws a screen, waits for a key, then shows message NUMBER of CATALOGUE with the help\n"
    "pager; with \"reminder\" the holiday reminder comes first.\n";

// Something for the help window to cover, so that its restoring shows.
void drawScreen(platform::Console& console, const store::ScreenColours& c) {
    tui::clearScreen(console, c.screenFg, c.screenBg);
    tui::drawFrame(console, 1, 13, 5, 75, 3, c.frameFg, c.frameBg, c.titleFg, " Help Pager ");
    for (int row = 3; row <= 11; row += 2)
        tui::putTextAt(console, row, 10, c.screenFg, c.screenBg,
                       "A line of the screen under the help window, row " + std::to_string(row));
    tui::putTextAt(console, 24, 0, c.editFg, c.editBg, "Press any key to show the help.");
}

}  // namespace

int main(int argc, char** argv) {
    platform::CommandLine line = platform::parseCommandLine(argc, argv);
    if (!line.error.empty()) {
        std::cerr << "helpshow: " << line.error << "\n";
        return 2;
    }
    if (line.options.help || line.arguments.size() < 2) {
        std::cout << kUsage << platform::kOptionsHelp;
        return line.options.help ? 0 : 2;
    }
    platform::Console console =
        platform::openConsole(line.options, platform::ConsoleKind::kTerminal);
    store::StoreState state;
    state.parameters.colours = store::defaultScreenColours();
    state.catalogueName = line.arguments[0];
    tui::MessageCatalogue catalogue;
    int number = std::atoi(line.arguments[1].c_str());

    if (line.arguments.size() > 2 && line.arguments[2] == "reminder")
        tui::showHolidayReminder(console, state, catalogue);
    else
        tui::helpControl(console, state, catalogue, 0);
    drawScreen(console, state.parameters.colours);
    int code = 0;
    tui::readKey(console, code);
    tui::helpControl(console, state, catalogue, number);
    tui::helpControl(console, state, catalogue, -1);
    console.backend->finish(console.video);
    return 0;
}
