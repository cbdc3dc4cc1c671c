// A security's parabolic settings, kept in bytes 91 to 99 of its price file header: the side
// in force and four market dates.
#pragma once

#include <string>
#include <string_view>

#include "analysis/indicators/indicator_series.h"
#include "common/store/market_date.h"

namespace plotmod {

constexpr std::size_t kParabolicSideAt = 91;
constexpr std::size_t kLongEntryAt = 92;
constexpr std::size_t kShortEntryAt = 94;
constexpr std::size_t kLowestLowAt = 96;
constexpr std::size_t kHighestHighAt = 98;

// Reads the settings of `ticker`; a header whose side was never set gives the long side with
// every date at `windowEndDate` (the date of slot 345). A file that cannot be opened leaves
// `settings` as they are.
void loadParabolicSettings(const std::string& dataDirectory, std::string_view ticker,
                           store::MarketDate windowEndDate, ParabolicSettings& settings);

// Rewrites the side and the four dates; the rest of the header stays byte for byte. A file
// that cannot be opened is skipped.
void saveParabolicSettings(const std::string& dataDirectory, std::string_view ticker,
                           const ParabolicSettings& settings);

}  // namespace plotmod
