// Price entry: one stock price typed in dollars and fractions down to sixteenths (12 3/8), as
// a fraction alone (5/16) or as a decimal (12.375, turned into the nearest sixteenth).
#pragma once

#include <string>
#include <string_view>

#include "common/tui/fields/field_desc.h"
#include "platform/console.h"

namespace tui {

// A price text holds at most this many characters.
constexpr int kPriceTextLength = 10;

// The validation's error codes; 0 is a valid text.
enum PriceError : int {
    kPriceValid = 0,
    kPriceInvalidCharacter = 1,
    kPriceIntegerTooLarge = 2,
    kPriceFractionIncomplete = 3,
    kPriceFractionInvalid = 4,
};

// The message row 24 shows for an error code; empty for 0 and unknown codes.
std::string_view priceErrorMessage(int error);

// Edits a price at (row, col) from `text` (cut at 10 characters), with `prompt` on row 24 and
// message `help` on F1. The entry is left only with an empty or valid text: an invalid one is
// refused with its message, emptied, and the entry goes on, whatever key ended it. Leaves the
// final text in `text`, the ending key in `extended` and `key`, and returns the price (0 for
// an empty text).
double editPrice(platform::Console& console, const EditorSettings& settings, int& extended,
                 int& key, int row, int col, int help, std::string& text, std::string_view prompt);

// The value of a text in fraction form ("12", "12 3/8", "5/16"); on an error the value is 0
// and `error` holds its code, else 0.
float parseFractionPrice(std::string_view text, int& error);

// As above, and on an error row 24 is cleared and shows the error's message centred, both in
// the edit colours.
float parseFractionPrice(platform::Console& console, const store::ScreenColours& colours,
                         std::string_view text, int& error);

// Whether `ch` typed at `position` keeps `text` on the way to a valid price: a CharVerdict, or
// kCharEndsEdit when it completes a fraction that no further digit could extend.
int checkPriceChar(int position, char ch, std::string_view text);

// A decimal part turned into the nearest sixteenth: "12.5" becomes "12 1/2", ".25" "1/4",
// "12.03" "12", "12.99" "13". Texts without a point stay as they are.
void decimalToFraction(std::string& text);

}  // namespace tui
