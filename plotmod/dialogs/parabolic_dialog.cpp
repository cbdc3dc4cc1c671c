/*
 * Edits the parabolic position: first its side, then the date of the extreme and the date of the
 * entrance, both of which must be days of the visible frame. The stored dates are first looked up
 * in the frame, the two fields then work on local copies and display indexes, and the entrance may
 * not lie before the extreme. At the end the dates are read back from the indexes, so that both
 * agree in the settings. A change recomputes the indicator and prints its panel entry.
 */
#include "plotmod/dialogs/parabolic_dialog.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/tui/keyboard.h"
#include "plotmod/dialogs/constants_dialogs.h"
#include "plotmod/dialogs/dialog_fields.h"
#include "plotmod/dialogs/dialog_screen.h"
#include "plotmod/dialogs/dialog_table.h"
#include "plotmod/session/chart_field.h"
#include "plotmod/session/menus.h"

namespace plotmod {

namespace {

// Page and item pick the help list, the label to redraw and the indicator to recompute, so they
// must match the kParabolic row of the dialog table.
constexpr int kParabolicPage = 2;
constexpr int kParabolicItem = 7;
// Pixel 104 is column 13; the prompt's 30 characters end before column 43, which leaves one blank
// before the field at 44.
constexpr int kSideX = 104;
constexpr int kSideColumn = 44;
constexpr int kDatesX = 8;
constexpr int kExtremeColumn = 22;
constexpr int kEntryColumn = 55;
// The editor's size is one more than the eight positions of the date template.
constexpr int kDateSize = 9;
constexpr int kDateWidth = kDateSize - 1;
constexpr std::string_view kDateTemplate = "  /  /  ";
constexpr const char* kSidePrompt = "Parabolic Short or Long [S/L]:";
// A month covers any run of weekend days and listed holidays; the bound keeps a damaged
// holiday table from holding the field.
constexpr int kMostStepsToTradingDay = 31;

using P = ParabolicSettings;
using I = ParabolicIndexes;

// The settings of one side: its extreme's date and its entrance, and where they were found.
struct SideDays {
    // Pointers to members let one course of the dialog serve either side without branching at each
    // read and write.
    store::MarketDate P::*extremeDate;
    store::MarketDate P::*entryDate;
    int I::*extremeIndex;
    int I::*entryIndex;
    const char* prompt;
};

constexpr SideDays kShortSide{&P::paraHighestHighDate, &P::paraShortEntryDate, &I::highestHigh,
                              &I::shortEntry,
                              "Date of highest high:         "
                              "Date of market entrance:"};
// The two leading blanks make this prompt as long as the short side's, so both fit the same field
// columns.
constexpr SideDays kLongSide{&P::paraLowestLowDate, &P::paraLongEntryDate, &I::lowestLow,
                             &I::longEntry,
                             "  Date of lowest low:         "
                             "Date of market entrance:"};

// The clamp keeps an index from outside the frame from reading past the window; such an index
// gives the nearest end day.
store::MarketDate dateAt(const SeriesWindow& w, int displayIndex) {
    return w.date[static_cast<std::size_t>(slotOf(std::clamp(displayIndex, 0, kLastVisible)))];
}

// A date found in the frame gives its setting's index; one not found keeps the index it had.
void mapSettingDates(const SeriesWindow& w, const ParabolicSettings& p, ParabolicIndexes& out) {
    const auto map = [&w](store::MarketDate date, int& index) {
        const int found = frameDayOf(w, date);
        if (found >= 0) index = found;
    };
    map(p.paraLongEntryDate, out.longEntry);
    map(p.paraLowestLowDate, out.lowestLow);
    map(p.paraShortEntryDate, out.shortEntry);
    map(p.paraHighestHighDate, out.highestHigh);
}

// The side field until it holds S or L; false when Escape left it.
bool askSide(ChartSession& s, std::span<const int> help, char& side) {
    printPrompt(s, kSideX, kSidePrompt);
    for (;;) {
        // A stored side other than S or L starts as an empty field, which has to be filled before
        // the dialog goes on.
        std::string text = side == 'S' || side == 'L' ? std::string(1, side) : std::string();
        int key = 0;
        const int extended =
            editFieldOnChart(s, key, kPromptRow, kSideColumn, false, 2, 'U', text, help);
        // Tested before the text, so Escape leaves at once whatever the field holds, and side
        // keeps its old value.
        if (!extended && key == platform::keys::kEsc) return false;
        if (text == "S" || text == "L") {
            side = text[0];
            return true;
        }
        tui::beep(s.screen.console);
    }
}

void showDate(ChartSession& s, int column, int kind, store::MarketDate date) {
    drawChartField(s, column, kPromptRow, kind, kDateWidth, kDateTemplate,
                   store::formatDate(date, s.store.dateFormat));
}

struct DateEnd {
    bool escape = false;
    bool back = false;
};

// One date field until it holds a day of the frame at display index `earliest` or later;
// Ctrl+Backspace takes the cursor day.
DateEnd editFrameDate(ChartSession& s, int column, int cursor, int earliest,
                      std::span<const int> help, store::MarketDate& date, int& index) {
    const SeriesWindow& w = s.chart.window;
    std::string text = store::formatDate(date, s.store.dateFormat);
    for (;;) {
        int key = 0;
        const int extended =
            editFieldOnChart(s, key, kPromptRow, column, false, kDateSize, 'D', text, help);
        store::MarketDate typed = 0;
        int found = -1;
        // The cursor day is taken straight from the frame without parsing or searching, but it is
        // still refused when it lies before earliest.
        if (!extended && key == platform::keys::kCtrlBackspace) {
            found = cursor;
            typed = dateAt(w, cursor);
        } else {
            // A typed day without trading moves forward: a Saturday becomes the Monday after it,
            // unless that is a holiday too.
            typed = onTradingDay(store::parseDate(text, s.store.dateFormat), s.holidays());
            found = frameDayOf(w, typed);
        }
        // The moved date is shown before it is checked, and after a refusal the field starts from
        // it, not from the stored date.
        text = store::formatDate(typed, s.store.dateFormat);
        showDate(s, column, kFieldShown, typed);
        if (found < 0 || found < earliest) {
            tui::beep(s.screen.console);
            continue;
        }
        date = typed;
        index = found;
        // Escape too gets here only with an accepted day, which date and index already hold.
        return {!extended && key == platform::keys::kEsc,
                extended != 0 && key == platform::keys::kLeft};
    }
}

}  // namespace

int frameDayOf(const SeriesWindow& w, store::MarketDate date) {
    for (int k = 0; k <= kLastVisible; ++k) {
        if (w.date[static_cast<std::size_t>(slotOf(k))] == date) return k;
    }
    return -1;
}

store::MarketDate onTradingDay(store::MarketDate date, const store::HolidayTable& holidays) {
    // The upper limit on date stops the count before it could overflow. When the steps run out,
    // the result may still be no trading day, and the search in the frame decides.
    for (int step = 0; step < kMostStepsToTradingDay && !store::isTradingDay(date, holidays) &&
                       date < std::numeric_limits<store::MarketDate>::max();
         ++step)
        ++date;
    return date;
}

bool editParabolicSettings(ChartSession& s, int cursor) {
    ChartState& c = s.chart;
    cursor = std::clamp(cursor, 0, kLastVisible);
    const std::vector<int> help = messageNumbers(dialogOf(kParabolicPage, kParabolicItem).help);
    char side = c.parabolic.paraSide;
    if (!askSide(s, help, side)) return false;

    ParabolicIndexes& indexes = c.indicators.parabolicIndexes;
    // Done before the old indexes are read below, so that they stand for the stored dates in the
    // present frame where those are found.
    mapSettingDates(c.window, c.parabolic, indexes);
    clearPromptArea(s.screen);
    // Once the side is accepted it is stored on every path below, so the label can change already.
    redrawItemLabel(s, kParabolicItem, side == 'S' ? "Para Shrt" : "Para Long");

    const SideDays& days = side == 'S' ? kShortSide : kLongSide;
    store::MarketDate extremeDate = c.parabolic.*days.extremeDate;
    store::MarketDate entryDate = c.parabolic.*days.entryDate;
    printPrompt(s, kDatesX, days.prompt);
    showDate(s, kExtremeColumn, kFieldValue, extremeDate);
    showDate(s, kEntryColumn, kFieldValue, entryDate);

    const int oldExtreme = indexes.*days.extremeIndex;
    const int oldEntry = indexes.*days.entryIndex;
    int e1 = oldExtreme;
    int e2 = oldEntry;
    // Field 3 ends the loop. Escape in the first field skips the entrance; in the second it ends
    // like any key other than cursor left.
    for (int field = 1; field <= 2;) {
        if (field == 1) {
            if (editFrameDate(s, kExtremeColumn, cursor, 0, help, extremeDate, e1).escape) break;
            field = 2;
        } else {
            field = editFrameDate(s, kEntryColumn, cursor, e1, help, entryDate, e2).back ? 1 : 3;
        }
    }
    // Needed when Escape skipped the entrance check: an extreme at 40 with the entrance at 35
    // moves to 35, and the entrance stays.
    if (e2 < e1) e1 = e2;

    // A date that lay outside the frame and is now replaced by a frame day counts as a change
    // too, so that the new date reaches the price file.
    const store::MarketDate newExtremeDate = dateAt(c.window, e1);
    const store::MarketDate newEntryDate = dateAt(c.window, e2);
    const bool changed = side != c.parabolic.paraSide || e1 != oldExtreme || e2 != oldEntry ||
                         newExtremeDate != c.parabolic.*days.extremeDate ||
                         newEntryDate != c.parabolic.*days.entryDate;
    c.parabolic.paraSide = side;
    c.parabolic.*days.extremeDate = newExtremeDate;
    c.parabolic.*days.entryDate = newEntryDate;
    indexes.*days.extremeIndex = e1;
    indexes.*days.entryIndex = e2;
    if (!changed) return false;

    showComputing(s);
    // Built after the settings and indexes are stored, so the computation works with the new side
    // and days.
    const IndicatorInputs in{c.window, c.constants, c.parabolic, c.ratingSeries, cursor};
    printPanelEntry(s.screen, recomputeItem(kParabolicPage, kParabolicItem, in, c.indicators));
    return true;
}

}  // namespace plotmod
