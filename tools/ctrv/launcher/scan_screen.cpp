/*
 * Rates the suite's securities on one date and lets the user sort, filter and look through the
 * result on the text screen. runScanScreen first has scanForList run the scan, which fills a
 * ScanList through callbacks, and then loops: bring the selection into view, draw, read a key,
 * change the list. The scan runs once; sorting and the minimum rearrange the rows already held.
 * drawScanList clears and repaints the screen each time round, so help, the minimum's field and
 * the chart may draw over it.
 */
#include "tools/ctrv/launcher/scan_screen.h"

#include <algorithm>
#include <array>

#include "common/tui/fields/field_editor.h"
#include "common/tui/messages/help_pager.h"
#include "common/tui/tui.h"
#include "platform/key_codes.h"
#include "tools/ctrv/scan/scan_columns.h"
#include "tools/ctrv/scan/scan_suite.h"
#include "tools/ctrv/suite/escaped_text.h"

namespace ctrv {

namespace {

using namespace platform::keys;

constexpr int kTitleRow = 0, kHeaderRow = 1, kFirstLineRow = 2, kLines = 21;
constexpr int kNoticeRow = 23, kHintRow = 24;
// The ticker and name take 8 + 1 + 20 = 29 cells, so the reason starts one blank after them and
// has 50 of the 80 cells left.
constexpr int kReasonColumn = 30;
constexpr std::uint8_t kUpArrow = 0x1E, kDownArrow = 0x1F;  // code page 437's ▲ and ▼
constexpr const char* kHint =
    "1-9: sort   M, S: minimum, side   Enter: chart   F1: help   Esc: back";

// The screen's columns, in the order of the keys 1 to 9 and of ScanOrder; each shows the cell
// of the scan's column of the same place (defaultScanColumns).
struct ListColumn {
    // A right-aligned column needs a free cell after its width for the sort arrow: Close ends at
    // 48, its arrow takes 49 and Chg % starts at 50. The last column may run to the edge, 69 + 11
    // = 80.
    const char* title;
    int column;
    int width;
    bool rightAligned;
};
// clang-format off
constexpr std::array<ListColumn, 9> kListColumns{{
    {"Ticker",  0, 8,  false},
    {"Name",    9, 20, false},
    {"Date",   30, 8,  false},
    {"Close",  39, 10, true},
    {"Chg %",  50, 7,  true},
    {"Up",     58, 3,  true},
    {"Dn",     62, 3,  true},
    {"Ph",     66, 2,  true},
    {"Rules",  69, 11, false},
}};
// clang-format on

const std::array<const char*, 3> kSideNames{"up or down", "up", "down"};

const tui::HelpText kScanScreenHelp{3,
                                    7,
                                    18,
                                    72,
                                    2,
                                    "The Scan",
                                    {
                                        "Every active security rated on the market date as the",
                                        "chart rates the last day of its window: close, change",
                                        "since the day before, up and down rating, market phase",
                                        "and the rules that fired. Those that cannot be rated",
                                        "stand at the end with the reason.",
                                        "",
                                        "Up/Down, PgUp/PgDn, Home/End  move through the list",
                                        "1 to 9  sort by that column (Ticker ... Rules); the",
                                        "        same key again sorts the other way round",
                                        "M       the minimum rating a row must reach",
                                        "S       which rating it looks at: up or down, up, down",
                                        "Enter   the chart of the security, ending on the",
                                        "        market date; Esc there comes back here",
                                        "Esc     back to the menu             F1  this help",
                                    }};

// `text` in `width` cells: cut, with '>' as its last cell when it was longer, or padded.
std::string fitted(const std::string& text, int width, bool right) {
    // The width must be at least 1, as a cut keeps width - 1 characters: ABCDEFGHIJ in 8 cells
    // becomes ABCDEFG>.
    const auto w = static_cast<std::size_t>(width);
    if (text.size() > w) return text.substr(0, w - 1) + '>';
    const std::string blanks(w - text.size(), ' ');
    return right ? blanks + text : text + blanks;
}

std::string rowLine(const ScanRow& row) {
    std::string line(80, ' ');
    // Stops at the shorter of the two, so a row with fewer cells leaves its last columns blank.
    for (std::size_t c = 0; c < kListColumns.size() && c < row.cells.size(); ++c) {
        const ListColumn& l = kListColumns[c];
        line.replace(static_cast<std::size_t>(l.column), static_cast<std::size_t>(l.width),
                     fitted(row.cells[c], l.width, l.rightAligned));
    }
    return line;
}

std::string failureLine(const ScanFailure& f) {
    // Escaping comes before fitting because it can lengthen the text, and the column widths have
    // to hold for what is shown.
    std::string line = fitted(escaped(f.ticker), kListColumns[0].width, false) + ' ' +
                       fitted(escaped(f.name), kListColumns[1].width, false);
    line.resize(kReasonColumn, ' ');
    return line + fitted(f.reason, 80 - kReasonColumn, false);
}

std::string headerLine(const ScanList& list) {
    std::string line(80, ' ');
    for (std::size_t c = 0; c < kListColumns.size(); ++c) {
        const ListColumn& l = kListColumns[c];
        const std::string title = l.title;
        // A right-aligned title ends where its cells end: Close stands at 39 + 10 - 5 = 44. Such a
        // title must be no longer than its width, or the unsigned subtraction wraps.
        const std::size_t at =
            static_cast<std::size_t>(l.column) +
            (l.rightAligned ? static_cast<std::size_t>(l.width) - title.size() : 0);
        line.replace(at, title.size(), title);
        // The values of ScanOrder count the columns from 0, so the sort key is also the column to
        // mark.
        if (static_cast<std::size_t>(list.order) == c)
            line[at + title.size()] = static_cast<char>(list.descending ? kDownArrow : kUpArrow);
    }
    return line;
}

std::string titleLine(store::MarketDate date, const ScanList& list) {
    std::string line = " Scan of " + store::formatDate(date) + ": " +
                       std::to_string(list.rows.size()) + " rated, " +
                       std::to_string(list.failures.size()) + " not rated";
    // When two rows reach a minimum of 85, the line goes on with "; 2 with up or down at 85 or
    // more". The count comes from the shown rows, so the list has to be arranged first.
    if (list.minimum > 0)
        line += "; " + std::to_string(list.shown.size()) + " with " +
                kSideNames[static_cast<std::size_t>(list.side)] + " at " +
                std::to_string(list.minimum) + " or more";
    return fitted(line, 80, false);
}

// The minimum typed on the notice line; Esc or an empty field keeps it.
void editMinimum(platform::Console& console, const store::ScreenColours& colours, ScanList& list) {
    tui::EditorSettings settings;
    settings.colours = colours;
    settings.help = [&console, &colours](int) {
        tui::showHelpText(console, colours, kScanScreenHelp);
    };
    tui::FieldDesc field;
    field.row = kNoticeRow;
    field.column = 50;
    field.size = 4;
    field.type = 'I';
    field.minimum = "0";
    field.maximum = "100";
    field.prompt = "Type the minimum rating (0 to 100) and press Enter, or ESC to keep it.";
    tui::FieldDesc* fields = &field;
    tui::allocFieldBuffers(console, std::span(fields, 1));
    field.current.assign(std::to_string(list.minimum));
    // Blanks the notice row, where the last notice may still stand, before the label and the field
    // go there.
    tui::putTextAt(console, kNoticeRow, 0, colours.screenFg, colours.screenBg,
                   fitted("", 80, false));
    tui::putTextAt(console, kNoticeRow, 30, colours.screenFg, colours.screenBg, "Minimum rating:");
    int key = 0;
    const int extended = tui::editField(console, settings, field, key);
    // An emptied field counts as no answer, not as 0. The result and the value are read before the
    // buffers are freed.
    const bool typed = !(extended == 0 && key == kEsc) && !field.result.view().empty();
    const int value = static_cast<int>(field.value);
    tui::freeFieldBuffers(std::span(fields, 1));
    if (!typed) return;
    list.minimum = std::clamp(value, 0, 100);
    arrangeList(list);
}

// The securities rated, with the count on the screen while they are.
ScanList scanForList(ScanScreen& s) {
    const store::ScreenColours& c = s.parameters.colours;
    tui::setCursorShape(s.console, 1, 12, 13);
    tui::clearScreen(s.console, c.screenFg, c.screenBg);
    const std::string rating = "Rating the securities on " + store::formatDate(s.date) + " ...";
    tui::setCursor(s.console, 11, 0);
    tui::putCentred(s.console, rating, c.screenFg, c.screenBg);
    tui::keyWaiting(s.console);  // shows the screen before the work starts

    ScanList list;
    ScanSettings settings;
    settings.endDate = s.date;
    // Pushed in the default order, as rowLine matches cells to titles by position alone.
    for (const std::string& name : defaultScanColumns())
        settings.columns.push_back(findScanColumn(name));
    settings.threads = s.threads;
    ScanSinks sinks;
    // The sinks append without a lock, so scanSuite has to call them one at a time even with
    // several threads.
    sinks.row = [&](ScanRow&& row) { list.rows.push_back(std::move(row)); };
    sinks.failure = [&](ScanFailure&& f) { list.failures.push_back(std::move(f)); };
    sinks.progress = [&](std::size_t rated, std::size_t total) {
        // The count is padded to 20 cells before it is centred, so it starts in the same place
        // each time and covers the one before.
        tui::setCursor(s.console, 13, 0);
        tui::putCentred(s.console,
                        fitted(std::to_string(rated) + " of " + std::to_string(total), 20, false),
                        c.screenFg, c.screenBg);
        tui::keyWaiting(s.console);
    };
    // A missing security list becomes a line of its own, so the screen gives the reason instead of
    // calling the list empty.
    if (!scanSuite(chartSourceOf(s.parameters), settings, sinks))
        list.failures.push_back({0, "", "", "the data directory holds no security list"});
    arrangeList(list);
    return list;
}

}  // namespace

void drawScanList(platform::Console& console, const store::ScreenColours& c, store::MarketDate date,
                  const ScanList& list, const std::string& notice) {
    tui::setCursorShape(console, 1, 12, 13);
    tui::clearScreen(console, c.screenFg, c.screenBg);
    tui::putTextAt(console, kTitleRow, 0, c.frameFg, c.frameBg, titleLine(date, list));
    tui::putTextAt(console, kHeaderRow, 0, c.titleFg, c.screenBg, headerLine(list));
    for (int k = 0; k < kLines; ++k) {
        const int line = list.top + k;
        if (line >= listLines(list)) break;
        const bool selected = line == list.selected;
        const auto at = static_cast<std::size_t>(line);
        const std::string text = at < list.shown.size()
                                     ? rowLine(list.shown[at])
                                     : failureLine(list.failures[at - list.shown.size()]);
        tui::putTextAt(console, kFirstLineRow + k, 0, selected ? c.editFg : c.screenFg,
                       selected ? c.editBg : c.screenBg, text);
    }
    // Not reached while a failure is listed, even if the minimum hides the rated rows.
    if (listLines(list) == 0) {
        tui::setCursor(console, kFirstLineRow + 2, 0);
        tui::putCentred(console,
                        list.rows.empty() ? "The security list is empty."
                                          : "No security reaches the minimum rating.",
                        c.screenFg, c.screenBg);
    }
    if (!notice.empty()) {
        tui::setCursor(console, kNoticeRow, 0);
        tui::putCentred(console, notice, c.screenFg, c.screenBg);
    }
    tui::setCursor(console, kHintRow, 0);
    tui::putCentred(console, kHint, c.screenFg, c.screenBg);
}

void runScanScreen(ScanScreen& s) {
    const store::ScreenColours& colours = s.parameters.colours;
    ScanList list = scanForList(s);
    std::string notice;
    for (;;) {
        // A move of 0 lines scrolls the selection into view, as sorting or a new minimum can put
        // it on another line without touching top.
        moveSelection(list, 0, kLines);
        drawScanList(s.console, colours, s.date, list, notice);
        // Cleared once drawn, so a notice is gone at the next drawing unless the key sets a new
        // one.
        notice.clear();
        int code = 0;
        const int extended = tui::readKey(s.console, code);
        if (extended == 1) {
            // The moves of each extended key, in lines; a page is the screen's lines.
            constexpr int kFar = 1 << 30;
            // moveSelection holds the far moves to the ends of the list. 1 << 30 leaves room to
            // add the selected line in a 32-bit int, which the largest int would not.
            const std::array<std::pair<int, int>, 8> moves{{{kUp, -1},
                                                            {kDown, 1},
                                                            {kPgUp, -kLines},
                                                            {kPgDn, kLines},
                                                            {kHome, -kFar},
                                                            {kEnd, kFar},
                                                            {kCtrlHome, -kFar},
                                                            {kCtrlEnd, kFar}}};
            const auto move = std::find_if(moves.begin(), moves.end(),
                                           [code](const auto& m) { return m.first == code; });
            if (move != moves.end())
                moveSelection(list, move->second, kLines);
            else if (code == kF1)
                tui::showHelpText(s.console, colours, kScanScreenHelp);
            else
                tui::beep(s.console);
            // The keys below are plain characters, and an extended code must not be taken for one
            // of them.
            continue;
        }
        if (code == kEsc) return;
        if (code >= '1' && code <= '9') {
            // '1' becomes 0, the first column's key, and '9' becomes 8.
            sortListBy(list, static_cast<ScanOrder>(code - '1'));
        } else if (code == 'm' || code == 'M') {
            editMinimum(s.console, colours, list);
        } else if (code == 's' || code == 'S') {
            // Goes round the three sides in the order of kSideNames, from 2 back to 0.
            list.side = static_cast<ScanSide>((static_cast<int>(list.side) + 1) % 3);
            arrangeList(list);
        } else if (code == kEnter) {
            if (const ScanRow* row = selectedRow(list)) {
                // An option's form would be taken by the chart for one of its own.
                if (row->ticker.rfind("--", 0) == 0) {
                    tui::beep(s.console);
                    notice = escaped(row->ticker) + " cannot be passed to the chart.";
                } else {
                    // What openChart returns is shown as the notice on the next drawing. The list
                    // is not touched, so the selection is where it was.
                    notice = s.openChart(row->ticker);
                }
            } else {
                // In an empty list there is no failure either, and the key just beeps.
                tui::beep(s.console);
                if (const ScanFailure* f = selectedFailure(list))
                    notice = escaped(f->ticker) + ": " + f->reason + ".";
            }
        } else {
            tui::beep(s.console);
        }
    }
}

}  // namespace ctrv
