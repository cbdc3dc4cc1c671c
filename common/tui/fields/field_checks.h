// The checks of the field editor that need no screen: the character filter of each field type,
// the per-digit calendar check of date fields, the limits of numeric fields and the display
// form of numbers.
#pragma once

#include <string>
#include <string_view>

#include "common/store/market_date.h"

namespace tui {

// What a filter says about one typed character.
enum CharVerdict : int {
    kCharAccepted = 0,
    kCharRejected = 1,
    kCharCorrected = 2,  // accepted after digits already in the text were corrected
};

// The character filter of field `type` for `ch` typed at `position` of `text`. Types B, C, T
// and U uppercase the character, in both `ch` and `key`; type D leaves its corrections in
// `text`. Characters outside 32..126 are rejected.
int validateChar(int position, char& ch, int& key, char type, std::string_view allowed,
                 std::string& text, std::string_view dateFormat = store::kDateFormat);

// The calendar check of a digit typed at `position` of a date text laid out as "MM/DD/YY" in
// the order of `dateFormat`; positions other than 0, 1, 3, 4, 6 and 7 pass unchecked. The two
// year digits stand for the year of the century window (00 is 2000).
int checkDateChar(char ch, int position, std::string& text,
                  std::string_view dateFormat = store::kDateFormat);

// "MM/DD/YY" in the order and with the separator of `dateFormat`.
std::string buildDateTemplate(std::string_view dateFormat = store::kDateFormat);

// Replaces `text` by `maximum` when its value is above the maximum's and by `minimum` when it
// is below the minimum's (an empty limit text is no limit; both tests use the value as typed).
// Returns the value of the final text.
double clampNumber(std::string_view maximum, std::string_view minimum, std::string& text);

// The text of an N or M field as it is shown after the edit: digits grouped in threes,
// leading zeros dropped, right-aligned in the field's size − 1 cells.
void formatNumberDisplay(std::string& text, int size);

// Whether the template character at `position` is punctuation, which the editor types itself.
bool isTemplatePunctuation(std::string_view templateText, int position);

}  // namespace tui
