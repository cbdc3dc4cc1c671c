// The calendar check of date fields: each typed digit is checked against the digits already
// in the text, and digits that would make an impossible date are corrected on the spot.
#include <array>
#include <string>

#include "common/tui/fields/field_checks.h"

namespace tui {

namespace {

constexpr int kDigitPositions = 8;  // "MM/DD/YY" without its NUL

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Two characters of a date part; a digit not typed yet reads as a blank.
using Part = std::array<char, 2>;

int valueOf(const Part& part) {
    int value = 0;
    for (char c : part)
        if (isDigit(c)) value = value * 10 + (c - '0');
    return value;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The year two typed digits stand for, read through the date parser's century window.
int windowedYear(int twoDigits) {
    std::string text = "1/1/" + std::to_string(twoDigits);
    return store::civilDate(store::parseDate(text, store::kDateFormat)).year;
}

bool hasThirtyDays(int month) {
    return month == 4 || month == 6 || month == 9 || month == 11;
}

// Which of the three parts holds the day, the month and the year; the start-up order when the
// format names them otherwise.
struct PartOrder {
    int day = 1, month = 0, year = 2;
};

PartOrder partOrderOf(std::string_view dateFormat) {
    PartOrder order;
    std::size_t d = dateFormat.find('D'), m = dateFormat.find('M'), y = dateFormat.find('Y');
    if (d < 3 && m < 3 && y < 3 && d != m && m != y && d != y)
        order = {static_cast<int>(d), static_cast<int>(m), static_cast<int>(y)};
    return order;
}

char separatorOf(std::string_view dateFormat) {
    return dateFormat.size() > 3 ? dateFormat[3] : '/';
}

// The date being checked, split into its parts.
struct DateParts {
    std::array<Part, 3> parts{};
    PartOrder order;

    Part& day() { return parts[static_cast<std::size_t>(order.day)]; }
    Part& month() { return parts[static_cast<std::size_t>(order.month)]; }
    Part& year() { return parts[static_cast<std::size_t>(order.year)]; }

    bool yearTyped() { return isDigit(year()[0]) || isDigit(year()[1]); }
    bool leapYear() { return !yearTyped() || isLeapYear(windowedYear(valueOf(year()))); }
};

DateParts splitDate(const std::string& text, std::string_view dateFormat) {
    DateParts date;
    date.order = partOrderOf(dateFormat);
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t i = 0; i < 2; ++i) {
            std::size_t at = 3 * k + i;
            date.parts[k][i] = at < text.size() ? text[at] : ' ';
        }
    return date;
}

// The corrected parts written back over the text, no longer than it was.
void rebuildDate(const DateParts& date, std::string& text, char separator) {
    std::string rebuilt;
    for (std::size_t k = 0; k < 3; ++k) {
        if (k > 0) rebuilt += separator;
        rebuilt += date.parts[k][0];
        rebuilt += date.parts[k][1];
    }
    for (std::size_t i = 0; i < text.size() && i < rebuilt.size(); ++i)
        text[i] = rebuilt[i];
}

// A day beginning with 3 cannot stand in February: 2 in its place, and 28 at most in a year
// that is not a leap year.
void correctDayForFebruary(DateParts& date) {
    Part& day = date.day();
    day[0] = '2';
    if (!date.leapYear() && isDigit(day[1]) && day[1] > '8') day[1] = '8';
}

int checkDayDigit(DateParts& date, int digit, char ch) {
    Part& day = date.day();
    int month = valueOf(date.month());
    if (digit == 0) {
        if (ch > (month == 2 ? '2' : '3')) return kCharRejected;
        if (ch == '3' && isDigit(day[1]) && day[1] != '0') {
            day[1] = hasThirtyDays(month) ? '0' : '1';
            return kCharCorrected;
        }
        return kCharAccepted;
    }
    if (ch == '0' && day[0] == '0') return kCharRejected;
    if (day[0] == '3') {
        if (ch != '0' && (ch != '1' || hasThirtyDays(month))) return kCharRejected;
    }
    if (month == 2 && !date.leapYear() && day[0] == '2' && ch == '9') return kCharRejected;
    return kCharAccepted;
}

int checkMonthDigit(DateParts& date, int digit, char ch) {
    Part& month = date.month();
    Part& day = date.day();
    if (digit == 0) {
        if (ch > '1') return kCharRejected;
        if (ch == '0' && month[1] == '0') {
            month[1] = '1';
            return kCharCorrected;
        }
        if (ch == '0' && month[1] == '2' && day[0] == '3') {
            correctDayForFebruary(date);
            return kCharCorrected;
        }
        if (ch == '1' && isDigit(month[1]) && month[1] > '2') {
            month[1] = '0';
            return kCharCorrected;
        }
        return kCharAccepted;
    }
    if (month[0] == '0') {
        if (ch == '0') return kCharRejected;
        if (ch == '2' && day[0] == '3') {
            correctDayForFebruary(date);
            return kCharCorrected;
        }
        if ((ch == '4' || ch == '6' || ch == '9') && valueOf(day) > 30) {
            day[1] = '0';
            return kCharCorrected;
        }
    } else if (month[0] == '1' && ch > '2') {
        return kCharRejected;
    }
    return kCharAccepted;
}

// The first year digit passes; with the second the year is known, and a February day past the
// 28th of a year that is not a leap year becomes the 28th.
int checkYearDigit(DateParts& date, int digit, char ch) {
    if (digit == 0) return kCharAccepted;
    Part typed = {date.year()[0], ch};
    int year = windowedYear(valueOf(typed));
    if (valueOf(date.month()) == 2 && !isLeapYear(year) && valueOf(date.day()) > 28) {
        date.day() = {'2', '8'};
        return kCharCorrected;
    }
    return kCharAccepted;
}

}  // namespace

int checkDateChar(char ch, int position, std::string& text, std::string_view dateFormat) {
    if (position < 0 || position >= kDigitPositions || position % 3 == 2) return kCharAccepted;
    if (!isDigit(ch)) return kCharRejected;
    DateParts date = splitDate(text, dateFormat);
    int part = position / 3, digit = position % 3;
    int result = kCharAccepted;
    if (part == date.order.day) result = checkDayDigit(date, digit, ch);
    if (part == date.order.month) result = checkMonthDigit(date, digit, ch);
    if (part == date.order.year) result = checkYearDigit(date, digit, ch);
    if (result == kCharCorrected) rebuildDate(date, text, separatorOf(dateFormat));
    return result;
}

std::string buildDateTemplate(std::string_view dateFormat) {
    std::string out;
    for (std::size_t k = 0; k < 3 && k < dateFormat.size(); ++k) {
        if (k > 0) out += separatorOf(dateFormat);
        out.append(2, dateFormat[k]);
    }
    return out;
}

}  // namespace tui
