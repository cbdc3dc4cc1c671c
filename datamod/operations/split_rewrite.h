// The file side of the stock split: every day before the effective date is checked first, so
// that no price the split would make is too large for its field; then the adjusted history is
// made whole in the work file, forced to the disk and renamed over the price file in one step.
// An interruption leaves the price file as it was, never half adjusted, so running the split
// again applies the factor once.
#pragma once

#include <functional>
#include <string_view>

#include "common/store/market_date.h"
#include "common/store/price_file.h"

namespace datamod {

struct SplitRequest {
    std::string_view dataDirectory;
    std::string_view ticker;
    store::MarketDate firstDate;      // the file's
    store::MarketDate effectiveDate;  // days before it are adjusted
    float factor;
    const store::HolidayTable& holidays;
};

enum class SplitOutcome {
    kSplit,
    kDoesNotFit,   // a price would not fit its field: nothing changed (see SplitProblem)
    kNotRead,      // the price file could not be read: nothing changed
    kNotWritten,   // the adjusted copy could not be written whole: nothing changed
    kNotReplaced,  // the adjusted copy could not take the price file's name: nothing changed
};

// The first day whose adjusted price would not fit: which price and the value it would take.
struct SplitProblem {
    store::MarketDate day = 0;
    std::string_view price;  // "high", "low" or "close"
    float value = 0;
};

// `adjusting` is told of each day as it is adjusted, in date order.
SplitOutcome rewriteForSplit(const SplitRequest& request, SplitProblem& problem,
                             const std::function<void(store::MarketDate day)>& adjusting);

}  // namespace datamod
