/*
 * Checks the price rules first as plain functions, through tables of texts and expected results,
 * and then the whole entry, through scripts of keys typed on a test console. The entry tests share
 * a fixture whose help hook copies row 24 while the entry is still open, because editPrice clears
 * that row before it returns.
 */
#include "common/tui/fields/price_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "common/tui/colour.h"
#include "common/tui/fields/edit_loop.h"
#include "common/tui/fields/field_checks.h"
#include "common/tui/testing/field_test_keys.h"
#include "platform/testing/table_cases.h"

namespace tui {
namespace {

using platform::testing::forEachCase;
using testing::queueKeys;
using testing::TypingConsole;

// The error depends on how far the text got. "12 " stops behind the blank and is incomplete, but
// "12 3/" has passed the slash with a denominator of 0, which no row of valid fractions has, so it
// is invalid. In "3 /8" the blank turns the 3 into the whole part and leaves 0 as the numerator.
TEST(ParseFractionPrice, ValuesAndErrors) {
    struct Case {
        std::string_view text;
        float value;
        int error;
    };
    const Case cases[] = {
        {"", 0, kPriceValid},
        {"12", 12, kPriceValid},
        {"9999", 9999, kPriceValid},
        {"12 3/8", 12.375f, kPriceValid},
        {"5/16", 0.3125f, kPriceValid},
        {"9999 15/16", 9999.9375f, kPriceValid},
        {"12a", 0, kPriceInvalidCharacter},
        {"12.5", 0, kPriceInvalidCharacter},
        {"10000", 0, kPriceIntegerTooLarge},
        {"10000 1/2", 0, kPriceIntegerTooLarge},
        {"12 ", 0, kPriceFractionIncomplete},
        {"9/2", 0, kPriceFractionInvalid},
        {"12 2/4", 0, kPriceFractionInvalid},
        {"12 3/", 0, kPriceFractionInvalid},
        {"3 /8", 0, kPriceFractionInvalid},
        {"12 1/99999999", 0, kPriceFractionInvalid},
        // An invalid pair outranks a whole part that is too large.
        {"10000 1/3", 0, kPriceFractionInvalid},
    };
    forEachCase(cases, &Case::text, [](const Case& c) {
        // Starts at a value that is no error code, so a 0 afterwards shows that the parse set it.
        int error = -1;
        EXPECT_FLOAT_EQ(parseFractionPrice(c.text, error), c.value);
        EXPECT_EQ(error, c.error);
    });
}

// Code 5 is the first one behind the table of messages and, like 0, gives an empty text.
TEST(PriceErrorMessage, TheFourTexts) {
    EXPECT_EQ(priceErrorMessage(1), "Invalid character present in stock transaction.");
    EXPECT_EQ(priceErrorMessage(2), "Integer portion of stock transaction too large.");
    EXPECT_EQ(priceErrorMessage(3), "Fraction portion of stock transaction incomplete.");
    EXPECT_EQ(priceErrorMessage(4), "Fraction portion of stock transaction is an invalid entry.");
    EXPECT_EQ(priceErrorMessage(0), "");
    EXPECT_EQ(priceErrorMessage(5), "");
}

// The filter looks only at the characters typed so far, so it lets some texts through that the
// validation refuses later: "9/" takes a 2 because 9 has no list of denominators, and 9/2 then
// fails as an invalid fraction. For the limit of three decimals, "12.34" takes a 5 since the point
// is three places back, while in "12.345" it is four back and the 6 is refused.
TEST(CheckPriceChar, KeepsTheTextOnTheWayToAValidPrice) {
    struct Case {
        std::string_view text;
        char typed;
        int expected;
    };
    const Case cases[] = {
        {"", 'a', kCharRejected},
        {"", '-', kCharRejected},
        {"", ' ', kCharRejected},
        {"12", ' ', kCharAccepted},
        {"12 ", ' ', kCharRejected},
        {"12.", ' ', kCharRejected},
        {"", '/', kCharRejected},
        {"9", '/', kCharAccepted},
        {"2", '/', kCharRejected},
        {"12", '/', kCharRejected},
        {"11", '/', kCharAccepted},
        {"12 3", '/', kCharAccepted},
        {"12 11", '/', kCharAccepted},
        {"1.", '/', kCharRejected},
        {"", '.', kCharAccepted},
        {"1.2", '.', kCharRejected},
        {"12 ", '.', kCharRejected},
        {"9/", '.', kCharRejected},
        // A numerator begins with an odd digit; 1 may go on to 11, 13 or 15 (or 16).
        {"12 ", '2', kCharRejected},
        {"12 ", '3', kCharAccepted},
        {"12 1", '5', kCharAccepted},
        {"12 1", '2', kCharRejected},
        // The denominators each numerator allows; the last digit of a fraction ends the entry.
        {"12 1/", '2', kCharEndsEdit},
        {"12 1/", '1', kCharAccepted},
        {"12 1/", '3', kCharRejected},
        {"12 3/", '8', kCharEndsEdit},
        {"12 3/", '2', kCharRejected},
        {"12 5/", '8', kCharEndsEdit},
        {"12 7/", '4', kCharRejected},
        {"9/", '2', kCharAccepted},
        {"12 1/1", '6', kCharAccepted},
        {"12 1/1", '2', kCharRejected},
        // At most four whole digits and three decimals.
        {"123", '4', kCharAccepted},
        {"1234", '5', kCharRejected},
        {"12.34", '5', kCharAccepted},
        {"12.345", '6', kCharRejected},
        {".25", '5', kCharAccepted},
    };
    forEachCase(cases, [](const Case& c) {
        SCOPED_TRACE("\"" + std::string(c.text) + "\" typed " + c.typed);
        EXPECT_EQ(checkPriceChar(static_cast<int>(c.text.size()), c.typed, c.text), c.expected);
    });
    // A character typed at the start is checked against the text it is going to replace.
    EXPECT_EQ(checkPriceChar(0, '.', "12 3/8"), kCharRejected);
    // A digit at position 0 is accepted before its neighbours are looked at, whereas the point
    // above is refused because the old text still holds a blank and a slash.
    EXPECT_EQ(checkPriceChar(0, '5', "12 3/8"), kCharAccepted);
}

// The decimals are multiplied by 16, raised by 0.5 and cut to a whole number. For .03 that is
// 0.98, so 0 and no fraction; for .938 it is about 15.5, so 15/16; for .99 it is 16.34, so 16,
// which carries into the whole part. "12345 15/16" would need 11 characters, one more than a price
// text holds, so only "12345" stays.
TEST(DecimalToFraction, NearestSixteenth) {
    struct Case {
        std::string text, after;
    };
    const Case cases[] = {
        {"12.5", "12 1/2"},
        {".25", "1/4"},
        {"12.03", "12"},
        {"12.99", "13"},
        {".99", "1"},
        {"9999.99", "10000"},
        {"12.375", "12 3/8"},
        {"1.938", "1 15/16"},
        {"12", "12"},
        {"12.", "12"},
        {".", ""},
        {"123456.5", "123456"},
        // No room left for the fraction in ten characters.
        {"12345.938", "12345"},
    };
    forEachCase(cases, &Case::text, [](const Case& c) {
        // A copy, because the conversion changes its argument in place and the case is const.
        std::string text = c.text;
        decimalToFraction(text);
        EXPECT_EQ(text, c.after);
    });
}

constexpr int kRow = 8, kCol = 27;

// The console lives through all edits of one test, so the count of beeps runs on from one edit to
// the next. Tests with several edits compare it with an earlier count or with a running sum.
class EditPriceTest : public ::testing::Test {
  protected:
    EditPriceTest() {
        settings.colours = store::defaultScreenColours();
        settings.help = [this](int number) {
            helpAsked = number;
            row24 = console.chars(24, 0, 80);
        };
    }

    // Edits `start` with the keys of `script`; the price, with the final text in `text`.
    double edit(std::string_view start, std::string_view script) {
        queueKeys(console, script);
        // The same member carries the starting text in and the final text out.
        text = start;
        double value = editPrice(console.console, settings, extended, key, kRow, kCol, 6, text,
                                 "Enter the day's High Price.");
        EXPECT_TRUE(console.typing->keys.empty()) << "the entry ended before the script did";
        EXPECT_EQ(console.typing->readsPastEnd, 0) << "the entry outlasted the script";
        return value;
    }

    // Strips the blanks on both sides, since an error message stands centred in the row; a blank
    // row gives an empty string.
    std::string messageOnRow24() {
        std::size_t first = row24.find_first_not_of(' ');
        std::size_t last = row24.find_last_not_of(' ');
        return first == std::string::npos ? "" : row24.substr(first, last - first + 1);
    }
    std::string shown() { return console.chars(kRow, kCol, 10); }

    TypingConsole console;
    EditorSettings settings;
    std::string text;
    std::string row24;  // row 24 as it stood when F1 was pressed
    int helpAsked = -1;
    // Neither value is one that the tests expect, so a match shows that editPrice has set both.
    int extended = -1, key = -1;
};

TEST_F(EditPriceTest, DecimalsBecomeTheNearestSixteenth) {
    struct Case {
        std::string_view typed, text;
        double value;
    };
    const Case cases[] = {
        {"12.5", "12 1/2", 12.5},
        {".25", "1/4", 0.25},
        {"12.03", "12", 12},
        {"12.99", "13", 13},
    };
    forEachCase(cases, &Case::typed, [&](const Case& c) {
        EXPECT_DOUBLE_EQ(edit("", std::string(c.typed) + "<Enter>"), c.value);
        EXPECT_EQ(text, c.text);
        // Padded to the full ten characters, so that digits of a longer typed text left on the
        // screen would fail the test: "12.03" must leave just "12".
        EXPECT_EQ(shown(), std::string(c.text) + std::string(10 - c.text.size(), ' '));
        EXPECT_EQ(std::make_pair(extended, key), std::make_pair(0, 13));
    });
    // Checked once, after the last case: the cell is back in the field colours and the prompt is
    // gone from row 24.
    const store::ScreenColours& c = settings.colours;
    EXPECT_EQ(console.cell(kRow, kCol).attr, attributeOf(c.fieldFg, c.fieldBg));
    EXPECT_EQ(console.chars(24, 0, 80), std::string(80, ' '));
    EXPECT_TRUE(console.console.video.cursorHidden);
    EXPECT_EQ(console.beeps(), 0);
}

// The 8 behind "3/" completes the fraction and ends the entry without Enter, yet it is reported as
// 0 and 13, just as Enter is. In "12 1/126" the 2 is refused with a beep and the 6 makes 1/16,
// which gives 12.0625; that 6 is merely accepted, so Enter has to follow.
TEST_F(EditPriceTest, ACompletedFractionEndsTheEntry) {
    EXPECT_DOUBLE_EQ(edit("", "12 3/8"), 12.375);
    EXPECT_EQ(std::make_pair(extended, key), std::make_pair(0, 13));
    // 1/1 may become 1/16: the entry waits, and only a 6 is taken there.
    EXPECT_DOUBLE_EQ(edit("", "12 1/126<Enter>"), 12.0625);
    EXPECT_EQ(text, "12 1/16");
    EXPECT_EQ(console.beeps(), 1);
    // A numerator cannot begin with 2, so 12 2/4 cannot be typed: 2 and 4 are refused, and
    // the "/" behind the blank too.
    EXPECT_DOUBLE_EQ(edit("", "12 2/4<C-D><Enter>"), 0);
    // One beep from the edit before, and three here for the refused 2, "/" and 4.
    EXPECT_EQ(console.beeps(), 1 + 3);
}

// In the second script the cursor goes to the end and three places left, onto the 3, where the 7
// makes "12 7/8". Home and one step right then put the 5 over the 2, giving "15 7/8", or 15.875.
// That 5 is stored at position 1, so nothing behind it is wiped.
TEST_F(EditPriceTest, TheFirstCharacterReplacesTheOldPrice) {
    EXPECT_DOUBLE_EQ(edit("12 3/8", "5<F1><Enter>"), 5);
    EXPECT_EQ(helpAsked, 6);
    EXPECT_EQ(messageOnRow24(), "Enter the day's High Price.");
    EXPECT_EQ(shown(), "5         ");
    // Elsewhere the text is overwritten in place; the word keys are Home and End.
    EXPECT_DOUBLE_EQ(edit("12 3/8", "<C-Right><Left><Left><Left>7<C-Left><Right>5<Enter>"), 15.875);
}

// Each script types a text that the filter lets through but the validation refuses. "9999.99" is
// rounded up to "10000" before it is checked, which makes it too large.
TEST_F(EditPriceTest, InvalidTextIsRefusedWithItsMessageEvenOnEsc) {
    struct Case {
        std::string_view script;
        int error;
    };
    const Case cases[] = {
        {"9/2<Esc>", kPriceFractionInvalid},
        {"12 <Enter>", kPriceFractionIncomplete},
        {"9999.99<Enter>", kPriceIntegerTooLarge},
        {"12 <Down>", kPriceFractionIncomplete},
    };
    forEachCase(cases, &Case::script, [&](const Case& c) {
        int beeps = console.beeps();
        // The entry stays open, emptied, with the message; Esc then leaves the empty price.
        EXPECT_DOUBLE_EQ(edit("", std::string(c.script) + "<F1><Esc>"), 0);
        // Row 24 was copied at F1, after the refusal and before the Esc that leaves.
        EXPECT_EQ(messageOnRow24(), priceErrorMessage(c.error));
        EXPECT_EQ(console.beeps(), beeps + 1);
        EXPECT_EQ(text, "");
        // The reported key is the Esc that left the empty entry, not the key that ended the
        // refused round.
        EXPECT_EQ(std::make_pair(extended, key), std::make_pair(0, 27));
        EXPECT_EQ(console.chars(24, 0, 80), std::string(80, ' '));
    });
    // A text the caller gave is checked the same way.
    EXPECT_DOUBLE_EQ(edit("1x", "<Enter><F1><Esc>"), 0);
    // The starting text does not pass through the character filter, so the "x" is found only by
    // the parse after Enter.
    EXPECT_EQ(messageOnRow24(), priceErrorMessage(kPriceInvalidCharacter));
}

// An empty text skips the validation, so any key that ends the edit leaves at once, without a
// beep. The Up key shows that extended and key are passed on for keys other than Enter and Esc.
TEST_F(EditPriceTest, AnEmptyPriceLeaves) {
    EXPECT_DOUBLE_EQ(edit("12", "<C-D><Esc>"), 0);
    EXPECT_EQ(text, "");
    EXPECT_DOUBLE_EQ(edit("", "<Up>"), 0);
    EXPECT_EQ(std::make_pair(extended, key), std::make_pair(1, 72));
    EXPECT_EQ(console.beeps(), 0);
}

// "1234 13/16" has exactly ten characters. The last 6 does not count as completing a fraction, so
// it is the full field that ends the entry, and the key reported is the 6 itself instead of 13.
TEST_F(EditPriceTest, ATenthCharacterEndsTheEntry) {
    EXPECT_DOUBLE_EQ(edit("", "1234 13/16"), 1234.8125);
    EXPECT_EQ(std::make_pair(extended, key), std::make_pair(0, int('6')));
}

// Calls editPrice directly, because the fixture's edit expects no reads behind the end of the
// script.
TEST_F(EditPriceTest, AConsoleWithoutKeysLeavesAnInvalidPriceEmpty) {
    // The used-up keyboard gives Esc: the first refuses the text, the second leaves.
    queueKeys(console, "12 ");
    text.clear();
    EXPECT_DOUBLE_EQ(editPrice(console.console, settings, extended, key, kRow, kCol, 0, text, ""),
                     0);
    // Exactly two reads show that the loop ends without further keys: the refusal empties the
    // text, and an empty text is enough to leave.
    EXPECT_EQ(console.typing->readsPastEnd, 2);
    EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace tui
