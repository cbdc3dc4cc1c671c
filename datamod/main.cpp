// DATAMOD: the price data maintenance program, started by the suite's launcher.
#include <iostream>

#include "datamod/dispatch.h"
#include "platform/options.h"

namespace {

// The fixed 2 in the usage line must agree with kMaintenanceMode, and the listed numbers with
// kOperations. Day numbers count from 0, so 1 is 01/01/80.
constexpr const char* kUsage =
    "Usage: datamod S <last market date> 2 <operation> [options]\n"
    "The price data maintenance program of the suite; the launcher (ctrv) starts it.\n"
    "  <last market date>  the latest market date, as a day number (0 = 12/31/79)\n"
    "  <operation>         1 daily price entry, 2 stock split, 3 data file reduction,\n"
    "                      4 ticker symbol change, 6 security status change\n";

}  // namespace

int main(int argc, char** argv) {
    platform::CommandLine line = platform::parseCommandLine(argc, argv);
    // Tested before the help option, so a faulty line gives the error and exit code 2 even when
    // help is asked for too.
    if (!line.error.empty()) {
        std::cerr << "datamod: " << line.error << '\n';
        return 2;
    }
    if (line.options.help) {
        std::cout << kUsage << platform::kOptionsHelp;
        return 0;
    }
    return datamod::runDatamod(line, std::cout);
}
