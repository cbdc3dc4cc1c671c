// What the launcher starts: the entries of its menu and the argument vector each program is
// given, the suite's contract between the launcher and its programs.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/store/market_date.h"
#include "common/store/module_start.h"

namespace ctrv {

struct MenuEntry {
    std::string_view title;
    std::string_view program;  // datamod or plotmod, in the program directory; "" for a screen
    int operation;             // datamod's operation number; 0 for the chart
};

constexpr int kScanScreen = -1;  // the launcher's own screen of every security's rating

// In menu order; the digit keys 1 to 7 choose them.
inline constexpr std::array<MenuEntry, 7> kMenuEntries{{
    {"Daily Price Entry", "datamod", 1},
    {"Stock Split", "datamod", 2},
    {"Data File Reduction", "datamod", 3},
    {"Ticker Symbol Change", "datamod", 4},
    {"Security Status Change", "datamod", 6},
    {"Chart", "plotmod", 0},
    {"Scan", "", kScanScreen},
}};
constexpr std::size_t kChartEntry = 5;
constexpr int kDailyPriceEntry = 1;
constexpr int kFileReduction = 3;

// The chart's adapter types (1 to 5) by name.
inline constexpr std::array<std::string_view, 5> kAdapterNames{"Hercules", "CGA", "EGA",
                                                               "CGA (mode 6)", "VGA"};
constexpr int kTextMode = 3;  // the colour text mode the chart restores when it ends

struct LaunchSettings {
    std::filesystem::path programDir;
    store::MarketDate marketDate = 0;
    int adapterType = store::kVgaAdapter;
    int colourFlag = 1;
    std::string consoleOption;   // "--console=..." as the launcher was given it, or empty
    std::string graphicsOption;  // "--graphics=..." likewise, for the chart alone
};

// argv of the entry's program: its path, then for datamod S <date> 2 <operation>, for plotmod
// S <date> 0 0 3 <adapter type> <colour flag>, then the console option when there is one, and
// for plotmod the graphics option.
std::vector<std::string> childArguments(const MenuEntry& entry, const LaunchSettings& settings);

// The chart's argument vector with `ticker` as one more argument after its seven: the chart
// of that security at once, without the ticker prompt.
std::vector<std::string> chartArguments(const LaunchSettings& settings, std::string_view ticker);

}  // namespace ctrv
