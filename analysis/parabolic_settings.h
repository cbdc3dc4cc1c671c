// A security's parabolic settings, kept in bytes 91 to 99 of its price file header: the side
// in force and four market dates.
#pragma once

#include <string>
#include <string_view>

#include "analysis/indicators/indicator_series.h"
#include "common/store/market_date.h"
#include "common/store/price_file.h"

namespace plotmod {

// Byte map of the settings in block 1 of the price file (little-endian; dates written by
// writeSigned16, read by readSigned16):
//   offset  size  field         meaning
//   91      1     side          'S' short or 'L' long, the side in force; 0 while never set
//   92      2     long entry    long side: the market date of market entrance
//   94      2     short entry   short side: the market date of market entrance
//   96      2     lowest low    long side: the market date of the lowest low
//   98      2     highest high  short side: the market date of the highest high
constexpr std::size_t kParabolicSideAt = 91;
constexpr std::size_t kLongEntryAt = 92;
constexpr std::size_t kShortEntryAt = 94;
constexpr std::size_t kLowestLowAt = 96;
constexpr std::size_t kHighestHighAt = 98;

// The settings a header holds (the side at offset 91, the dates in the order of the byte map);
// a side never set gives the long side with every date at `windowEndDate`.
void parabolicSettingsOf(const store::PriceFileHeader& header, store::MarketDate windowEndDate,
                         ParabolicSettings& settings);

// Reads the settings of `ticker` (the file opened for reading only); a header whose side was
// never set gives the long side with every date at `windowEndDate` (the date of slot 345). A
// file that cannot be opened, or whose header is no price file's, leaves `settings` as they
// are.
void loadParabolicSettings(const std::string& dataDirectory, std::string_view ticker,
                           store::MarketDate windowEndDate, ParabolicSettings& settings);

// Rewrites the side and the four dates in one block write; the rest of the header stays byte
// for byte. False when they could not be written (no file, a header that is no price file's,
// a read-only folder, a full disk).
bool saveParabolicSettings(const std::string& dataDirectory, std::string_view ticker,
                           const ParabolicSettings& settings);

}  // namespace plotmod
