// Dates as the tools read them from command lines and CSV files, checked against the calendar,
// and as they write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/store/market_date.h"

namespace ctrv {

// The first and last days a market date can hold that the date texts show: 1 January 1900 and
// 16 September 2069.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2069;

// The earliest day a price file takes: a first date 0 means "finish" to the copier, and the
// dates -255 to -1 do not read back from the header's signed words.
constexpr store::MarketDate kEarliestPriceDate = 1;  // 1 January 1980

// A market date of a real calendar day within the range above.
std::optional<store::MarketDate> marketDateOfCivil(int year, int month, int day);

// YYYY-MM-DD, MM/DD/YYYY or MM/DD/YY (a two-digit year through the store's century window, as
// the screens read it: 70..99 in the 1900s, 00..69 in the 2000s). Nothing for any other text
// or a day the calendar lacks: 02/30/26 and 13/45/25 roll into no other day. Every date ctrv
// takes from a command line is read here.
std::optional<store::MarketDate> parseDateText(std::string_view text);

// The forms parseDateText reads, as the messages name them.
extern const char* const kDateForms;  // "YYYY-MM-DD, MM/DD/YYYY or MM/DD/YY"

// The complaint about a date option that parseDateText refuses or that lies outside what the
// command takes: "--OPTION wants WANTED (YYYY-MM-DD, MM/DD/YYYY or MM/DD/YY), not TEXT".
std::string dateOptionRefusal(std::string_view option, std::string_view wanted,
                              std::string_view text);

// YYYY-MM-DD.
std::string isoDate(store::MarketDate d);

}  // namespace ctrv
