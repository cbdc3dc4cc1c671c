/*
 * Typed characters, Del, Ctrl-K and the word moves are tried on plain strings, without a screen.
 * The table tests build a new EditBuffer for each call, so nothing carries over from one key to
 * the next. Only D rows get a template, whose slashes split the text into parts that an edit must
 * not cross.
 */
#include "common/tui/fields/field_editing.h"

#include <gtest/gtest.h>

#include "platform/testing/table_cases.h"

namespace tui {
namespace {

using platform::testing::forEachCase;

constexpr std::string_view kDate = "MM/DD/YY";

struct StoreCase {
    char type;
    std::string text;
    int position;
    bool insert;
    int size;
    char typed;
    std::string after;
    bool emptied;
    bool insertAfter;
};

TEST(StoreChar, OverwritesInsertsOrReplaces) {
    const StoreCase cases[] = {
        {'I', "150", 0, false, 9, '2', "2", true, false},
        {'T', "IBM", 0, false, 9, 'X', "X", true, false},
        {'A', "150", 0, false, 9, '2', "250", false, false},
        {'I', "150", 1, false, 9, '2', "120", false, false},
        {'A', "150", 1, true, 9, '9', "1950", false, true},
        {'I', "150", 0, true, 9, '9', "9150", false, true},
        // A full field overwrites even in insert mode, which then ends.
        {'A', "150", 1, true, 4, '9', "190", false, false},
        {'I', "150", 3, false, 9, '7', "1507", false, false},
        // Date fields insert only within the part before the next separator.
        {'D', "05/29/87", 0, true, 9, '1', "10/29/87", false, true},
        {'D', "05/29/87", 1, true, 9, '1', "01/29/87", false, false},
        {'D', "0", 0, true, 9, '1', "10", false, true},
        {'D', "05/", 3, false, 9, '2', "05/2", false, false},
    };
    forEachCase(cases, [](const StoreCase& c) {
        SCOPED_TRACE(std::string(1, c.type) + " \"" + c.text + "\" at " +
                     std::to_string(c.position));
        EditBuffer buffer{c.text, c.position, c.insert};
        EXPECT_EQ(storeChar(buffer, c.typed, c.type, c.type == 'D' ? kDate : "", c.size),
                  c.emptied);
        EXPECT_EQ(buffer.text, c.after);
        EXPECT_EQ(buffer.position, c.position + 1);
        EXPECT_EQ(buffer.insert, c.insertAfter);
    });
}

struct DeleteCase {
    char type;
    std::string text;
    int position;
    std::string afterDel;
    std::string afterCtrlK;
};

// Del at 3 in 05/29/87 pulls the 9 left and blanks the cell before the slash, giving 05/9 /87. In
// the D row holding just 05 no slash lies within the text, so Ctrl-K fills all 8 cells with
// blanks, where an A field is simply cut.
TEST(Deletion, KeepsTemplatePunctuationInPlace) {
    const DeleteCase cases[] = {
        {'D', "05/29/87", 0, "5 /29/87", "  /29/87"},
        {'D', "05/29/87", 3, "05/9 /87", "05/  /87"},
        {'D', "05/29/87", 6, "05/29/7 ", "05/29/  "},
        // On the separator itself (Backspace behind it) the digit before it empties.
        {'D', "05/29/87", 2, "0 /29/87", "05/29/87"},
        {'D', "05", 0, "5 ", "        "},
        {'A', "abc", 1, "ac", "a"},
        {'A', "abc", 3, "abc", "abc"},
        {'I', "150", 0, "50", ""},
    };
    forEachCase(cases, [](const DeleteCase& c) {
        SCOPED_TRACE(std::string(1, c.type) + " \"" + c.text + "\" at " +
                     std::to_string(c.position));
        std::string_view templ = c.type == 'D' ? kDate : "";
        EditBuffer del{c.text, c.position, false};
        deleteChar(del, c.position, c.type, templ, 9);
        EXPECT_EQ(del.text, c.afterDel);
        EditBuffer cut{c.text, c.position, false};
        deleteToEnd(cut, c.type, templ, 9);
        EXPECT_EQ(cut.text, c.afterCtrlK);
    });
}

// wordRight passes the rest of the word and the blanks behind it, or stops at the text's end.
// wordLeft first steps back one cell: from the t of two it crosses both blanks and then the word
// one, ending at 0.
TEST(WordMoves, StopAtTheStartsOfWords) {
    EXPECT_EQ(wordRight("hello world", 0), 6);
    EXPECT_EQ(wordRight("hello world", 6), 11);
    EXPECT_EQ(wordRight("a   b", 1), 4);
    EXPECT_EQ(wordLeft("hello world", 8), 6);
    EXPECT_EQ(wordLeft("hello world", 6), 0);
    EXPECT_EQ(wordLeft("hello world", 11), 6);
    EXPECT_EQ(wordLeft("one  two", 5), 0);
    EXPECT_EQ(wordLeft("x", 1), 0);
}

}  // namespace
}  // namespace tui
