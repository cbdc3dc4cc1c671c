/*
 * Converts between calendar dates, date texts and 16-bit day numbers, and answers weekday and
 * trading-day questions about them. Texts pass through parseDate and the century window into
 * marketDateOf; the way back runs from civilDate to formatDate. Both directions use Julian day
 * numbers shifted by the same day zero, so the two constants must change together. The trading-day
 * searches rest on weekdayOf, while marketIndex looks at the weekday alone and knows no holidays.
 */
#include "common/store/market_date.h"

#include <cstdio>

namespace store {
namespace {

// The Julian day number of 31 December 1979. It is divisible by 7, as for each Monday, so a date
// modulo 7 is its weekday without any offset.
constexpr long kJdnOfDayZero = 2444239;

// The % operator keeps the sign of d; adding 7 brings −1 to 6, a Sunday.
int floorMod7(int d) {
    return ((d % 7) + 7) % 7;
}

// A digit group as the parser accumulates it, wrapping instead of overflowing on absurd input.
int accumulate(int value, char digit) {
    return static_cast<int>(static_cast<std::uint32_t>(value) * 10u +
                            static_cast<std::uint32_t>(digit - '0'));
}

int windowedYear(int year) {
    if (year >= 0 && year <= 69) return year + 2000;
    // A negative year can only come from a digit group that wrapped; it takes this branch as well.
    if (year < 1900) return year + 1900;
    return year;
}

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

MarketDate marketDateOf(int year, int month, int day) {
    // Fliegel–Van Flandern, truncating division. Wide intermediates keep absurd typed values
    // defined; for every real date the result equals the 32-bit computation.
    long long y = year, m = month, c = (m - 14) / 12;
    // For January and February c is −1, which counts them as the last months of the year before
    // and puts the leap day at a year's end. The day is simply added, so 30 February 1990 becomes
    // 2 March.
    long long jdn = (1461 * (y + 4800 + c)) / 4 + (367 * (m - 2 - 12 * c)) / 12 -
                    (3 * ((y + 4900 + c) / 100)) / 4 + day - 32075;
    // Only the low 16 bits are kept: the day after 32767 becomes −32768.
    return static_cast<MarketDate>(static_cast<std::uint16_t>(jdn - kJdnOfDayZero));
}

MarketDate parseDate(std::string_view text, std::string_view format) {
    int numbers[3] = {0, 0, 0};
    std::size_t pos = 0;
    // A group without digits still uses up one character, so "a/b/c" yields three zeros. Text
    // after the third group is ignored.
    for (int& n : numbers) {
        if (pos >= text.size()) break;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            n = accumulate(n, text[pos++]);
        if (pos < text.size()) ++pos;  // the separator, whatever it is
    }
    int day = 0, month = 0, year = 0;
    for (std::size_t i = 0; i < 3 && i < format.size(); ++i) {
        if (format[i] == 'D') day = numbers[i];
        if (format[i] == 'M') month = numbers[i];
        if (format[i] == 'Y') year = numbers[i];
    }
    return marketDateOf(windowedYear(year), month, day);
}

// The inverse of marketDateOf. Day 0 gives n = 68, i = 79 and j = 10, hence day 31, month 12 and
// year 100 · 19 + 79 = 1979. Here j counts months from March, so 11 and 12 are January and
// February of the next year.
CivilDate civilDate(MarketDate d) {
    long l = static_cast<long>(d) + 2512808;  // the JDN + 68569
    long n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    long i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    long j = 80 * l / 2447;
    int day = static_cast<int>(l - 2447 * j / 80);
    l = j / 11;
    int month = static_cast<int>(j + 2 - 12 * l);
    int year = static_cast<int>(100 * (n - 49) + i + l);
    return {year, month, day};
}

std::string formatDate(MarketDate d, std::string_view format) {
    CivilDate c = civilDate(d);
    std::string out;
    for (std::size_t i = 0; i < 3 && i < format.size(); ++i) {
        if (format[i] == 'D') out += twoDigits(c.day);
        if (format[i] == 'M') out += twoDigits(c.month);
        if (format[i] == 'Y')
            out += (c.year >= 1970 && c.year <= 2069) ? twoDigits(c.year % 100)
                                                      : std::to_string(c.year);
        if (i < 2 && format.size() > 3) out += format[3];
    }
    return out;
}

int weekdayOf(MarketDate d, const HolidayTable& holidays) {
    for (MarketDate h : holidays)
        if (h > 0 && h == d) return 7;
    return floorMod7(d);
}

int marketIndex(MarketDate d) {
    // Plain division would round −1 up to week 0; this gives week −1, where Sunday's slot is −5 +
    // 5 = 0, the same as Monday's.
    int q = d >= 0 ? d / 7 : -((-d + 6) / 7);  // floor
    int r = floorMod7(d);
    return 5 * q + (r < 5 ? r : 5);
}

MarketDate tradingDayOnOrBefore(MarketDate d, const HolidayTable& holidays) {
    // At most ten holidays and two weekend days lie in a row, so this ends quickly.
    while (weekdayOf(d, holidays) > 4)
        d = static_cast<MarketDate>(d - 1);
    return d;
}

MarketDate nextTradingDay(MarketDate d, const HolidayTable& holidays) {
    // Steps before it tests, so a trading day never returns itself.
    do {
        d = static_cast<MarketDate>(d + 1);
    } while (weekdayOf(d, holidays) > 4);
    return d;
}

std::string dateStamp(const platform::DateTime& now) {
    return twoDigits(now.month) + "/" + twoDigits(now.day) + "/" + twoDigits(now.year % 100);
}

std::string timeStamp(const platform::DateTime& now) {
    return twoDigits(now.hour) + ":" + twoDigits(now.minute) + ":" + twoDigits(now.second);
}

// Each call reads the clock anew. For a date and time of the same moment, take one reading and
// pass it to both overloads above.
std::string dateStamp() {
    return dateStamp(platform::currentDateTime());
}
std::string timeStamp() {
    return timeStamp(platform::currentDateTime());
}

MarketDate todayOf(const platform::DateTime& now) {
    // The text keeps only two year digits, so clock years 1970 to 2069 come back as themselves and
    // 2070 would read as 1970.
    return parseDate(dateStamp(now));
}

}  // namespace store
