/*
 * Typed characters, dates and numbers run through the field checks in tables, and the outcome is
 * compared with the expected code and text. The checks work in place: they may uppercase the
 * character, correct the date or replace the number's text, so the loops hand them a fresh copy of
 * the row's text and look at that copy afterwards. The date tests go through typeDateDigit, which
 * adds the store step that follows the check in an edit.
 */
#include "common/tui/fields/field_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/table_cases.h"

namespace tui {
namespace {

using platform::testing::forEachCase;

struct CharCase {
    char type;
    std::string_view allowed;
    std::string text;
    int position;
    char typed;
    int expected;
    char stored;  // the character after the filter (uppercased)
};

// The same character can pass or fail by position. In a T field holding BRK-A, a b typed at 4
// replaces the A and is accepted, while at 5 it would be a second character behind the dash and is
// refused. Uppercasing doesn't depend on acceptance: the x refused in the C row still comes back
// as X.
TEST(ValidateChar, FiltersEachType) {
    const CharCase cases[] = {
        {'A', "", "", 0, '~', kCharAccepted, '~'},
        {'A', "", "", 0, '\x7f', kCharRejected, '\x7f'},
        {'B', "", "", 0, 'a', kCharAccepted, 'A'},
        {'B', "", "", 0, '-', kCharRejected, '-'},
        {'C', "AI", "", 0, 'a', kCharAccepted, 'A'},
        {'C', "AI", "", 0, 'x', kCharRejected, 'X'},
        {'I', "", "15", 2, '0', kCharAccepted, '0'},
        {'I', "", "", 0, '-', kCharRejected, '-'},
        {'N', "", "", 0, '-', kCharAccepted, '-'},
        {'N', "", "5", 1, '-', kCharRejected, '-'},
        {'N', "", "-5", 0, '-', kCharRejected, '-'},
        {'N', "", "5", 1, '.', kCharRejected, '.'},
        {'M', "", "12", 2, '.', kCharAccepted, '.'},
        {'M', "", "1.2", 3, '.', kCharRejected, '.'},
        {'M', "", "", 0, '-', kCharAccepted, '-'},
        {'T', "", "BRK-", 4, 'a', kCharAccepted, 'A'},
        {'T', "", "BRK-A", 5, 'b', kCharRejected, 'B'},
        {'T', "", "BRK-A", 4, 'b', kCharAccepted, 'B'},
        {'T', "", "", 0, '-', kCharRejected, '-'},
        {'T', "", "BRK", 3, '-', kCharAccepted, '-'},
        {'T', "", "BRK-A", 5, '-', kCharRejected, '-'},
        {'T', "", "BRK", 3, '.', kCharRejected, '.'},
        {'U', "", "", 0, 'y', kCharAccepted, 'Y'},
        {'S', "", "", 0, ' ', kCharAccepted, ' '},
        {'Q', "", "", 0, '!', kCharAccepted, '!'},
        {'D', "", "", 0, '2', kCharRejected, '2'},
    };
    forEachCase(cases, [](const CharCase& c) {
        SCOPED_TRACE(std::string("type ") + c.type + " text \"" + c.text + "\" typed " + c.typed);
        std::string text = c.text;
        char ch = c.typed;
        int key = static_cast<unsigned char>(c.typed);
        EXPECT_EQ(validateChar(c.position, ch, key, c.type, c.allowed, text), c.expected);
        EXPECT_EQ(ch, c.stored);
        // The key has to follow the uppercased character, since an edit reports the key that ended
        // it: y filling a U field is reported as Y.
        EXPECT_EQ(key, static_cast<unsigned char>(c.stored));
        EXPECT_EQ(text, c.text);
    });
}

struct DateCase {
    std::string text;
    int position;
    char typed;
    int expected;
    std::string after;  // the text once an accepted digit is stored over its position
};

// The check, then the digit stored as the editor stores it in overwrite mode.
std::string typeDateDigit(const DateCase& c, int& result, std::string_view format = "MDY/") {
    std::string text = c.text;
    result = checkDateChar(c.typed, c.position, text, format);
    if (result == kCharRejected) return text;
    auto p = static_cast<std::size_t>(c.position);
    // Inside the text the digit replaces the old one; at its end it is appended, as with the slash
    // typed at position 2 of 05.
    if (p < text.size())
        text[p] = c.typed;
    else
        text.push_back(c.typed);
    return text;
}

// Some clashes are refused, others are settled by correcting the digits that stay. A 0 typed over
// the 1 of 12/31/87 gives February 31, and the day becomes 21 as its 3 turns into 2. From 12/39/87
// the same step gives 29, which 1987 lacks, so the day ends at 28; 1988 keeps 29. April's 31 drops
// to 30 instead. The year 00 must be read as 2000, because 1900 was no leap year and would lose
// February 29.
TEST(CheckDateChar, FollowsTheCalendarDigitByDigit) {
    const DateCase cases[] = {
        // Month digits.
        {"", 0, '1', kCharAccepted, "1"},
        {"", 0, '2', kCharRejected, ""},
        {"1", 1, '2', kCharAccepted, "12"},
        {"1", 1, '3', kCharRejected, "1"},
        {"0", 1, '0', kCharRejected, "0"},
        {"10/15/87", 0, '0', kCharCorrected, "01/15/87"},
        {"03/15/87", 0, '1', kCharCorrected, "10/15/87"},
        {"12/31/87", 0, '0', kCharCorrected, "02/21/87"},
        {"12/39/87", 0, '0', kCharCorrected, "02/28/87"},
        {"12/39/88", 0, '0', kCharCorrected, "02/29/88"},
        {"03/31/87", 1, '2', kCharCorrected, "02/21/87"},
        {"03/31/87", 1, '4', kCharCorrected, "04/30/87"},
        {"01/31/87", 1, '9', kCharCorrected, "09/30/87"},
        // Day digits.
        {"05/29/87", 3, '3', kCharCorrected, "05/31/87"},
        {"04/29/87", 3, '3', kCharCorrected, "04/30/87"},
        {"05/", 3, '4', kCharRejected, "05/"},
        {"02/", 3, '3', kCharRejected, "02/"},
        {"02/", 3, '2', kCharAccepted, "02/2"},
        {"05/0", 4, '0', kCharRejected, "05/0"},
        {"05/3", 4, '1', kCharAccepted, "05/31"},
        {"05/3", 4, '2', kCharRejected, "05/3"},
        {"04/3", 4, '1', kCharRejected, "04/3"},
        {"04/3", 4, '0', kCharAccepted, "04/30"},
        {"02/2", 4, '9', kCharAccepted, "02/29"},  // no year yet: could be a leap year
        {"02/28/87", 4, '9', kCharRejected, "02/28/87"},
        {"02/28/88", 4, '9', kCharAccepted, "02/29/88"},
        // Year digits, read through the century window.
        {"02/29/", 6, '9', kCharAccepted, "02/29/9"},
        {"02/29/8", 7, '7', kCharCorrected, "02/28/87"},
        {"02/29/0", 7, '0', kCharAccepted, "02/29/00"},
        {"02/29/0", 7, '1', kCharCorrected, "02/28/01"},
        {"02/28/00", 4, '9', kCharAccepted, "02/29/00"},
        {"02/28/01", 4, '9', kCharRejected, "02/28/01"},
        {"12/39/00", 0, '0', kCharCorrected, "02/29/00"},
        // Separators and positions past the date pass unchecked; letters never do.
        {"05/29/87", 0, 'a', kCharRejected, "05/29/87"},
        {"05", 2, '/', kCharAccepted, "05/"},
        {"05/29/87", 8, 'x', kCharAccepted, "05/29/87x"},
    };
    forEachCase(cases, [](const DateCase& c) {
        SCOPED_TRACE("\"" + c.text + "\" position " + std::to_string(c.position) + " typed " +
                     c.typed);
        int result = -1;
        EXPECT_EQ(typeDateDigit(c, result), c.after);
        EXPECT_EQ(result, c.expected);
    });
}

TEST(CheckDateChar, FollowsTheOrderOfTheDateFormat) {
    EXPECT_EQ(buildDateTemplate("DMY-"), "DD-MM-YY");
    int result = -1;
    // With the day first, the 4 completes month 04 and the day in front of it falls from 31 to 30.
    // typeDateDigit reads only text, position and typed, so the last two values in the braces have
    // no effect.
    EXPECT_EQ(typeDateDigit({"31-0", 4, '4', kCharCorrected, ""}, result, "DMY-"), "30-04");
    EXPECT_EQ(result, kCharCorrected);
    EXPECT_EQ(typeDateDigit({"", 0, '4', kCharRejected, ""}, result, "DMY-"), "");
}

TEST(BuildDateTemplate, StartUpFormat) {
    EXPECT_EQ(buildDateTemplate(), "MM/DD/YY");
}

// An empty limit is not tested. When a value is out of range, the text becomes the limit's own
// text and the returned number follows it: 12.5 against a maximum of 12 gives the text 12 and the
// value 12.
TEST(ClampNumber, ReplacesValuesOutsideTheLimits) {
    struct Case {
        std::string_view maximum, minimum;
        std::string text, after;
        double value;
    };
    const Case cases[] = {
        {"100", "0", "150", "100", 100},
        {"100", "0", "50", "50", 50},
        {"", "10", "5", "10", 10},
        {"", "", "-5", "-5", -5},
        {"12", "", "12.5", "12", 12},
        {"100", "", "-3.5", "-3.5", -3.5},
        // Both tests look at the typed value, so with crossed limits the minimum wins.
        {"5", "10", "7", "10", 10},
    };
    forEachCase(cases, &Case::text, [](const Case& c) {
        std::string text = c.text;
        EXPECT_DOUBLE_EQ(clampNumber(c.maximum, c.minimum, text), c.value);
        EXPECT_EQ(text, c.after);
    });
}

// The size counts the NUL, so size 9 gives 8 cells and 1000 becomes three blanks and 1,000.
// Leading zeros go, yet a zero value keeps one: 007 shows 7, 0.5 shows .5, and 0.00 stays. Size 7
// leaves 6 cells, one too few for 123,456, so those digits stay ungrouped.
TEST(FormatNumberDisplay, GroupsAndRightAligns) {
    struct Case {
        std::string text;
        int size;
        std::string shown;
    };
    const Case cases[] = {
        {"1234567", 11, " 1,234,567"},
        {"1000", 9, "   1,000"},
        {"0", 5, "   0"},
        {"0.00", 6, " 0.00"},
        {"007", 5, "   7"},
        {"0.5", 5, "  .5"},
        {"-1234.5", 10, " -1,234.5"},
        {"00", 4, "  0"},
        {"-0", 4, " -0"},
        {"123", 4, "123"},
        {"123456", 7, "123456"},  // no room for the comma
    };
    forEachCase(cases, &Case::text, [](const Case& c) {
        std::string text = c.text;
        formatNumberDisplay(text, c.size);
        EXPECT_EQ(text, c.shown);
    });
}

}  // namespace
}  // namespace tui
