#include "common/tui/fields/field_checks.h"

#include <algorithm>
#include <charconv>

namespace tui {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isPrintable(char c) {
    return c >= 32 && c <= 126;
}
bool contains(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

// a–z become A–Z, in the character and in the key the caller will see.
void uppercase(char& ch, int& key) {
    if (ch >= 'a' && ch <= 'z') {
        ch = static_cast<char>(ch - 'a' + 'A');
        key = static_cast<unsigned char>(ch);
    }
}

int verdict(bool accepted) {
    return accepted ? kCharAccepted : kCharRejected;
}

// Types N and M: a "-" only as the first character and only once.
bool minusAllowed(int position, std::string_view text) {
    return position == 0 && !contains(text, '-');
}

// Type T: one "-", never first; once there, only the character right after it may be typed.
int checkTickerChar(int position, char ch, std::string_view text) {
    std::size_t dash = text.find('-');
    if (ch == '-') return verdict(position > 0 && dash == std::string_view::npos);
    if (!isLetter(ch) && !isDigit(ch)) return kCharRejected;
    return verdict(dash == std::string_view::npos ||
                   static_cast<std::size_t>(position) == dash + 1);
}

// The number at the start of a numeric field's text ("-12.5", "7", "-", "."), read the same
// whatever the host's locale says about decimal points; a text without digits is 0.
double valueOf(std::string_view text) {
    double value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    bool negative = first != last && *first == '-';
    if (negative) ++first;
    std::from_chars(first, last, value, std::chars_format::fixed);
    return negative ? -value : value;
}

}  // namespace

int validateChar(int position, char& ch, int& key, char type, std::string_view allowed,
                 std::string& text, std::string_view dateFormat) {
    if (!isPrintable(ch)) return kCharRejected;
    switch (type) {
        case 'B':
            uppercase(ch, key);
            return verdict(isLetter(ch) || isDigit(ch));
        case 'C':
            uppercase(ch, key);
            return verdict(contains(allowed, ch));
        case 'D':
            return checkDateChar(ch, position, text, dateFormat);
        case 'I':
            return verdict(isDigit(ch));
        case 'M':
            if (ch == '.') return verdict(!contains(text, '.'));
            [[fallthrough]];
        case 'N':
            if (ch == '-') return verdict(minusAllowed(position, text));
            return verdict(isDigit(ch));
        case 'T':
            uppercase(ch, key);
            return checkTickerChar(position, ch, text);
        case 'U':
            uppercase(ch, key);
            return kCharAccepted;
        default:  // A, S and any other letter take every printable character
            return kCharAccepted;
    }
}

double clampNumber(std::string_view maximum, std::string_view minimum, std::string& text) {
    double typed = valueOf(text);
    if (!maximum.empty() && typed > valueOf(maximum)) text = maximum;
    if (!minimum.empty() && typed < valueOf(minimum)) text = minimum;
    return valueOf(text);
}

void formatNumberDisplay(std::string& text, int size) {
    std::size_t width = size > 1 ? static_cast<std::size_t>(size - 1) : 0;
    std::string shown;
    std::string plain;
    if (text == "0" || text == "0.00") {
        shown = plain = text;
    } else {
        bool negative = !text.empty() && text[0] == '-';
        std::string_view rest = std::string_view(text).substr(negative ? 1 : 0);
        std::size_t point = std::min(rest.find('.'), rest.size());
        std::string_view whole = rest.substr(0, point);
        std::string_view decimals = rest.substr(point);
        whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
        // A zero typed as "00" or "-0" would otherwise show as nothing at all.
        if (whole.empty() && decimals.empty()) whole = "0";
        std::string grouped;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
            grouped += whole[i];
        }
        std::string sign = negative ? "-" : "";
        shown = sign + grouped + std::string(decimals);
        plain = sign + std::string(whole) + std::string(decimals);
    }
    // A number whose commas would run past the field's last cell is shown without them.
    if (shown.size() > width) shown = plain;
    if (shown.size() < width) shown.insert(0, width - shown.size(), ' ');
    text = shown;
}

bool isTemplatePunctuation(std::string_view templateText, int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= templateText.size()) return false;
    char c = templateText[static_cast<std::size_t>(position)];
    return c > ' ' && c <= '~' && !isLetter(c) && !isDigit(c);
}

}  // namespace tui
