// The rules of a price text: what may be typed where, the turn of a decimal into sixteenths,
// and the validation of the finished text.
#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "common/tui/fields/edit_loop.h"
#include "common/tui/fields/field_checks.h"
#include "common/tui/fields/price_entry.h"

namespace tui {

namespace {

struct ValidFractions {
    int denominator;
    int count;
    std::array<int, 8> numerators;
};

// The fractions a price may end in: halves, quarters, eighths and sixteenths in lowest terms.
constexpr std::array<ValidFractions, 4> kValidFractions = {{
    {2, 1, {1}},
    {4, 2, {1, 3}},
    {8, 4, {1, 3, 5, 7}},
    {16, 8, {1, 3, 5, 7, 9, 11, 13, 15}},
}};

// A numerator typed in front of a "/" must be one of these.
constexpr std::string_view kNumerators = "1 3 5 7 9 11 13 15";

constexpr std::array<std::string_view, 5> kMessages = {
    "",
    "Invalid character present in stock transaction.",
    "Integer portion of stock transaction too large.",
    "Fraction portion of stock transaction incomplete.",
    "Fraction portion of stock transaction is an invalid entry.",
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool oneOf(std::string_view set, char c) {
    return set.find(c) != std::string_view::npos;
}

// Both numbers are whole and may be as long as the text; only those up to 16 can match.
bool validFraction(double numerator, double denominator) {
    if (numerator < 0 || numerator > 16 || denominator < 0 || denominator > 16) return false;
    int n = static_cast<int>(numerator), d = static_cast<int>(denominator);
    for (const ValidFractions& row : kValidFractions) {
        if (row.denominator != d) continue;
        auto end = row.numerators.begin() + row.count;
        return std::find(row.numerators.begin(), end, n) != end;
    }
    return false;
}

// The character of `text` at `i`, or NUL outside it.
char at(std::string_view text, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < text.size() ? text[static_cast<std::size_t>(i)]
                                                               : '\0';
}

// A digit typed behind a "/": the denominators each odd numerator allows. Behind 1, 3, 5 or 7
// the digit completes the fraction, unless it is the 1 that may begin 16.
int checkDenominatorDigit(char numerator, char c) {
    std::string_view allowed;
    if (numerator == '1') allowed = "1248";
    if (numerator == '3') allowed = "148";
    if (numerator == '5' || numerator == '7') allowed = "18";
    if (allowed.empty()) return kCharAccepted;
    if (!oneOf(allowed, c)) return kCharRejected;
    return c == '1' ? kCharAccepted : kCharEndsEdit;
}

int checkDigit(int p, char c, std::string_view text) {
    char b = at(text, p - 1);
    if (b == ' ') return oneOf("13579", c) ? kCharAccepted : kCharRejected;
    if (b == '/') return checkDenominatorDigit(at(text, p - 2), c);
    if (!isDigit(b) || p <= 1) return kCharAccepted;
    char a = at(text, p - 2);
    if (a == ' ' && b == '1') return oneOf("1356", c) ? kCharAccepted : kCharRejected;
    if (a == '/' && b == '1') return c == '6' ? kCharAccepted : kCharRejected;
    if (isDigit(a)) {
        // At most four whole digits, and at most three behind a point.
        bool hasPoint = oneOf(text, '.');
        if (!hasPoint && p > 3) return kCharRejected;
        if (hasPoint && at(text, p - 3) != '.') return kCharRejected;
    }
    return kCharAccepted;
}

}  // namespace

std::string_view priceErrorMessage(int error) {
    if (error < 0 || static_cast<std::size_t>(error) >= kMessages.size()) return {};
    return kMessages[static_cast<std::size_t>(error)];
}

int checkPriceChar(int p, char c, std::string_view text) {
    bool hasBlank = oneOf(text, ' '), hasSlash = oneOf(text, '/'), hasPoint = oneOf(text, '.');
    if (!isDigit(c) && c != ' ' && c != '/' && c != '.') return kCharRejected;
    if (c == ' ') return (p == 0 || hasBlank || hasPoint) ? kCharRejected : kCharAccepted;
    if (c == '.') return (hasSlash || hasPoint || hasBlank) ? kCharRejected : kCharAccepted;
    if (c == '/') {
        if (p == 0 || hasSlash || hasPoint) return kCharRejected;
        std::string numerator;
        if (p == 1 || at(text, p - 2) == ' ') {
            numerator = std::string(1, at(text, p - 1));
        } else {
            numerator = {at(text, p - 2), at(text, p - 1)};
        }
        bool known = numerator.find('\0') == std::string::npos &&
                     kNumerators.find(numerator) != std::string_view::npos;
        return known ? kCharAccepted : kCharRejected;
    }
    if (p == 0) return kCharAccepted;
    return checkDigit(p, c, text);
}

void decimalToFraction(std::string& text) {
    std::size_t point = text.find('.');
    if (point == std::string::npos) return;
    std::string whole = text.substr(0, point);
    // Read without the host's locale, whose decimal point may not be ".".
    float decimals = 0;
    std::from_chars(text.data() + point, text.data() + text.size(), decimals,
                    std::chars_format::fixed);
    int n = static_cast<int>(decimals * 10000.0f / 625.0f + 0.5f);
    if (n >= 16) {
        long long number = 0;
        std::from_chars(whole.data(), whole.data() + whole.size(), number);
        text = std::to_string(number + 1);
        return;
    }
    text.resize(point);
    if (n <= 0 || whole.size() >= 6) return;
    int d = 16;
    while (n % 2 == 0) {
        n /= 2;
        d /= 2;
    }
    std::string fraction = std::to_string(n) + "/" + std::to_string(d);
    std::string converted = whole.empty() ? fraction : whole + " " + fraction;
    // A whole part that leaves no room for the fraction keeps only the whole part, which the
    // validation then finds too large.
    if (converted.size() <= static_cast<std::size_t>(kPriceTextLength)) text = converted;
}

float parseFractionPrice(std::string_view text, int& error) {
    enum State { kNumberOnly, kAfterBlank, kAfterSlash };
    State state = kNumberOnly;
    double number = 0, whole = 0, numerator = 0;
    error = kPriceValid;
    for (char c : text) {
        if (isDigit(c)) {
            number = number * 10 + (c - '0');
        } else if (c == ' ') {
            whole = number;
            number = 0;
            state = kAfterBlank;
        } else if (c == '/') {
            numerator = number;
            number = 0;
            state = kAfterSlash;
        } else {
            error = kPriceInvalidCharacter;
            return 0;
        }
    }
    if (state == kNumberOnly) {
        if (number >= 10000) error = kPriceIntegerTooLarge;
        return error ? 0.0f : static_cast<float>(number);
    }
    if (state == kAfterBlank) {
        error = kPriceFractionIncomplete;
        return 0;
    }
    if (whole > 9999) error = kPriceIntegerTooLarge;
    if (!validFraction(numerator, number)) error = kPriceFractionInvalid;
    if (error) return 0;
    return static_cast<float>(whole) + static_cast<float>(numerator) / static_cast<float>(number);
}

}  // namespace tui
