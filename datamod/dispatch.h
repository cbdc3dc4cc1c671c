// The start of the maintenance program and the choice of its one operation.
#pragma once

#include <array>
#include <iosfwd>

#include "datamod/datamod.h"
#include "platform/options.h"

namespace datamod {

using Operation = void (*)(Datamod&);

struct OperationEntry {
    int number;  // the launcher's argument 4
    Operation run;
};

inline constexpr std::array<OperationEntry, 5> kOperations = {{
    {1, runDailyPriceEntry},
    {2, runStockSplit},
    {3, runFileReduction},
    {4, runTickerChange},
    {6, runStatusChange},
}};

// Argument 3 must be this for any operation to run.
constexpr int kMaintenanceMode = 2;

// The operation that arguments 3 and 4 choose, or nullptr when they choose none.
Operation operationFor(int mode, int number);

// The whole program: the launcher check, the start settings, the catalogue, the system
// parameters and the holiday reminder, then the chosen operation. Returns the exit code.
int runDatamod(const platform::CommandLine& line, std::ostream& out);

}  // namespace datamod
