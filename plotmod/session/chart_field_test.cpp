/*
 * Checks the field box and the field editor on a fixture that keeps the screen's pixels, a trace
 * of the texts drawn, a count of beeps and a queue of keys. The box tests draw once or ask for a
 * colour pair and compare the result directly. The editor tests must queue their keys first,
 * because the editor runs until one of them ends it; afterwards they compare the text, the ending
 * key and what is left in the queue.
 */
#include "plotmod/session/chart_field.h"

#include <gtest/gtest.h>

#include "plotmod/testing/chart_fixture.h"

namespace plotmod {
namespace {

using namespace testing;

TEST(ChartField, TickerBoxAtRowOneColumnZero) {
    ChartFixture f;  // screenClass 2: cells 14 pixels high
    drawChartField(f.session, 0, 1, kFieldEditing, 8, "", "");
    const int box = fieldColours(f.screen, true, kFieldEditing).box;
    EXPECT_EQ(fieldY(f.screen.layout, 1), 15);
    // The bar of width 64 from x 0, bottom row 15, 14 rows up.
    EXPECT_EQ(f.pixel(0, 15), box);
    // Eight cells of 8 pixels make 64, and the right edge is inclusive, so x 64 still has the box
    // colour and x 65 is the first column outside.
    EXPECT_EQ(f.pixel(64, 15), box);
    EXPECT_EQ(f.pixel(65, 15), f.screen.colours.background);
    // The top edge is 15 − 14 = 1, also inclusive, which leaves y 0 untouched.
    EXPECT_EQ(f.pixel(0, 1), box);
    EXPECT_EQ(f.pixel(0, 0), f.screen.colours.background);
}

TEST(ChartField, ColourKinds) {
    ChartFixture colour;
    const ChartPalette& c = colour.screen.colours;
    EXPECT_EQ(fieldColours(colour.screen, true, kFieldShown).box, c.background);
    EXPECT_EQ(fieldColours(colour.screen, true, kFieldShown).text, c.value);
    EXPECT_EQ(fieldColours(colour.screen, true, kFieldEditing).box, c.helpText);
    EXPECT_EQ(fieldColours(colour.screen, true, kFieldEditing).text, c.value);
    // Without a colour display the edited field is shown in reverse: the value colour becomes the
    // box and the background colour the text.
    EXPECT_EQ(fieldColours(colour.screen, false, kFieldEditing).box, c.value);
    EXPECT_EQ(fieldColours(colour.screen, false, kFieldEditing).text, c.background);
    EXPECT_EQ(fieldColours(colour.screen, true, kFieldValue).text, c.label);
    // A kind outside the enum has to give box colour 0 and not some other kind's colour.
    EXPECT_EQ(fieldColours(colour.screen, true, 7).box, 0);
    ChartFixture cga(2, false);  // screenClass 1 draws the edited field in the value colour
    EXPECT_EQ(fieldColours(cga.screen, true, kFieldEditing).box, cga.screen.colours.value);
    EXPECT_EQ(fieldY(cga.screen.layout, 25), 199);
}

struct EditCase {
    // Becomes part of the gtest case name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    char type;
    // One more than the longest text: 9 allows 8 characters, just enough for "06/15/90".
    int size;
    bool required;
    std::string start;
    std::vector<platform::Key> keys;
    std::string text;  // afterwards
    int extended;
    int key;
    int beeps;
};

class ChartFieldEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(ChartFieldEdit, EndsWithTextAndKey) {
    const EditCase& e = GetParam();
    ChartFixture f;
    f.keys(e.keys);
    std::string text = e.start;
    int key = 0;
    // The row comes before the column here, the reverse of drawChartField.
    const int extended = editFieldOnChart(f.session, key, 1, 0, e.required, e.size, e.type, text,
                                          std::span<const int>{});
    EXPECT_EQ(text, e.text);
    EXPECT_EQ(extended, e.extended);
    EXPECT_EQ(key, e.key);
    EXPECT_EQ(f.beeps(), e.beeps);
    // An edit that ended too early could still have the right text; the keys it never read would
    // give it away.
    EXPECT_TRUE(f.fake.backend->keys.empty()) << "keys left over";
}

platform::Key ch(char c) {
    return {false, static_cast<std::uint8_t>(c)};
}

// Rejected keys are counted as beeps: with "required_empty" both Enter and Up are refused on the
// empty field, giving 2, and Esc then leaves. In "ctrl_left_is_home" the cursor is back at the
// start, so X replaces the whole "AB" as a first character does.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartFieldEdit,
    ::testing::Values(
        // The "/" are filled in without key presses, and the full field ends the edit.
        EditCase{"date",
                 'D',
                 9,
                 false,
                 "",
                 {ch('0'), ch('6'), ch('1'), ch('5'), ch('9'), ch('0')},
                 "06/15/90",
                 0,
                 '0',
                 0},
        EditCase{"date_overwrites",
                 'D',
                 9,
                 false,
                 "06/15/90",
                 {ch('0'), ch('7'), kEnter},
                 "07/15/90",
                 0,
                 13,
                 0},
        // Ins does nothing: the character replaces the one under the cursor.
        EditCase{"no_insert", 'A', 9, false, "ABC", {kIns, ch('X'), kEnter}, "XBC", 0, 13, 0},
        EditCase{"plus_is_a_character", 'A', 9, false, "", {ch('+'), kEnter}, "+", 0, 13, 0},
        EditCase{
            "ticker_upper_case", 'T', 9, false, "", {ch('a'), ch('b'), kEnter}, "AB", 0, 13, 0},
        EditCase{"ticker_rejects_plus", 'T', 9, false, "", {ch('+'), kEsc}, "", 0, 27, 1},
        EditCase{
            "ticker_first_char_replaces", 'T', 9, false, "ACME", {ch('b'), kEnter}, "B", 0, 13, 0},
        EditCase{"required_empty", 'T', 9, true, "", {kEnter, kUp, kEsc}, "", 0, 27, 2},
        EditCase{"left_at_start_ends", 'T', 9, false, "AB", {kLeft}, "AB", 1, 75, 0},
        EditCase{"right_at_end_ends", 'T', 9, false, "AB", {kEnd, kRight}, "AB", 1, 77, 0},
        EditCase{"ctrl_left_is_home",
                 'T',
                 9,
                 false,
                 "AB",
                 {kEnd, kCtrlLeft, ch('X'), kEnter},
                 "X",
                 0,
                 13,
                 0},
        EditCase{"pgdn_ends", 'A', 9, false, "A", {kPgDn}, "A", 1, 81, 0},
        EditCase{"ctrl_backspace_ends", 'A', 9, false, "A", {ch(127)}, "A", 0, 127, 0}),
    [](const ::testing::TestParamInfo<EditCase>& p) { return std::string(p.param.name); });

// The order matters: the field must be redrawn in its shown colours after the edit, so the last
// text traced is the final one. x 63 lies in the eighth cell, beyond the two letters, and so shows
// the box alone.
TEST(ChartField, DrawsTheEditedFieldThenTheShownField) {
    ChartFixture f;
    f.type("ab");
    f.keys({kEnter});
    std::string text;
    int key = 0;
    editFieldOnChart(f.session, key, 1, 0, false, 9, 'T', text, std::span<const int>{});
    const std::vector<platform::TextTrace>& trace = f.fake.console.video.textTrace;
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().text, "AB");
    EXPECT_EQ(trace.back().colour, f.screen.colours.value);
    EXPECT_EQ(trace.back().y, 13);  // two pixels above the box's bottom
    // The box was put back to the background colour.
    EXPECT_EQ(f.pixel(63, 15), f.screen.colours.background);
}

}  // namespace
}  // namespace plotmod
