/*
 * Drives the parabolic constants dialog with scripted keys and checks what it leaves behind:
 * stored dates, day indexes, beeps and drawn texts. Each dialog test builds a fresh fixture whose
 * dates start on the last visible day, queues a key script and runs the shared constants dialog.
 * The first keys answer the side prompt, the later ones fill the extreme and then the entrance.
 * Two tests leave the dialog out and call the date helpers directly.
 */
#include "plotmod/dialogs/parabolic_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "plotmod/dialogs/constants_dialogs.h"
#include "plotmod/testing/dialog_test_window.h"

namespace plotmod {
namespace {

using namespace testing;

// Differs from the last visible day (165), so a date taken from the cursor with Ctrl+Backspace can
// be told from the fixture's default date.
constexpr int kCursor = 150;

// A security without parabolic settings yet: the long side, every date the last day.
struct ParabolicFixture : DialogFixture {
    ParabolicFixture() {
        ParabolicSettings& p = chart->parabolic;
        p.paraSide = 'L';
        p.paraLongEntryDate = p.paraLowestLowDate = p.paraShortEntryDate = p.paraHighestHighDate =
            dateOf(kLastVisible);
    }
    // Plays `script` through the constants dialog for item 7 of menu 2 and returns 1 for a change,
    // 0 for none. The keys must be queued before the call, because the dialog reads them while it
    // runs. A second call on the same fixture starts from the settings the first one left.
    int run(std::string_view script) {
        tui::testing::queueKeys(fake, script);
        return editIndicatorConstants(session, kCursor, 7, 2);
    }
    const ParabolicSettings& p() const { return chart->parabolic; }
};

store::MarketDate day(int year, int month, int dayOfMonth) {
    return store::marketDateOf(year, month, dayOfMonth);
}

TEST(ParabolicDialog, WeekendsAndHolidaysStepForward) {
    store::HolidayTable none{};
    store::HolidayTable mondayOff{};
    mondayOff[0] = day(1990, 6, 11);
    EXPECT_EQ(onTradingDay(day(1990, 6, 9), none), day(1990, 6, 11));   // Saturday
    EXPECT_EQ(onTradingDay(day(1990, 6, 10), none), day(1990, 6, 11));  // Sunday
    EXPECT_EQ(onTradingDay(day(1990, 6, 15), none), day(1990, 6, 15));  // a Friday stays
    // Two kinds of step follow each other: Saturday and Sunday are passed, Monday 06/11 is a
    // listed holiday, and Tuesday 06/12 is the first day left.
    EXPECT_EQ(onTradingDay(day(1990, 6, 9), mondayOff), day(1990, 6, 12));
}

TEST(ParabolicDialog, FrameDays) {
    ParabolicFixture f;
    EXPECT_EQ(frameDayOf(f.chart->window, f.dateOf(0)), 0);
    EXPECT_EQ(frameDayOf(f.chart->window, f.dateOf(100)), 100);
    EXPECT_EQ(frameDayOf(f.chart->window, day(1990, 6, 15)), kLastVisible);
    EXPECT_EQ(frameDayOf(f.chart->window, day(1990, 6, 18)), -1);  // after the window
    // The slot just before the frame has a date in the window but no display index, so the search
    // must not reach back beyond the frame's start.
    EXPECT_EQ(frameDayOf(f.chart->window, f.chart->window.date[kFrameStart - 1]), -1);
}

TEST(ParabolicDialog, SaturdayEntranceMovesToMonday) {
    ParabolicFixture f;
    // The lowest low on Friday 06/01/90, the entrance typed as Saturday 06/09/90.
    EXPECT_EQ(f.run("L060190060990"), 1);
    EXPECT_EQ(f.p().paraLowestLowDate, day(1990, 6, 1));
    EXPECT_EQ(f.p().paraLongEntryDate, day(1990, 6, 11));
    // 06/15/90 is day 165, so Monday 06/11 is day 161 and Friday 06/01, ten trading days before
    // the last, is day 155.
    EXPECT_EQ(f.chart->indicators.parabolicIndexes.longEntry, 161);
    EXPECT_EQ(f.chart->indicators.parabolicIndexes.lowestLow, 155);
    EXPECT_EQ(f.beeps(), 0);
    const platform::TextTrace* prompt =
        f.drawn("  Date of lowest low:         Date of market entrance:");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->x, 8);
    const platform::TextTrace* monday = f.drawn("06/11/90");
    ASSERT_NE(monday, nullptr);
    // The prompt's 54 characters start at column 1 (x 8), so the entrance field begins at column
    // 55. Finding the Monday there shows that the moved date is drawn as well as stored.
    EXPECT_EQ(monday->x, 8 * 55);
    EXPECT_TRUE(f.keysUsed());
}

TEST(ParabolicDialog, DateOutsideTheFrameRefused) {
    ParabolicFixture f;
    // 01/02/89 lies before the frame; Ctrl+Backspace then takes the cursor day for both.
    EXPECT_EQ(f.run("L010289<C-BS><C-BS>"), 1);
    // One beep for the one refused date. The dialog stays in the extreme field, so the first
    // Ctrl+Backspace answers the extreme and the second the entrance.
    EXPECT_EQ(f.beeps(), 1);
    EXPECT_EQ(f.p().paraLowestLowDate, f.dateOf(kCursor));
    EXPECT_EQ(f.p().paraLongEntryDate, f.dateOf(kCursor));
    EXPECT_TRUE(f.keysUsed());
}

TEST(ParabolicDialog, EntranceBeforeTheExtremeRefused) {
    ParabolicFixture f;
    // The extreme on the cursor day 150: an entrance on day 140 is refused, 06/15/90 is taken.
    const std::string early = store::formatDate(f.dateOf(140));
    // The pairs at 0, 3 and 6 leave out the slashes and give the six digits the field takes, as
    // 06/15/90 becomes 061590.
    const std::string script =
        "L<C-BS>" + early.substr(0, 2) + early.substr(3, 2) + early.substr(6, 2) + "061590";
    EXPECT_EQ(f.run(script), 1);
    EXPECT_EQ(f.beeps(), 1);
    EXPECT_EQ(f.chart->indicators.parabolicIndexes.lowestLow, kCursor);
    EXPECT_EQ(f.chart->indicators.parabolicIndexes.longEntry, kLastVisible);
    EXPECT_TRUE(f.keysUsed());
}

TEST(ParabolicDialog, EscapeAtTheSideChangesNothing) {
    ParabolicFixture f;
    const ParabolicSettings before = f.p();
    EXPECT_EQ(f.run("<Esc>"), 0);
    EXPECT_EQ(f.run("X<Esc>"), 0);  // the refused letter beeps, Escape still leaves
    // Counts the beeps of both runs together; the plain Escape adds none.
    EXPECT_EQ(f.beeps(), 1);
    EXPECT_EQ(f.p().paraSide, before.paraSide);
    EXPECT_EQ(f.drawn("Computing ......"), nullptr);
    EXPECT_TRUE(f.keysUsed());
}

TEST(ParabolicDialog, NewSideKeepsTheOtherSidesSettings) {
    ParabolicFixture f;
    ParabolicSettings& p = f.chart->parabolic;
    // The long side's dates are set apart from the default day, so an edit of the short side that
    // overwrote them would show.
    p.paraLowestLowDate = f.dateOf(90);
    p.paraLongEntryDate = f.dateOf(100);
    // A refused letter, then S; the short side's shown extreme is taken with Escape.
    EXPECT_EQ(f.run("XS<Esc>"), 1);
    EXPECT_EQ(f.beeps(), 1);
    EXPECT_EQ(p.paraSide, 'S');
    EXPECT_EQ(p.paraLowestLowDate, f.dateOf(90));
    EXPECT_EQ(p.paraLongEntryDate, f.dateOf(100));
    // The short side's dates end where they began; the result is still 1 because a new side counts
    // as a change by itself.
    EXPECT_EQ(p.paraHighestHighDate, f.dateOf(kLastVisible));
    EXPECT_NE(f.drawn("Para Shrt"), nullptr);
    // The long side's prompt has two leading blanks that this one lacks, so both are 54 characters
    // and the date fields keep their columns.
    EXPECT_NE(f.drawn("Date of highest high:         Date of market entrance:"), nullptr);
    EXPECT_GE(f.panelTextsOnRow(13), 1);
    EXPECT_TRUE(f.keysUsed());
}

TEST(ParabolicDialog, EscapeAfterALateExtremeMovesItToTheEntrance) {
    ParabolicFixture f;
    ParabolicSettings& p = f.chart->parabolic;
    p.paraLowestLowDate = f.dateOf(90);
    p.paraLongEntryDate = f.dateOf(100);
    // 06/01/90 is day 155, after the entrance on day 100: the extreme becomes day 100 too.
    EXPECT_EQ(f.run("<Enter>0601<Esc>"), 1);
    // Only month and day were typed, so the year 90 of the shown date stays and Escape takes the
    // field as 06/01/90.
    EXPECT_EQ(f.chart->indicators.parabolicIndexes.lowestLow, 100);
    EXPECT_EQ(p.paraLowestLowDate, f.dateOf(100));
    EXPECT_EQ(p.paraLongEntryDate, f.dateOf(100));
    EXPECT_TRUE(f.keysUsed());
}

TEST(ParabolicDialog, LeftInTheEntranceGoesBack) {
    ParabolicFixture f;
    // Entrance accepted with Left at its first position; the extreme is then set again.
    EXPECT_EQ(f.run("<Enter><C-BS><Left><C-BS><Enter>"), 1);
    // Left led back to the extreme, so the second Ctrl+Backspace set day 150 there again, while
    // the entrance kept the last visible day.
    EXPECT_EQ(f.chart->indicators.parabolicIndexes.lowestLow, kCursor);
    EXPECT_EQ(f.chart->indicators.parabolicIndexes.longEntry, kLastVisible);
    EXPECT_TRUE(f.keysUsed());
}

TEST(ParabolicDialog, SameDaysAreNoChange) {
    ParabolicFixture f;
    // The indexes are set to agree with the fixture's dates, so accepting side, extreme and
    // entrance as shown leaves nothing different.
    f.chart->indicators.parabolicIndexes = {kLastVisible, kLastVisible, kLastVisible, kLastVisible};
    EXPECT_EQ(f.run("<Enter><Enter><Enter>"), 0);
    EXPECT_EQ(f.drawn("Computing ......"), nullptr);
    EXPECT_TRUE(f.keysUsed());
}

}  // namespace
}  // namespace plotmod
