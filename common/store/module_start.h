// What both programs do first: check that the launcher started them, take its working
// context from the command line, fix the start settings and load the system parameters.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "common/store/market_date.h"
#include "common/store/system_parameters.h"

namespace store {

constexpr const char* kRefusalText = "Please type CTRV <CR> to Start OLM Vantrel";

// The chart's display adapter types, the launcher's argument 6.
enum AdapterType : int {
    kHerculesAdapter = 1,
    kCgaAdapter = 2,
    kEgaAdapter = 3,
    kCgaMode6Adapter = 4,  // a CGA by another name: the same 640 × 200 mode
    kVgaAdapter = 5,
};

// The market data store's process-wide state, owned by the program's main.
struct StoreState {
    std::vector<std::string> arguments;  // the launcher's arguments 1, 2, …
    MarketDate lastMarketDate = 0;       // argument 2: the latest date the program works with

    // Fixed at start, the same in both programs.
    std::string dateFormat{kDateFormat};
    bool decimalPrices = false;
    int helpAutoClose = 0;
    std::string catalogueName;  // the program's own message catalogue
    std::array<std::int16_t, 22> fieldNumberList{};

    SystemParameters parameters;
    bool parametersRead = false;       // a block of SYSPARMS.IDX was read and decoded
    std::string dataDirectoryProblem;  // dataDirectoryRefusal of the directory read, or empty
    MarketDate today = 0;              // today's date as the load saw it
};

// Launcher argument k (from 1) by the standard text-to-integer conversion; a missing or
// non-numeric argument is 0.
int launcherArgument(const std::vector<std::string>& arguments, int k);

// Argument 1 begins with a capital S.
bool startedByLauncher(const std::vector<std::string>& arguments);

// The shared start: refuses with the fixed line on `out` and returns false when the launcher
// did not start the program; otherwise takes `lastMarketDate`, fixes the settings, fills
// `fieldNumberList`, loads the system parameters and returns true. A data directory outside
// the suite directory is refused the same way, with what is wrong on `out`.
bool startModule(const std::vector<std::string>& arguments, std::string_view catalogueName,
                 StoreState& state, std::ostream& out);

// Reads SYSPARMS.IDX from the suite directory (for reading only: a read-only suite is still
// shown). When it cannot be read, the data directory and the holidays stay empty and the
// screens get the suite's own colours. `dataDirectoryProblem` says whether the directory
// read may be used.
void loadSystemParameters(StoreState& state);
void loadSystemParameters(StoreState& state, MarketDate today);

// The table of holidays wants the next year's dates: the file was read and either its eighth
// holiday lies before today or its first is 0.
bool holidayReminderDue(const StoreState& state);

}  // namespace store
