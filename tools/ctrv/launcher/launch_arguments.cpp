/*
 * Builds the positional argument vectors for the menu's programs, with the options last. The chart
 * with a ticker reuses the general vector and inserts into it, so the order set in childArguments
 * fixes the insertion index.
 */
#include "tools/ctrv/launcher/launch_arguments.h"

namespace ctrv {

std::vector<std::string> childArguments(const MenuEntry& entry, const LaunchSettings& settings) {
    std::vector<std::string> argv{(settings.programDir / entry.program).string(), "S",
                                  std::to_string(settings.marketDate)};
    if (entry.operation != 0) {
        argv.insert(argv.end(), {"2", std::to_string(entry.operation)});
    } else {
        argv.insert(argv.end(),
                    {"0", "0", std::to_string(kTextMode), std::to_string(settings.adapterType),
                     std::to_string(settings.colourFlag)});
    }
    if (!settings.consoleOption.empty()) argv.push_back(settings.consoleOption);
    if (entry.operation == 0 && !settings.graphicsOption.empty())
        argv.push_back(settings.graphicsOption);
    return argv;
}

std::vector<std::string> chartArguments(const LaunchSettings& settings, std::string_view ticker) {
    // Indexes 0 to 7 are the path, S, the date, 0, 0, 3, the adapter and the colour flag. The
    // ticker goes in at 8, pushing a console option there to 9.
    constexpr std::size_t kChartArguments = 8;  // the path and the chart's seven
    std::vector<std::string> argv = childArguments(kMenuEntries[kChartEntry], settings);
    argv.insert(argv.begin() + kChartArguments, std::string(ticker));
    return argv;
}

}  // namespace ctrv
