/*
 * Decides which texts can be a ticker or a security's name, and words the refusals.
 */
#include "tools/ctrv/suite/ticker_rules.h"

#include "common/tui/fields/field_checks.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/price_history.h"

namespace ctrv {

std::optional<std::string> normalisedTicker(std::string_view text) {
    if (text.empty() || text.size() > kMaxTickerLength) return std::nullopt;
    std::string field;
    for (char typed : text) {
        char ch = typed;
        int key = static_cast<unsigned char>(typed);
        // Each character is judged against the field built so far, as if typed, since a "-"
        // depends on what precedes it. The first refusal rejects the whole text.
        if (tui::validateChar(static_cast<int>(field.size()), ch, key, 'T', "", field) !=
            tui::kCharAccepted)
            return std::nullopt;
        field.push_back(ch);
    }
    return field;
}

std::string tickerRefusal(std::string_view text) {
    return "\"" + escaped(text) +
           "\" is no ticker: 1 to 8 letters and digits, with at most one \"-\" (not first) "
           "followed by one letter or digit";
}

std::string nameRefusal(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength)
        return "the name must have 1 to 35 characters";
    // Bytes above 127 are refused whether char is signed or not: they fall below the space or
    // above the tilde.
    for (char c : name)
        if (c < ' ' || c > '~') return "the name may hold only printable ASCII characters";
    return "";
}

}  // namespace ctrv
