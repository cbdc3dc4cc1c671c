// PLOTMOD: the chart program, started by the suite's launcher.
#include <iostream>
#include <memory>

#include "common/store/module_start.h"
#include "common/tui/messages/help_pager.h"
#include "graphics/graphics.h"
#include "platform/console.h"
#include "platform/options.h"
#include "plotmod/chart/chart_loop.h"
#include "plotmod/screen/chart_screen.h"
#include "plotmod/session/chart_state.h"

namespace {

constexpr const char* kUsage =
    "Usage: plotmod S <last market date> 0 0 <text mode> <adapter> <colour> [<ticker>]\n"
    "               [options]\n"
    "The chart program of the suite; the launcher (ctrv) starts it.\n"
    "  <last market date>  the day the chart ends on, as a day number (0 = 12/31/79)\n"
    "  <text mode>         the text video mode to restore at the end\n"
    "  <adapter>           the graphics adapter type: 1 Hercules, 2 CGA, 3 EGA, 4 CGA, 5 VGA\n"
    "  <colour>            1 for a colour display\n"
    "  <ticker>            the security to chart at once, without the ticker prompt; leaving\n"
    "                      its chart ends the program (the launcher's scan passes it)\n";

// An adapter type the mode table does not know would leave the chart without a screen to draw
// on: the program says so and ends instead.
constexpr const char* kUnknownAdapter =
    "plotmod: the adapter type (argument 6) must be 1 Hercules, 2 CGA, 3 EGA, 4 CGA or 5 VGA;\n"
    "choose the display adapter in the launcher (ctrv), which passes it to the chart.\n";

}  // namespace

int main(int argc, char** argv) {
    platform::CommandLine line = platform::parseCommandLine(argc, argv);
    if (!line.error.empty()) {
        std::cerr << "plotmod: " << line.error << '\n';
        return 2;
    }
    if (line.options.help) {
        std::cout << kUsage << platform::kOptionsHelp;
        return 0;
    }
    store::StoreState store;
    if (!store::startModule(line.arguments, "PLOTMOD.MSG", store, std::cout)) return 0;
    // The window and its series are large: they live on the heap for the whole run.
    auto chart = std::make_unique<plotmod::ChartState>();
    plotmod::takeLauncherArguments(store.arguments, *chart);
    if (!plotmod::isChartAdapter(chart->adapterType)) {
        std::cout << kUnknownAdapter;
        return 0;
    }

    platform::Console console;
    if (!gfx::openGraphicsConsole(line.options, console)) return 1;
    tui::MessageCatalogue catalogue;
    // The reminder is a text screen: it comes before the graphics mode is set.
    if (store::holidayReminderDue(store)) tui::showHolidayReminder(console, store, catalogue);

    gfx::GraphicsState graphics;
    plotmod::ChartScreen screen{console, graphics};
    plotmod::ChartSession session{screen, store, catalogue, *chart};
    plotmod::runChartLoop(session, plotmod::launcherTicker(store.arguments));

    tui::helpControl(console, store, catalogue, -1);
    console.backend->finish(console.video);
    return 0;
}
