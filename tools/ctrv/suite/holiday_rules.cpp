/*
 * Computes a year's holiday table from weekday arithmetic on market dates and answers the calendar
 * questions built on it. exchangeHolidays is the base: toolCalendar pairs its result for today's
 * year with the suite's own table, and holidayYearFor uses its Labor Day entry to choose a year.
 * The order of the ten entries is therefore part of the contract.
 */
#include "tools/ctrv/suite/holiday_rules.h"

namespace ctrv {

namespace {

constexpr int kMonday = 0, kThursday = 3, kSaturday = 5, kSunday = 6;

int weekday(store::MarketDate d) {
    // Day 0 is a Monday. Adding 7 keeps dates before it in range: -1 gives 6, a Sunday.
    return ((d % 7) + 7) % 7;
}

// The n-th (from 1) `wanted` weekday of the month.
store::MarketDate nthWeekday(int year, int month, int wanted, int n) {
    const store::MarketDate first = store::marketDateOf(year, month, 1);
    // For Thanksgiving 2026, 1 November is a Sunday (6): (3 - 6 + 7) % 7 is 4, and three more
    // weeks make it the 26th.
    return static_cast<store::MarketDate>(first + (wanted - weekday(first) + 7) % 7 + 7 * (n - 1));
}

store::MarketDate lastWeekday(int year, int month, int wanted) {
    // The day before the next month's first is the last of this one, whatever the month's length.
    const store::MarketDate last = static_cast<store::MarketDate>(
        store::marketDateOf(month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1, 1) - 1);
    return static_cast<store::MarketDate>(last - (weekday(last) - wanted + 7) % 7);
}

// A fixed-date holiday on a weekend is kept on the nearest weekday.
store::MarketDate observed(store::MarketDate d) {
    if (weekday(d) == kSaturday) return static_cast<store::MarketDate>(d - 1);
    if (weekday(d) == kSunday) return static_cast<store::MarketDate>(d + 1);
    return d;
}

// Easter Sunday of the Gregorian calendar (the anonymous algorithm).
store::MarketDate easterSunday(int year) {
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return store::marketDateOf(year, month, day);
}

store::MarketDate notKept(store::MarketDate d) {
    return static_cast<store::MarketDate>(-d);
}

}  // namespace

store::HolidayTable exchangeHolidays(int year) {
    const store::MarketDate newYear = store::marketDateOf(year, 1, 1);
    const store::MarketDate juneteenth = observed(store::marketDateOf(year, 6, 19));
    return {
        weekday(newYear) == kSaturday ? notKept(newYear) : observed(newYear),
        nthWeekday(year, 1, kMonday, 3),
        nthWeekday(year, 2, kMonday, 3),
        static_cast<store::MarketDate>(easterSunday(year) - 2),
        lastWeekday(year, 5, kMonday),
        year >= 2022 ? juneteenth : notKept(juneteenth),
        observed(store::marketDateOf(year, 7, 4)),
        nthWeekday(year, 9, kMonday, 1),
        nthWeekday(year, 11, kThursday, 4),
        observed(store::marketDateOf(year, 12, 25)),
    };
}

ToolCalendar toolCalendar(const store::HolidayTable& table, store::MarketDate today) {
    ToolCalendar calendar;
    calendar.table = table;
    const int year = store::civilDate(today).year;
    // Outside these years thisYear keeps its zero entries.
    if (year >= kFirstHolidayYear && year <= kLastHolidayYear)
        calendar.thisYear = exchangeHolidays(year);
    return calendar;
}

bool isTradingDay(const ToolCalendar& calendar, store::MarketDate d) {
    // A day is open only if both tables leave it open.
    return store::isTradingDay(d, calendar.table) && store::isTradingDay(d, calendar.thisYear);
}

store::MarketDate tradingDayOnOrBefore(const ToolCalendar& calendar, store::MarketDate d) {
    while (!isTradingDay(calendar, d))
        d = static_cast<store::MarketDate>(d - 1);
    return d;
}

int holidayYearFor(store::MarketDate today) {
    const int year = store::civilDate(today).year;
    // Tested first, so that year + 1 below cannot pass the last year with a table.
    if (year >= kLastHolidayYear) return kLastHolidayYear;
    if (year < kFirstHolidayYear) return kFirstHolidayYear;
    // The comparison is strict: on Labor Day itself the current year still applies.
    return exchangeHolidays(year)[7] < today ? year + 1 : year;
}

}  // namespace ctrv
