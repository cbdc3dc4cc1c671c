/*
 * Runs the constants dialogs with scripted keys on a fake screen and checks what they store, print
 * and give back. Each test queues its keys before opening a dialog, because the dialog reads them
 * as it runs. Results are then read from the chart's constants and indicators, the beep count, the
 * recorded texts and single pixels. The parameterised cases cover the accepted and refused values;
 * the later tests cover positions, recomputation and the prompt area. The last two call the field
 * rules directly, without a dialog.
 */
#include "plotmod/dialogs/constants_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "analysis/indicator_constants.h"
#include "graphics/drawing.h"
#include "platform/testing/table_cases.h"
#include "plotmod/dialogs/dialog_fields.h"
#include "plotmod/dialogs/dialog_screen.h"
#include "plotmod/dialogs/dialog_table.h"
#include "plotmod/testing/dialog_test_window.h"

namespace plotmod {
namespace {

using platform::testing::forEachCase;

using namespace testing;

// Words of the constants the cases touch.
enum Word : int {
    // These values are passed as plain indexes to constantAt and kConstantRanges, so they must
    // match the order used there. The gaps belong to constants that no case touches and must not
    // be closed.
    kMacdShort = 0,
    kMacdLong = 1,
    kMacdSignal = 2,
    kVolOsc1 = 3,
    kVolOsc2 = 4,
    kRsi = 9,
    kZoom = 10,
    kEqualVol = 12,
    kPhaseShort = 14,
    kPhaseLong = 15,
    kZigzag = 19,
    kVolIndex = 20,
    kVaPct = 21,
};

// One plain, non-extended key for each character, so "60" becomes two key presses without an
// Enter.
std::vector<platform::Key> typed(const std::string& text) {
    std::vector<platform::Key> keys;
    for (char c : text)
        keys.push_back({false, static_cast<std::uint8_t>(c)});
    return keys;
}

// Joins key sequences so that a case reads in the order of typing. The left side is taken by
// value, so appending never changes the shared sequences below.
std::vector<platform::Key> operator+(std::vector<platform::Key> a,
                                     const std::vector<platform::Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Single keys held as vectors, so that they can be joined with typed text by the operator above.
const std::vector<platform::Key> enter{kEnter}, esc{kEsc}, left{kLeft}, ctrlBs{ctrlBackspace()};

struct DialogCase {
    const char* name;
    int page;
    int item;
    // Constants not listed keep the fixture's values.
    std::vector<std::pair<int, int>> before;  // constants set first: word, value
    std::vector<platform::Key> keys;
    // Only the listed constants are compared.
    std::vector<std::pair<int, int>> after;  // constants expected: word, value
    // The expected return value: 1 for a change, including one made by a correction on Escape,
    // else 0.
    int changed;
    // In these cases each refused entry costs one beep; a value corrected on Escape costs none.
    int beeps;
};

class ConstantsDialog : public ::testing::TestWithParam<DialogCase> {};

TEST_P(ConstantsDialog, StoresTheAcceptedValues) {
    const DialogCase& e = GetParam();
    DialogFixture f;
    for (const auto& [word, value] : e.before)
        constantAt(f.chart->constants, word) = static_cast<std::int16_t>(value);
    f.keys(e.keys);
    // The cursor stands on the last visible day, where a full redraw leaves it too.
    EXPECT_EQ(editIndicatorConstants(f.session, kLastVisible, e.item, e.page), e.changed);
    for (const auto& [word, value] : e.after)
        EXPECT_EQ(constantAt(f.chart->constants, word), value)
            << kConstantRanges[static_cast<std::size_t>(word)].name;
    EXPECT_EQ(f.beeps(), e.beeps);
    // A dialog that closes too early would leave keys unread, even if the constants happened to be
    // right.
    EXPECT_TRUE(f.keysUsed()) << "keys left over";
}

// Ctrl+Backspace takes the default and accepts it without Enter, so one key turns an RSI of 9 into
// 7 and closes the dialog. On Escape a first field in conflict with its partner moves next to it:
// short days 55 against 49 become 48, and an oscillator constant of 5 against 10 becomes 11. With
// Enter the conflict shows in the second field instead, where 49 after 49 is refused and 50 is
// taken. In the MACD case, Escape on 30 after 40 beeps and stays in the field until 45 is given.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConstantsDialog,
    ::testing::Values(
        DialogCase{"rsi_default", 1, 10, {{kRsi, 9}}, ctrlBs, {{kRsi, 7}}, 1, 0},
        DialogCase{"phase_second_default",
                   1,
                   1,
                   {{kPhaseLong, 30}},
                   enter + ctrlBs,
                   {{kPhaseShort, 10}, {kPhaseLong, 49}},
                   1,
                   0},
        // 60 is above the short days' range; the field starts again from 10.
        DialogCase{"phase_short_refuses_60",
                   1,
                   1,
                   {},
                   typed("60") + enter + esc,
                   {{kPhaseShort, 10}, {kPhaseLong, 49}},
                   0,
                   1},
        // 49 is a short term while the intermediate is 49; the intermediate must then pass it.
        DialogCase{"phase_intermediate_above_short",
                   1,
                   1,
                   {},
                   typed("49") + enter + typed("49") + enter + typed("50") + enter,
                   {{kPhaseShort, 49}, {kPhaseLong, 50}},
                   1,
                   1},
        DialogCase{"phase_escape_corrects_short",
                   1,
                   1,
                   {},
                   typed("55") + esc,
                   {{kPhaseShort, 48}, {kPhaseLong, 49}},
                   1,
                   0},
        DialogCase{"vol_osc_escape_corrects_first",
                   1,
                   4,
                   {},
                   typed("5") + esc,
                   {{kVolOsc1, 11}, {kVolOsc2, 10}},
                   1,
                   0},
        DialogCase{"vol_osc_second_below_first",
                   1,
                   4,
                   {},
                   typed("20") + enter + typed("20") + enter + typed("15") + enter,
                   {{kVolOsc1, 20}, {kVolOsc2, 15}},
                   1,
                   1},
        // Left at the first position of the long days goes back to the short days.
        DialogCase{"macd_back_a_field",
                   2,
                   1,
                   {},
                   typed("8") + enter + left + typed("9") + enter + enter + typed("5") + enter,
                   {{kMacdShort, 9}, {kMacdLong, 25}, {kMacdSignal, 5}},
                   1,
                   0},
        // Escape does not leave a refused value: 30 is not above 40.
        DialogCase{"macd_escape_in_second",
                   2,
                   1,
                   {},
                   typed("40") + enter + typed("30") + esc + typed("45") + esc,
                   {{kMacdShort, 40}, {kMacdLong, 45}, {kMacdSignal, 9}},
                   1,
                   1},
        DialogCase{"macd_escape_corrects_short",
                   2,
                   1,
                   {},
                   typed("30") + esc,
                   {{kMacdShort, 24}, {kMacdLong, 25}},
                   1,
                   0},
        DialogCase{"zigzag_range",
                   2,
                   12,
                   {},
                   typed("16") + enter + typed("7") + enter,
                   {{kZigzag, 7}},
                   1,
                   1},
        DialogCase{"equal_vol_range",
                   2,
                   4,
                   {},
                   typed("9") + enter + typed("40") + enter,
                   {{kEqualVol, 40}},
                   1,
                   1},
        DialogCase{"days_empty_field_refused",
                   1,
                   5,
                   {},
                   std::vector<platform::Key>{{false, 4}} + enter + typed("30") + enter,
                   {{kVaPct, 30}},
                   1,
                   1},
        DialogCase{"days_unchanged", 1, 5, {}, enter, {{kVaPct, 21}}, 0, 0},
        DialogCase{"no_constants", 1, 2, {}, typed("x"), {}, 0, 0},
        DialogCase{"no_constants_page_2", 2, 6, {}, enter, {}, 0, 0},
        DialogCase{"vol_index_shared", 2, 11, {}, typed("30") + enter, {{kVolIndex, 30}}, 1, 0}),
    [](const ::testing::TestParamInfo<DialogCase>& p) { return std::string(p.param.name); });

// Escape closes each dialog at once, so only the opening prompt matters here.
TEST(ConstantsDialogs, PromptsAtTheirPlaces) {
    struct Case {
        int page, item;
        std::vector<std::pair<int, int>> before;
        // The first number in the brackets is the default and the second the current value, so an
        // Equal Vol set to 20 reads "[18/20]". Dialogs with several fields draw their fixed text
        // with gaps, and the current values are printed into them separately.
        const char* prompt;
        // In pixels: 152 is text column 19.
        int x;
    };
    const std::vector<Case> cases{
        {1, 10, {{kRsi, 9}}, "Number of days [ 7/9]:", 152},
        {1, 9, {}, "Number of days [14/14]:", 152},
        {1, 1, {}, "Short term days[10/        Intermediate term days [49/", 16},
        {1, 4, {}, "Sm Const#1 (%) [25/           Sm Const#2 (%) [10/", 16},
        {2, 1, {}, "Sm Cnst#1(dys)[12/        Sm Cnst#2(dys)[25/        Sm Cnst SgLn(dys)[9/", 0},
        {2, 4, {{kEqualVol, 20}}, "Smoothing constant (%) [18/20]: ", 104},
        {2, 12, {}, "Zigzag constant (%) [5/5]: ", 128},
        {1, 3, {}, "This indicator has no constants. Press any key to continue.", 16},
        {2, 7, {}, "Parabolic Short or Long [S/L]:", 104},
    };
    forEachCase(cases, [](const Case& c) {
        // A new fixture for each case keeps the texts of earlier dialogs out of the search.
        DialogFixture f;
        for (const auto& [word, value] : c.before)
            constantAt(f.chart->constants, word) = static_cast<std::int16_t>(value);
        f.keys(esc);
        editIndicatorConstants(f.session, kLastVisible, c.item, c.page);
        const platform::TextTrace* t = f.drawn(c.prompt);
        // A failed ASSERT leaves only this lambda, and it guards the pointer used below.
        ASSERT_NE(t, nullptr) << c.prompt;
        EXPECT_EQ(t->x, c.x) << c.prompt;
        // Row 25 of 14 pixel cells ends at 350, and the text stands 3 pixels higher, at 347.
        EXPECT_EQ(t->y, 25 * 14 - 3) << c.prompt;
        EXPECT_EQ(t->colour, f.screen.colours.label) << c.prompt;
    });
}

// The current values stand at their fixed columns; a changed first value is printed there again.
TEST(ConstantsDialogs, CurrentValuesAtFixedColumns) {
    DialogFixture f;
    // 55 is accepted although the intermediate days are still 49; the second field must then
    // exceed 55, which 56 does.
    f.keys(typed("55") + enter + typed("56") + enter);
    editIndicatorConstants(f.session, kLastVisible, 1, 1);
    // The prompt starts at x 16, column 2. "Short term days[10/" has 19 characters, so the first
    // value stands at column 21. The second follows the whole 54 character prompt at column 56.
    const std::vector<std::pair<std::string, int>> expected{
        {"10]: ", 21}, {"49]: ", 56}, {"55]: ", 21}};
    for (const auto& [text, column] : expected) {
        const platform::TextTrace* t = f.drawn(text);
        ASSERT_NE(t, nullptr) << text;
        EXPECT_EQ(t->x, 8 * column) << text;
    }
    EXPECT_EQ(f.chart->constants.phaseIntermediateDays, 56);
}

// Covers an indicator with a compute function of its own, where only the edited item's row may be
// printed.
TEST(ConstantsDialogs, ChangeRecomputesAndPrintsTheItemsRow) {
    DialogFixture f;
    f.keys(typed("14") + enter);
    ASSERT_EQ(editIndicatorConstants(f.session, kLastVisible, 10, 1), 1);
    // Computed directly from the edited constants, so the comparison fails if the dialog left the
    // old series in place.
    IndicatorSet fresh;
    computeRsi(f.chart->window, f.chart->constants, fresh);
    EXPECT_EQ(f.chart->indicators.rsi, fresh.rsi);
    // An item's row is its number plus 6: item 10 prints on row 16, and row 17 of item 11 must
    // stay untouched.
    EXPECT_GE(f.panelTextsOnRow(16), 1);
    EXPECT_EQ(f.panelTextsOnRow(17), 0);
    const platform::TextTrace* computing = f.drawn("Computing ......");
    ASSERT_NE(computing, nullptr);
    EXPECT_EQ(computing->x, 224);
    EXPECT_EQ(computing->colour, f.screen.colours.value);
}

// Items 10 and 11 of page 2 share one computation and one constant, so editing item 10 must print
// both rows, each exactly once.
TEST(ConstantsDialogs, VolumeIndexDaysPrintBothIndexes) {
    DialogFixture f;
    f.keys(typed("30") + enter);
    ASSERT_EQ(editIndicatorConstants(f.session, kLastVisible, 10, 2), 1);
    IndicatorSet fresh;
    computeVolumeIndexes(f.chart->window, f.chart->constants, fresh);
    EXPECT_EQ(f.chart->indicators.pviAverage, fresh.pviAverage);
    EXPECT_EQ(f.chart->indicators.nviAverage, fresh.nviAverage);
    EXPECT_EQ(f.panelTextsOnRow(16), 1);  // pvi
    EXPECT_EQ(f.panelTextsOnRow(17), 1);  // nvi
}

// Zoom has a constant but computes nothing: the change is still reported as 1, while no panel row
// may be printed.
TEST(ConstantsDialogs, ZoomChangePrintsNoValue) {
    DialogFixture f;
    f.keys(typed("5") + enter);
    EXPECT_EQ(editIndicatorConstants(f.session, kLastVisible, 12, 1), 1);
    EXPECT_EQ(constantAt(f.chart->constants, kZoom), 5);
    // Rows 7 to 18 are the rows of the twelve menu items.
    for (int row = 7; row <= 18; ++row)
        EXPECT_EQ(f.panelTextsOnRow(row), 0) << row;
}

TEST(ConstantsDialogs, PeriodLabelDrawnAgain) {
    DialogFixture f;
    f.keys(typed("30") + enter);
    // Item 5 has its label on row 11, and the days are part of the label, so 30 must appear in it.
    ASSERT_EQ(editIndicatorConstants(f.session, kLastVisible, 5, 1), 1);
    const platform::TextTrace* label = f.drawn("30d VA%");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x, textX(f.screen.layout, 61));
    EXPECT_EQ(label->y, textY(f.screen.layout, 11));
    // A label without a period stays as it is.
    DialogFixture g;
    g.keys(typed("30") + enter);
    // This item's constant changes too, but its label names no period, so it must not be drawn a
    // second time.
    editIndicatorConstants(g.session, kLastVisible, 7, 1);
    EXPECT_EQ(g.drawn("Movng Avg"), nullptr);
}

// With Zoom hidden, even a change ends with the saved image of the prompt row coming back.
TEST(ConstantsDialogs, PromptAreaGivenBack) {
    DialogFixture f;
    const PagerRect r = promptArea(f.screen);
    printAt(f.screen, 25, 5, f.screen.colours.label, "Press F1");
    std::vector<int> before;
    // One line of pixels through the prompt text stands for the whole area.
    for (int x = r.left; x <= r.right; ++x)
        before.push_back(f.pixel(x, r.bottom - 4));
    // Makes sure the sampled line really crosses the text; comparing an empty line would prove
    // nothing.
    ASSERT_NE(std::count(before.begin(), before.end(), f.screen.colours.label), 0);
    f.keys(typed("30") + enter);
    ASSERT_EQ(editIndicatorConstants(f.session, kLastVisible, 5, 1), 1);
    std::vector<int> after;
    for (int x = r.left; x <= r.right; ++x)
        after.push_back(f.pixel(x, r.bottom - 4));
    EXPECT_EQ(after, before);
}

// After a change with Zoom shown the prompt is printed anew instead of being restored from the
// saved image.
TEST(ConstantsDialogs, ZoomShownGetsTheKeyFunctionsPrompt) {
    DialogFixture f;
    f.screen.pane.zoomShown = true;
    // The top row of the band belongs to the zoom's axis while Zoom is shown.
    const int top = pagerLowerRect(f.screen.layout).top;
    EXPECT_EQ(promptArea(f.screen).top, top + 1);
    // A short mark on the axis row, one pixel high, shows whether the dialog touches that row.
    gfx::bar(f.graphics, f.fake.console.video, 100, top, 8, 1, f.screen.colours.value);
    f.keys(typed("5") + enter);
    ASSERT_EQ(editIndicatorConstants(f.session, kLastVisible, 12, 1), 1);
    const platform::TextTrace* prompt = f.drawn("Press F1 for description of key functions.");
    ASSERT_NE(prompt, nullptr);
    // Column 5 at 8 pixels a column, the place where printKeyPrompt puts the text.
    EXPECT_EQ(prompt->x, 40);
    // The mark is still there, so covering, clearing and uncovering all stayed below the axis row.
    EXPECT_EQ(f.pixel(100, top), f.screen.colours.value);
    // Without a change the saved image comes back instead.
    DialogFixture g;
    g.screen.pane.zoomShown = true;
    g.keys(enter);
    EXPECT_EQ(editIndicatorConstants(g.session, kLastVisible, 12, 1), 0);
    // The saved image is copied back without drawing text, so the trace holds no prompt.
    EXPECT_EQ(g.drawn("Press F1 for description of key functions."), nullptr);
}

// The prompt row and the prompt area follow the layout of each adapter.
TEST(ConstantsDialogs, OnEveryLayout) {
    for (const int adapter : {1, 2, 3, 5}) {
        DialogFixture f;
        // Sets the layout before the dialog opens, since the prompt row is worked out from the
        // character cell height.
        f.chart->screenClass = selectChartMode(f.screen, adapter, adapter != 1);
        f.keys(ctrlBs);
        constantAt(f.chart->constants, kRsi) = 9;
        EXPECT_EQ(editIndicatorConstants(f.session, kLastVisible, 10, 1), 1) << adapter;
        const platform::TextTrace* t = f.drawn("Number of days [ 7/9]:");
        ASSERT_NE(t, nullptr) << adapter;
        // The same rule as for 14 pixel cells, row 25 less 3 pixels, here with each layout's own
        // height.
        EXPECT_EQ(t->y, static_cast<int>(25 * f.screen.layout.charCellHeight) - 3) << adapter;
        EXPECT_EQ(promptArea(f.screen).top, dateAxisY(f.screen.layout) + 1) << adapter;
    }
}

// Item 13 and page 3 lie just past the ends of the menus.
TEST(ConstantsDialogs, OutsideTheMenusNothingOpens) {
    DialogFixture f;
    EXPECT_EQ(editIndicatorConstants(f.session, kLastVisible, 13, 1), 0);
    EXPECT_EQ(editIndicatorConstants(f.session, kLastVisible, 1, 3), 0);
    // No text at all was drawn, so the call returned before it reached the prompt area.
    EXPECT_TRUE(f.fake.console.video.textTrace.empty());
}

// The constant is a local variable here, which shows that this dialog does not depend on the
// chart's constants.
TEST(ConstantsDialogs, AskNumberOfDaysAlone) {
    DialogFixture f;
    std::int16_t days = 9;
    const std::array<int, 2> help{107, 108};
    // 166 is one above the maximum and is refused with a beep; 165 is the maximum itself and is
    // accepted.
    f.keys(typed("166") + enter + typed("165") + enter);
    EXPECT_EQ(askNumberOfDays(f.session, days, 165, 7, help), 1);
    EXPECT_EQ(days, 165);
    EXPECT_EQ(f.beeps(), 1);
    // The field follows the prompt one column after its end, four cells for 165.
    EXPECT_EQ(constantFieldSize(165), 5);
}

// Reading stops at the first character that is no digit, so "12x" gives 12 while "x12" and the
// empty text give 0. Eight nines come out as 99999.
TEST(DialogFields, WholeNumbers) {
    const std::vector<std::pair<std::string, int>> cases{
        {"", 0}, {"7", 7}, {"165", 165}, {"12x", 12}, {"x12", 0}, {"99999999", 99999}};
    forEachCase(cases, [](const std::pair<std::string, int>& c) {
        const auto& [text, value] = c;
        EXPECT_EQ(wholeNumberOf(text), value) << text;
    });
}

// The third argument of fieldLimits is the value of the field before. Intermediate days after 49
// start at 50, and the second oscillator constant after 20 ends at 19.
TEST(DialogFields, PartnerLimitsAndCorrections) {
    const DialogEntry& phase = dialogOf(1, 1);
    const DialogEntry& volOsc = dialogOf(1, 4);
    const DialogEntry& macd = dialogOf(2, 1);
    EXPECT_EQ(fieldLimits(phase, 0, 10).minimum, 1);
    EXPECT_EQ(fieldLimits(phase, 1, 49).minimum, 50);
    EXPECT_EQ(fieldLimits(phase, 1, 49).maximum, 60);
    EXPECT_EQ(fieldLimits(volOsc, 1, 20).maximum, 19);
    EXPECT_EQ(fieldLimits(macd, 2, 50).minimum, 1);  // the signal line has no partner

    // Phase and oscillator dialogs have two fields, so their third cell is only a filler.
    std::array<int, 3> v{55, 49, 0};
    correctPartners(phase, v);
    // 55 is not below 49, so the first value moves to 49 - 1.
    EXPECT_EQ(v[0], 48);
    v = {5, 10, 0};
    correctPartners(volOsc, v);
    // Here the order is reversed: the first must be above the second, so 5 against 10 becomes 10 +
    // 1.
    EXPECT_EQ(v[0], 11);
    v = {12, 25, 9};
    correctPartners(macd, v);
    // 12 is already below 25, so a valid pair is left unchanged.
    EXPECT_EQ(v[0], 12);
}

}  // namespace
}  // namespace plotmod
