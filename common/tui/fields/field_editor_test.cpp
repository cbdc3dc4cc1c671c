#include "common/tui/fields/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/tui/colour.h"
#include "common/tui/testing/field_test_keys.h"
#include "platform/testing/table_cases.h"

namespace tui {
namespace {

using platform::testing::forEachCase;
using testing::queueKeys;
using testing::TypingConsole;

constexpr int kRow = 5, kCol = 20;
using Ending = std::pair<int, int>;  // the extended flag and the code of the key that ended

// One field on a typing console, its buffers allocated, edited by key scripts. F1 records the
// field and the cursor as they stand, which is how a test looks into an edit in progress.
class EditFieldTest : public ::testing::Test {
  protected:
    EditFieldTest() {
        settings.colours = store::defaultScreenColours();
        settings.help = [this](int number) {
            helpAsked.push_back(number);
            during.push_back({shown(), console.console.video.cursorCol - kCol});
        };
    }
    ~EditFieldTest() override { freeFieldBuffers(std::span(&desc, 1)); }

    FieldDesc& field(char type, int size, std::string_view current = "") {
        desc.row = kRow;
        desc.column = kCol;
        desc.type = type;
        desc.size = static_cast<std::uint16_t>(size);
        allocFieldBuffers(console.console, std::span(&desc, 1));
        desc.current.assign(current);
        return desc;
    }

    Ending edit(std::string_view script) {
        queueKeys(console, script);
        int key = -1;
        int extended = editField(console.console, settings, desc, key);
        EXPECT_TRUE(console.typing->keys.empty()) << "the edit ended before the script did";
        EXPECT_EQ(console.typing->readsPastEnd, 0) << "the edit outlasted the script";
        return {extended, key};
    }

    // The edit from `current` again, for a table of cases on one field.
    Ending editFrom(std::string_view current, std::string_view script) {
        desc.current.assign(current);
        return edit(script);
    }

    std::string shown() { return console.chars(kRow, kCol, desc.size - 1); }

    struct During {
        std::string shown;
        int position;
        friend bool operator==(const During&, const During&) = default;
        friend std::ostream& operator<<(std::ostream& out, const During& d) {
            return out << '"' << d.shown << "\" at " << d.position;
        }
    };

    TypingConsole console;
    EditorSettings settings;
    FieldDesc desc;
    std::vector<int> helpAsked;
    std::vector<During> during;
};

TEST_F(EditFieldTest, DateFieldTypesItsSeparatorsAndChecksTheCalendar) {
    field('D', 9);
    // After 1 and 2 the template's "/" comes by itself and the cursor stands behind it; 4 as a
    // first day digit is refused; the last digit fills the field and ends the edit.
    EXPECT_EQ(edit("12<F1>42987"), Ending(0, '7'));
    EXPECT_EQ(during[0], (During{"12/DD/YY", 3}));
    EXPECT_EQ(desc.templateText, "MM/DD/YY");
    EXPECT_EQ(desc.result.view(), "12/29/87");
    EXPECT_EQ(shown(), "12/29/87");
    EXPECT_EQ(console.beeps(), 1);
}

TEST_F(EditFieldTest, DateFieldShowsItsCorrectionsAtOnce) {
    field('D', 9, "05/29/87");
    // Right onto the separator: the template types it, and the cursor stands on the day.
    edit("<Right><Right>3<F1><Enter>");
    EXPECT_EQ(during[0], (During{"05/31/87", 4}));
    EXPECT_EQ(editFrom("04/29/87", "<Right><Right>3<Enter>"), Ending(0, 13));
    EXPECT_EQ(desc.result.view(), "04/30/87");
    // 02/29/00 stands, 2000 being a leap year; the year 01 behind it takes the day back to 28.
    EXPECT_EQ(editFrom("", "022900"), Ending(0, '0'));
    EXPECT_EQ(desc.result.view(), "02/29/00");
    editFrom("", "022901");
    EXPECT_EQ(desc.result.view(), "02/28/01");
    EXPECT_EQ(console.beeps(), 0);
}

TEST_F(EditFieldTest, DateFieldDeletesAroundItsSeparators) {
    field('D', 9, "05/29/87");
    // From the end: the year digits go, then the separator takes the digit before it along.
    EXPECT_EQ(edit("<End><BS><BS><BS><F1>888"), Ending(0, '8'));
    EXPECT_EQ(during[0], (During{"05/2 /  ", 4}));
    EXPECT_EQ(desc.result.view(), "05/28/88");
    // Del closes up only the part under the cursor; Ctrl-K blanks the rest of that part.
    editFrom("05/29/87", "<Del><F1><C-K><F1><Enter>");
    EXPECT_EQ(during[1].shown, "5 /29/87");
    EXPECT_EQ(during[2].shown, "  /29/87");
    EXPECT_EQ(desc.result.view(), "  /29/87");
}

TEST_F(EditFieldTest, FirstDigitReplacesANumbersText) {
    field('I', 9, "150").maximum = "100";
    // The field is blanked as the 2 replaces 150, so no rest of the old number shows.
    edit("2<F1><Enter>");
    EXPECT_EQ(during[0].shown, "2       ");
    EXPECT_EQ(desc.result.view(), "2");
    EXPECT_DOUBLE_EQ(desc.value, 2);
    // A value above the maximum becomes the maximum's text.
    editFrom("150", "<End>0<Enter>");
    EXPECT_EQ(desc.result.view(), "100");
    EXPECT_DOUBLE_EQ(desc.value, 100);
}

TEST_F(EditFieldTest, TickerFieldTakesOneDashAndOneCharacterBehindIt) {
    field('T', 9, "BRK-");
    EXPECT_EQ(edit("<End>ab<Enter>"), Ending(0, 13));
    EXPECT_EQ(desc.result.view(), "BRK-A");
    EXPECT_EQ(console.beeps(), 1);
    editFrom("", "-x<Enter>");
    EXPECT_EQ(desc.result.view(), "X");
    EXPECT_EQ(console.beeps(), 2);
}

TEST_F(EditFieldTest, MoneyFieldShowsGroupsButKeepsTheDigits) {
    field('M', 11, "1234567");
    edit("<Enter>");
    EXPECT_EQ(desc.result.view(), "1234567");
    EXPECT_DOUBLE_EQ(desc.value, 1234567);
    EXPECT_EQ(shown(), " 1,234,567");
    const store::ScreenColours& c = settings.colours;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(console.cell(kRow, kCol + i).attr, attributeOf(c.fieldFg, c.fieldBg));
}

TEST_F(EditFieldTest, KeysThatEndTheEdit) {
    field('A', 9, "abc");
    const std::pair<std::string_view, Ending> cases[] = {
        {"<Right><Right><Right><Right>", {1, 77}},  // at the end of the text
        {"<Left>", {1, 75}},                        // at position 0
        {"<C-Left>", {1, 115}},
        {"<End><C-Right>", {1, 116}},
        {"<Up>", {1, 72}},
        {"<Down>", {1, 80}},
        {"<PgUp>", {1, 73}},
        {"<PgDn>", {1, 81}},
        {"<C-Home>", {1, 119}},
        {"<C-End>", {1, 117}},
        {"<C-PgUp>", {1, 132}},
        {"<C-PgDn>", {1, 118}},
        {"<Enter>", {0, 13}},
        {"<C-Enter>", {0, 10}},
        {"+", {0, '+'}},
        {"<C-BS>", {0, 127}},
        {"<Esc>", {0, 27}},
    };
    forEachCase(cases, [&](const auto& c) {
        const auto& [script, ending] = c;
        SCOPED_TRACE(std::string(script));
        EXPECT_EQ(editFrom("abc", script), ending);
        EXPECT_EQ(desc.result.view(), "abc");
    });
    // Right that reaches the cell behind the last one leaves the field too.
    field('A', 4, "abc");
    EXPECT_EQ(edit("<Right><Right><Right>"), Ending(1, 77));
}

TEST_F(EditFieldTest, KeysThatDoNotEndTheEdit) {
    field('A', 9, "ab");
    // Ctrl-C, a control character, a character above 126 and Home/End change nothing.
    EXPECT_EQ(edit("<C-C><C-A>é<Home><End><Enter>"), Ending(0, 13));
    EXPECT_EQ(desc.result.view(), "ab");
    EXPECT_EQ(console.beeps(), 0);
}

TEST_F(EditFieldTest, AFullFieldEndsWithTheTypedCharacter) {
    field('U', 2);  // a Y/N answer
    EXPECT_EQ(edit("y"), Ending(0, 'Y'));
    EXPECT_EQ(desc.result.view(), "Y");
    // No character goes behind the last cell.
    EXPECT_EQ(editFrom("Y", "<End>n<Enter>"), Ending(0, 13));
    EXPECT_EQ(desc.result.view(), "Y");
    EXPECT_EQ(console.beeps(), 1);
}

TEST_F(EditFieldTest, AllowedCharactersAreUppercasedOthersRefused) {
    field('C', 2);
    desc.allowed = "AI";
    EXPECT_EQ(edit("xa"), Ending(0, 'A'));
    EXPECT_EQ(desc.result.view(), "A");
    EXPECT_EQ(console.beeps(), 1);
}

TEST_F(EditFieldTest, RequiredFieldCannotBeLeftEmptyExceptByEsc) {
    field('A', 9).required = 1;
    // Enter and Down beep and stay; so does the key that empties the field.
    EXPECT_EQ(edit("<Enter><Down>x<C-D><Enter>y<Enter>"), Ending(0, 13));
    EXPECT_EQ(console.beeps(), 4);
    EXPECT_EQ(desc.result.view(), "y");
    EXPECT_EQ(editFrom("", "<F1><Esc>"), Ending(0, 27));
    EXPECT_EQ(console.beeps(), 4);
    EXPECT_EQ(desc.result.view(), "");
}

TEST_F(EditFieldTest, InsertModeAndTrailingBlanks) {
    field('A', 9, "abc");
    edit("<Ins>x<Right>  <Enter>");
    EXPECT_EQ(desc.result.view(), "xa  bc");
    editFrom("ab", "<End>   <Enter>");
    EXPECT_EQ(desc.result.view(), "ab");
    editFrom("", " <Enter>");
    EXPECT_EQ(desc.result.view(), " ");  // a blank at the start stays
    // Insert mode ends with the edit.
    editFrom("abc", "<Ins><Enter>");
    editFrom("abc", "x<Enter>");
    EXPECT_EQ(desc.result.view(), "xbc");
}

TEST_F(EditFieldTest, WordMovesInTextFieldsOnly) {
    field('A', 20, "hello big world");
    edit("<C-Right><C-Right>W<C-Left><C-Left>B<Enter>");
    EXPECT_EQ(desc.result.view(), "hello Big World");
    // In other types the word keys are Home and End.
    field('S', 20, "hello big world");
    edit("<C-Right>!<C-Left><Del><Enter>");
    EXPECT_EQ(desc.result.view(), "ello big world!");
}

TEST_F(EditFieldTest, PromptOnRow24WhileEditingThenBlank) {
    field('A', 9);
    desc.prompt = "Enter name of security.";
    desc.help = 7;
    std::string row24;
    settings.help = [&](int number) {
        helpAsked.push_back(number);
        row24 = console.chars(24, 0, 80);
    };
    edit("<F1><Esc>");
    EXPECT_EQ(helpAsked, std::vector<int>{7});
    EXPECT_EQ(row24.find("Enter name of security."), (80u - 23) / 2);
    const store::ScreenColours& c = settings.colours;
    EXPECT_EQ(console.chars(24, 0, 80), std::string(80, ' '));
    EXPECT_EQ(console.cell(24, 0).attr, attributeOf(c.screenFg, c.screenBg));
    EXPECT_TRUE(console.console.video.cursorHidden);
}

TEST_F(EditFieldTest, PictureFieldTypesItsPunctuation) {
    field('P', 6);
    desc.templateText = "99-99";
    desc.picture = "II-II";
    EXPECT_EQ(edit("12a34"), Ending(0, '4'));
    EXPECT_EQ(desc.result.view(), "12-34");
    EXPECT_EQ(console.beeps(), 1);
    // Left from behind the punctuation jumps over it.
    editFrom("12-34", "<End><Left><Left><Left>9<Enter>");
    EXPECT_EQ(desc.result.view(), "19-34");
    // A text of nothing but the first punctuation is no text.
    field('P', 5);
    desc.templateText = "(99)";
    desc.picture = "(II)";
    edit("<Enter>");
    EXPECT_EQ(desc.result.view(), "");
    // Left onto punctuation in the first cell leaves the field instead.
    EXPECT_EQ(editFrom("(12)", "<Left>"), Ending(1, 75));
    EXPECT_EQ(desc.result.view(), "(12)");
}

TEST_F(EditFieldTest, TemplatePunctuationIsStoredNotObeyed) {
    // A "+" the template types is part of the text, not the key that ends an edit; and a
    // picture letter that would refuse it does not make the editor refuse it for ever.
    field('P', 5).required = 1;
    desc.templateText = "+99";
    desc.picture = "III";
    EXPECT_EQ(edit("12<Enter>"), Ending(0, 13));
    EXPECT_EQ(desc.result.view(), "+12");
    EXPECT_EQ(console.beeps(), 0);
}

TEST_F(EditFieldTest, KeysTypedBeforeTheEditAreDropped) {
    field('A', 9);
    testing::typeAhead(console, "zz<Enter>");
    EXPECT_EQ(edit("ok<Enter>"), Ending(0, 13));
    EXPECT_EQ(desc.result.view(), "ok");
}

TEST_F(EditFieldTest, AConsoleWithoutKeysEndsTheEditAsEsc) {
    // Even a required field gives way: Esc is the one key the required rule lets pass.
    field('I', 5, "12").required = 1;
    int key = -1;
    EXPECT_EQ(editField(console.console, settings, desc, key), 0);
    EXPECT_EQ(key, 27);
    EXPECT_EQ(console.typing->readsPastEnd, 1);
    EXPECT_EQ(desc.result.view(), "12");
}

TEST(RedrawField, BlanksThenTemplateThenText) {
    TypingConsole console;
    console.cell(2, 18).ch = 'x';  // behind the field: left alone
    redrawField(console.console, 2, 10, 14, 0, 9, "MM/DD/YY", "12");
    EXPECT_EQ(console.chars(2, 10, 9), "12/DD/YYx");
    EXPECT_EQ(console.cell(2, 17).attr, attributeOf(14, 0));
    redrawField(console.console, 2, 10, 0, 3, 9, "", "7");
    EXPECT_EQ(console.chars(2, 10, 9), "7       x");
}

TEST(FormMove, KeysDecideAcceptanceOrTheNextField) {
    FieldDesc f;
    f.up = 1;
    f.right = 2;
    f.down = 3;
    f.left = 4;
    const int first = 0, last = 6, current = 5;
    const std::pair<Ending, int> cases[] = {
        {{0, 13}, current},  {{0, 10}, current}, {{0, '+'}, current}, {{0, 127}, current},
        {{0, 'Y'}, current}, {{1, 72}, 1},       {{1, 77}, 2},        {{1, 80}, 3},
        {{1, 75}, 4},        {{1, 73}, first},   {{1, 119}, first},   {{1, 132}, first},
        {{1, 81}, last},     {{1, 117}, last},   {{1, 118}, last},    {{1, 116}, current},
    };
    forEachCase(cases, [&](const auto& c) {
        const auto& [ending, target] = c;
        SCOPED_TRACE(std::to_string(ending.first) + " " + std::to_string(ending.second));
        FormMove move = formMoveOf(ending.first, ending.second);
        EXPECT_EQ(formTarget(f, move, current, first, last), target);
        EXPECT_EQ(move == FormMove::kAccept, ending.first == 0);
    });
    EXPECT_EQ(formMoveOf(0, 27), FormMove::kEscape);
    EXPECT_EQ(formMoveOf(1, 116), FormMove::kStay);
}

TEST(FieldBuffers, HoldAtMostSizeMinusOneCharacters) {
    TypingConsole console;
    FieldDesc fields[2];
    fields[0].size = 4;
    fields[1].size = 9;
    allocFieldBuffers(console.console, fields);
    EXPECT_EQ(fields[0].current.view(), "");
    EXPECT_EQ(fields[1].result.view(), "");
    fields[0].current.assign("abcdef");
    EXPECT_EQ(fields[0].current.view(), "abc");
    fields[1].result.assign(std::string_view("ab\0cd", 5));
    EXPECT_EQ(fields[1].result.view(), "ab");
    freeFieldBuffers(fields);
    EXPECT_FALSE(fields[0].current.allocated());
    fields[0].current.assign("x");
    EXPECT_EQ(fields[0].current.view(), "");
}

TEST(FieldBuffersDeathTest, RunningOutOfMemoryEndsTheProgramWithItsMessage) {
    // The screen the program leaves behind, seen through a backend that reports its finish.
    struct Finish : testing::FakeBackend {
        void finish(const platform::VideoMemory& video) override {
            const std::string row24 = testing::rowChars(video, 24);
            std::fputs((row24 + "|" + std::to_string(video.cell(24, 0).attr)).c_str(), stderr);
        }
    };
    auto run = [] {
        platform::Console console;
        console.backend = std::make_unique<Finish>();
        FieldDesc fields[2];
        fields[0].size = fields[1].size = 9;
        allocFieldBuffers(console, fields, [](std::size_t) { return std::unique_ptr<char[]>(); });
    };
    std::string expected = std::string(20, ' ') + "Unable to allocate memory to data field." +
                           std::string(20, ' ') + "\\|" + std::to_string(attributeOf(0, 7));
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), expected);
}

}  // namespace
}  // namespace tui
