#include "analysis/series_loader.h"
#include "analysis/window_shift.h"
#include "common/tui/keyboard.h"
#include "platform/key_codes.h"
#include "plotmod/chart/chart_loop.h"
#include "plotmod/chart/chart_redraw.h"
#include "plotmod/chart/command_keys.h"
#include "plotmod/chart/picture_save.h"
#include "plotmod/dialogs/constants_dialogs.h"
#include "plotmod/dialogs/dialog_screen.h"
#include "plotmod/screen/chart_drawing.h"
#include "plotmod/session/chart_field.h"
#include "plotmod/session/chart_help.h"
#include "plotmod/session/cursor_step.h"
#include "plotmod/session/help_lists.h"
#include "plotmod/session/menus.h"

namespace plotmod {

namespace {

using platform::keys::kEsc;
constexpr int kDateSize = 9;
constexpr int kNinety = 90;

store::MarketDate lastLoadedDate(const ChartState& c) {
    return c.window.date[kLastSlot];
}

void afterCursorMove(ChartSession& s) {
    if (s.screen.pane.zoomShown) redrawIndicatorPane(s);
    refreshValueDisplay(s);
}

void moveCursor(ChartSession& s, CursorDirection direction, int days) {
    ChartState& c = s.chart;
    c.direction = direction;
    drawDirectionMarker(s.screen, static_cast<int>(direction));
    c.cursor = stepCursor(c.window, c.cursor, days, direction);
    afterCursorMove(s);
}

void searchNinety(ChartSession& s, CursorDirection direction) {
    ChartState& c = s.chart;
    c.direction = direction;
    drawDirectionMarker(s.screen, static_cast<int>(direction));
    RuleMessages messages{};
    c.cursor = searchRating(c.window, c.cursor, direction, [&c, &messages](int day) {
        const ExpertRating r = evaluateRules(c.window, c.ratingSeries, day, messages);
        return shownRating(r.upRating) >= kNinety || shownRating(r.downRating) >= kNinety;
    });
    afterCursorMove(s);
}

void switchMenu(ChartSession& s) {
    ChartState& c = s.chart;
    c.activeMenu = c.activeMenu == 1 ? 2 : 1;
    drawMenuItems(s);
    showValuePanel(s);
    markItem(s, c.activeItem);
    redrawIndicatorPane(s);
}

// Loads the window ending on `chartEndDate` and draws it; on failure the old chart stays and
// the end date goes back to the window's last day. True when it loaded.
bool reloadForNewEnd(ChartSession& s) {
    ChartState& c = s.chart;
    markWindowChanged(c.stale);
    if (loadChartWindow(s).status == kLoaded) {
        fullRedraw(s, RedrawCause::kWindowShift);
        return true;
    }
    c.chartEndDate = lastLoadedDate(c);
    tui::beep(s.screen.console);
    return false;
}

void shiftBack(ChartSession& s) {
    ChartState& c = s.chart;
    c.chartEndDate = shiftBackDate(c.chartEndDate, lastLoadedDate(c), s.holidays());
    reloadForNewEnd(s);
}

void shiftForward(ChartSession& s) {
    ChartState& c = s.chart;
    const auto to = shiftForwardDate(c.chartEndDate, c.launchEndDate, s.holidays());
    if (!to) {
        tui::beep(s.screen.console);
        return;
    }
    c.chartEndDate = *to;
    reloadForNewEnd(s);
}

store::MarketDate cursorDate(const ChartState& c) {
    return c.window.date[static_cast<std::size_t>(slotOf(c.cursor))];
}

void enterDate(ChartSession& s) {
    ChartState& c = s.chart;
    std::string text = store::formatDate(cursorDate(c), s.store.dateFormat);
    for (;;) {
        int key = 0;
        const int extended =
            editFieldOnChart(s, key, 1, 41, false, kDateSize, 'D', text, kDateHelp);
        if (!extended && key == kEsc) {
            printDateBox(s.screen, cursorDate(c));
            return;
        }
        // A date with a digit missing would roll into some other day: it is asked for again.
        if (!isCompleteDate(text)) {
            tui::beep(s.screen.console);
            continue;
        }
        const store::MarketDate entered = store::parseDate(text, s.store.dateFormat);
        if (entered == lastLoadedDate(c)) {
            // The chart already ends there; the date box goes back to the cursor day.
            printDateBox(s.screen, cursorDate(c));
            return;
        }
        c.chartEndDate = enteredEndDate(entered, c.launchEndDate, s.holidays());
        const bool loaded = reloadForNewEnd(s);
        if (lastLoadedDate(c) < c.chartEndDate) {
            c.chartEndDate = lastLoadedDate(c);
            printDateBox(s.screen, c.chartEndDate);
        }
        if (loaded) return;
    }
}

// The constants dialog of the active item. MACDI's dialog uses the rows of the rating box, so
// the box and the ratings are drawn again after it. Only what lies right of the prompt area is
// cleared for them: the dialog has already given that area back, with the date axis and the
// key-functions prompt in it, and they stay.
void editConstants(ChartSession& s) {
    ChartState& c = s.chart;
    ChartScreen& screen = s.screen;
    const int changed = editIndicatorConstants(s, c.cursor, c.activeItem, c.activeMenu);
    if (c.activeMenu == 2 && c.activeItem == 1) {
        const ChartLayout& l = screen.layout;
        clearRectangle(screen, promptArea(screen).right + 1, textY(l, 22) + 1, textX(l, 80) - 1,
                       textY(l, 25));
        drawRatingBox(screen);
        printRatings(screen, c.rating.upRating, c.rating.downRating);
    }
    if (changed == 1) {
        c.settingsChanged = true;
        // With Zoom shown the dialog cleared the zoom's dates and ticks under the axis line; a
        // new constant may keep the zoom's days, so the zoom is drawn anew, not only its cursor.
        if (screen.pane.zoomShown) markZoomForRedraw(screen);
        redrawIndicatorPane(s);
        markItem(s, c.activeItem);
    }
}

}  // namespace

void runCommandLoop(ChartSession& s) {
    ChartState& c = s.chart;
    ChartScreen& screen = s.screen;
    bool noticeShown = false;  // the prompt row says where a picture went
    for (;;) {
        drawCursorAtDay(screen, c.cursor);
        printRatings(screen, c.rating.upRating, c.rating.downRating);
        int code = 0;
        const int extended = tui::readKey(screen.console, code);
        if (noticeShown) printKeyPrompt(s);
        noticeShown = false;
        switch (commandOf(extended, code)) {
            case ChartCommand::kHelp:
                showChartHelp(s);
                break;
            case ChartCommand::kItemUp:
            case ChartCommand::kItemDown:
                moveActiveItem(s, commandOf(extended, code) == ChartCommand::kItemUp);
                redrawIndicatorPane(s);
                break;
            case ChartCommand::kCursorLeft:
                moveCursor(s, CursorDirection::kLeft, 1);
                break;
            case ChartCommand::kCursorRight:
                moveCursor(s, CursorDirection::kRight, 1);
                break;
            case ChartCommand::kSearchLeft:
                searchNinety(s, CursorDirection::kLeft);
                break;
            case ChartCommand::kSearchRight:
                searchNinety(s, CursorDirection::kRight);
                break;
            case ChartCommand::kDigit:
                moveCursor(s, c.direction, digitDays(code));
                break;
            case ChartCommand::kSwitchMenu:
                switchMenu(s);
                break;
            case ChartCommand::kConstants:
                editConstants(s);
                break;
            case ChartCommand::kRuleList:
                showFiredRules(s);
                break;
            case ChartCommand::kDateEntry:
                enterDate(s);
                break;
            case ChartCommand::kShiftBack:
                shiftBack(s);
                break;
            case ChartCommand::kShiftForward:
                shiftForward(s);
                break;
            case ChartCommand::kSavePicture:
                savePictureCommand(s);
                noticeShown = true;
                break;
            case ChartCommand::kLeave:
                return;
            case ChartCommand::kIgnore:
                break;
        }
    }
}

}  // namespace plotmod
