// `ctrv values TICKER [--date DATE] [--csv]`: the chart's numbers for the visible days of a
// security's window, for a spreadsheet or for checking without a screen.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "common/store/market_date.h"

namespace ctrv {

extern const char* const kValuesHelp;

struct ValuesRequest {
    std::string ticker;
    std::optional<store::MarketDate> date;  // the end date
    bool csv = false;
    bool help = false;
};

// The request, or an error text for a command line it cannot take.
struct ParsedValues {
    ValuesRequest request;
    std::string error;
};
ParsedValues parseValuesArguments(const std::vector<std::string>& arguments);

// Run in the suite directory. 0, 1 when the window cannot be loaded (the loader's message on
// `err`), 2 for a bad command line.
int runValues(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace ctrv
