// The check of a suite directory (the current directory) that ctrv check prints: the security
// list against the keyed file's rules, every price file against its entry, a journal or a
// scratch file that a stopped program left. Each finding comes with the one step that mends
// it. It only reads: nothing is created, stamped, played back or deleted.
#pragma once

#include <string>
#include <vector>

#include "common/store/market_date.h"
#include "common/store/system_parameters.h"

namespace ctrv {

struct Finding {
    std::string what;  // what is wrong, naming the file
    std::string mend;  // the one step that mends it
};

struct SuiteCheck {
    std::vector<Finding> findings;
    int securities = 0;  // entries of the list (when it could be read)
    int priceFiles = 0;  // price files read whole
};

// `parameters` as loaded from the suite directory; `lastMarketDate` the latest day that can
// hold prices (today).
SuiteCheck checkSuite(const store::SystemParameters& parameters, store::MarketDate lastMarketDate);

}  // namespace ctrv
