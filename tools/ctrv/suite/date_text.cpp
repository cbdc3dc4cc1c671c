/*
 * Reads dates typed by the user into market dates and writes them back as text. parseDateText
 * splits the text into digit groups, settles which group is the year, and leaves the calendar
 * check to marketDateOfCivil, so an impossible day is refused rather than rolled into the next
 * month. The forms named in a refusal are the ones the parser is built for.
 */
#include "tools/ctrv/suite/date_text.h"

#include <cstdio>
#include <vector>

#include "tools/ctrv/suite/escaped_text.h"

namespace ctrv {

namespace {

// 1900 is no leap year, 2000 is one.
bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, as it indexes the table; marketDateOfCivil tests that before it calls.
int daysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The digit groups of `text` split at `separator`; nothing unless every group is 1..4 digits.
std::optional<std::vector<int>> digitGroups(std::string_view text, char separator) {
    std::vector<int> groups;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        std::string_view group =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        // Four digits at most keep the value at 9999 or less, so the sum below cannot overflow. An
        // empty group refuses a leading, doubled or trailing separator.
        if (group.empty() || group.size() > 4) return std::nullopt;
        int value = 0;
        for (char c : group) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        groups.push_back(value);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return groups;
}

}  // namespace

std::optional<store::MarketDate> marketDateOfCivil(int year, int month, int day) {
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month))
        return std::nullopt;
    // The last year is accepted only up to September 16.
    if (year == kLastYear && (month > 9 || (month == 9 && day > 16))) return std::nullopt;
    return store::marketDateOf(year, month, day);
}

const char* const kDateForms = "YYYY-MM-DD, MM/DD/YYYY or MM/DD/YY";

std::optional<store::MarketDate> parseDateText(std::string_view text) {
    // The length test refuses short forms: "2024-1-5" has 8 characters, and the split at slashes
    // then fails too, as the whole text is one group of more than 4.
    if (auto iso = digitGroups(text, '-'); iso && iso->size() == 3 && text.size() == 10)
        return marketDateOfCivil((*iso)[0], (*iso)[1], (*iso)[2]);
    auto mdy = digitGroups(text, '/');
    if (!mdy || mdy->size() != 3) return std::nullopt;
    // The digits are counted in the text because the parsed number no longer tells "24" from
    // "0024". In "1/5/24" the last slash is at 3, so 6 - 3 - 1 = 2.
    const std::size_t yearDigits = text.size() - text.rfind('/') - 1;
    int year = (*mdy)[2];
    // The store reads the text as the screens do; where month and day are real it rolls
    // nothing, so its year is the two digits' century. A day it rolls is refused below.
    if (yearDigits == 2)
        year = store::civilDate(store::parseDate(text)).year;
    else if (yearDigits != 4)
        return std::nullopt;
    // Month and day come from the typed groups, not from the store's reading, so February 30 still
    // fails here.
    return marketDateOfCivil(year, (*mdy)[0], (*mdy)[1]);
}

std::string dateOptionRefusal(std::string_view option, std::string_view wanted,
                              std::string_view text) {
    return "--" + std::string(option) + " wants " + std::string(wanted) + " (" + kDateForms +
           "), not " + escaped(text);
}

std::string isoDate(store::MarketDate d) {
    const store::CivilDate c = store::civilDate(d);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
    return text;
}

}  // namespace ctrv
