// `ctrv scan`'s command line: which securities, on which day, filtered and sorted how, and in
// which form the table is printed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/store/market_date.h"

namespace ctrv {

extern const char* const kScanHelp;

// Which rating a minimum applies to: either of them, the up rating or the down rating.
enum class ScanSide { kBoth, kUp, kDown };

// What the rows are sorted by: a column of the table.
enum class ScanOrder { kTicker, kName, kDate, kClose, kChange, kUp, kDown, kPhase, kRules };

enum class ScanFormat { kTable, kCsv, kTsv };

struct ScanRequest {
    std::optional<store::MarketDate> date;   // the windows' end; the last market date without it
    std::optional<store::MarketDate> today;  // the hidden --today, for scripted runs
    int minimum = 0;                         // whole percent
    ScanSide side = ScanSide::kBoth;
    ScanOrder order = ScanOrder::kTicker;
    bool all = false;  // inactive securities too
    ScanFormat format = ScanFormat::kTable;
    std::vector<std::string> columns;  // the column names, in order
    bool help = false;
};

// The request, or an error text for a command line it cannot take.
struct ParsedScan {
    ScanRequest request;
    std::string error;
};
ParsedScan parseScanArguments(const std::vector<std::string>& arguments);

// The columns printed without --columns.
const std::vector<std::string>& defaultScanColumns();

}  // namespace ctrv
