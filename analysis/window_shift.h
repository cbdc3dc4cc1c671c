// The end dates of the window shifts (L and R) and of a typed end date, in calendar days.
#pragma once

#include <optional>
#include <string_view>

#include "common/store/market_date.h"

namespace plotmod {

constexpr int kShiftDays = 120;

// L: 120 calendar days before the earlier of the end date and the window's last day, then
// forward to a trading day.
store::MarketDate shiftBackDate(store::MarketDate chartEndDate, store::MarketDate lastSlotDate,
                                const store::HolidayTable& holidays);

// R: 120 calendar days on, at most to the launcher's date, then back to a trading day; nothing
// when the chart already ends on the launcher's date.
std::optional<store::MarketDate> shiftForwardDate(store::MarketDate chartEndDate,
                                                  store::MarketDate launchEndDate,
                                                  const store::HolidayTable& holidays);

// A typed end date, at most the launcher's date, back to a trading day as for R.
store::MarketDate enteredEndDate(store::MarketDate entered, store::MarketDate launchEndDate,
                                 const store::HolidayTable& holidays);

// A typed date field ("MM/DD/YY" in the date format's order) has all six of its digits.
bool isCompleteDate(std::string_view text);

}  // namespace plotmod
