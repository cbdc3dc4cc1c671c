// Market dates: day 0 is Monday 31 December 1979, one per calendar day, signed 16 bits.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace store {

using MarketDate = std::int16_t;

// Ten holiday dates of the system parameters; entries 0 or below are no holidays.
using HolidayTable = std::array<MarketDate, 10>;

// The order letters of a date text (D, M, Y) and its separator.
constexpr std::string_view kDateFormat = "MDY/";

// Up to three digit groups in `format` order, each ending at one separator of any kind. Two
// year digits are read through the century window: 0..69 is 2000..2069, 70..99 is 1970..1999,
// 100..1899 adds 1900. Never fails; out-of-range days and months roll into the next months.
MarketDate parseDate(std::string_view text, std::string_view format = kDateFormat);

// Two-digit day and month; the year in two digits for 1970..2069, in four otherwise.
std::string formatDate(MarketDate d, std::string_view format = kDateFormat);

// The calendar of a market date.
struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};
CivilDate civilDate(MarketDate d);
MarketDate marketDateOf(int year, int month, int day);

// 0..4 Monday to Friday, 5 Saturday, 6 Sunday, 7 a holiday of `holidays`.
int weekdayOf(MarketDate d, const HolidayTable& holidays);
inline bool isTradingDay(MarketDate d, const HolidayTable& holidays) {
    return weekdayOf(d, holidays) < 5;
}

// The record slot of a day in a price file: consecutive weekdays are consecutive, a weekend
// takes the following Monday's index, a holiday keeps its weekday's.
int marketIndex(MarketDate d);

MarketDate tradingDayOnOrBefore(MarketDate d, const HolidayTable& holidays);
MarketDate nextTradingDay(MarketDate d, const HolidayTable& holidays);

// "MM/DD/YY" (the year modulo 100) and "HH:MM:SS" (24-hour) of a clock reading.
std::string dateStamp(const platform::DateTime& now);
std::string timeStamp(const platform::DateTime& now);
std::string dateStamp();
std::string timeStamp();

// Today as a market date, read as the clock's "MM/DD/YY" text is.
MarketDate todayOf(const platform::DateTime& now);

}  // namespace store
