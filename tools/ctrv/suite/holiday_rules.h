// The exchange holidays of a year by the rules of the US stock exchanges, in the form of the
// system parameters' holiday table.
#pragma once

#include <array>
#include <string_view>

#include "common/store/market_date.h"

namespace ctrv {

// The years whose tables can be written: every date of them is a market date above 255, so
// that the signed word of the table reads each entry back as it was written.
constexpr int kFirstHolidayYear = 1981;
constexpr int kLastHolidayYear = 2068;

// The ten holidays in date order: New Year's Day, Martin Luther King Jr. Day, Washington's
// Birthday, Good Friday, Memorial Day, Juneteenth, Independence Day, Labor Day, Thanksgiving,
// Christmas. A fixed-date holiday on a Saturday is kept on the Friday before, on a Sunday on
// the Monday after, except New Year's Day, which is not kept when it falls on a Saturday (the
// exchanges do not close on the last day of the old year). A holiday the year does not keep
// (that New Year's Day, and Juneteenth before 2022) keeps its place in the table as the
// negated date it would have had: a negative entry is no holiday for the calendar, the first
// entry is never 0 (which would make the reminder due at every start), and entry 7 stays
// Labor Day, so that the reminder falls due once the year's Labor Day has passed.
store::HolidayTable exchangeHolidays(int year);

constexpr std::array<std::string_view, 10> kHolidayNames{
    "New Year's Day",        "Martin Luther King Jr. Day",
    "Washington's Birthday", "Good Friday",
    "Memorial Day",          "Juneteenth",
    "Independence Day",      "Labor Day",
    "Thanksgiving",          "Christmas"};

// The year whose table a new suite gets on `today`: this year's, or the next year's once this
// year's eighth holiday (Labor Day) lies before today, so that the reminder is not due at once.
int holidayYearFor(store::MarketDate today);

// The calendar by which ctrv picks its dates (the launcher's market date, the first date of a
// new price file): the suite's holiday table and the exchange holidays of today's year. Once
// this year's Labor Day has passed the table holds the next year, so without this year's rules
// Thanksgiving and Christmas would count as trading days.
struct ToolCalendar {
    store::HolidayTable table{};
    store::HolidayTable thisYear{};  // no holidays outside the years the rules know
};

ToolCalendar toolCalendar(const store::HolidayTable& table, store::MarketDate today);

bool isTradingDay(const ToolCalendar& calendar, store::MarketDate d);

// The trading day on or before `d`.
store::MarketDate tradingDayOnOrBefore(const ToolCalendar& calendar, store::MarketDate d);

}  // namespace ctrv
