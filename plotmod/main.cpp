// PLOTMOD: the chart program, started by the suite's launcher.
#include <iostream>

#include "common/store/module_start.h"
#include "platform/options.h"

namespace {

constexpr const char* kUsage =
    "Usage: plotmod S <last market date> 0 0 <text mode> <adapter> <colour> [options]\n"
    "The chart program of the suite; the launcher (ctrv) starts it.\n"
    "  <last market date>  the day the chart ends on, as a day number (0 = 12/31/79)\n"
    "  <text mode>         the text video mode to restore at the end\n"
    "  <adapter>           the graphics adapter type\n"
    "  <colour>            1 for a colour display\n";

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
    return 0;
}
