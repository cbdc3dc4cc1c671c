/*
 * Paints the start menu on the text screen and turns keys into changes of a MenuState. drawMenu
 * repaints the whole screen from that state without changing it, while handleMenuKey applies one
 * key to it and returns what the caller is to do next. The date key goes on to editMarketDate,
 * which runs a field editor on the date's own line and writes the result back. Neither of the two
 * repaints the menu, so a changed setting or notice shows at the next drawMenu.
 */
#include "tools/ctrv/launcher/launcher_menu.h"

#include "common/tui/fields/field_editor.h"
#include "common/tui/messages/help_pager.h"
#include "common/tui/tui.h"
#include "platform/key_codes.h"
#include "tools/ctrv/suite/date_text.h"

namespace ctrv {

namespace {

// The rows depend on each other: seven entries from row 4 end at row 10, just above the divider at
// 11, and the settings fill 12 to 14 inside the frame. An eighth entry would fall on the divider.
constexpr int kTop = 2, kBottom = 16, kLeft = 16, kRight = 63;
constexpr int kFirstEntryRow = 4;
constexpr int kEntryColumn = 21;
constexpr int kDividerRow = 11;
constexpr int kDateRow = 12, kAdapterRow = 13, kColourRow = 14;
constexpr int kValueColumn = 41;
constexpr int kNoticeRow = 18;
constexpr const char* kTitle = " OLM Vantrel ";
constexpr const char* kHint =
    "Up/Down, Enter or 1-7: start   D, A, C: change   F1: help   Esc: leave";

// F1 on the menu and in the market date field, in a window over the middle of the menu.
const tui::HelpText kMenuHelp{3,
                              8,
                              21,
                              71,
                              2,
                              "The Launcher Menu",
                              {
                                  "1 to 7, or Up/Down and Enter: start the program of that",
                                  "entry. It runs in this terminal, and the menu comes back",
                                  "when it ends; a line under the menu tells when it did not",
                                  "end well. After a daily price entry the price files' last",
                                  "dates are brought up to the days typed.",
                                  "7, Scan, lists every active security's rating on the",
                                  "market date; Enter there charts one. F1 tells its keys.",
                                  "",
                                  "D    the market date: the latest trading day the programs",
                                  "     work with. Type it as MM/DD/YY and press Enter; a day",
                                  "     the market is closed becomes the trading day before",
                                  "     it. Esc keeps the date as it was.",
                                  "A    the chart's adapter: 1 Hercules, 2 CGA, 3 EGA,",
                                  "     4 CGA (mode 6), 5 VGA; each A takes the next.",
                                  "C    the chart's colours: 1 colour, 0 monochrome.",
                                  "Esc  leaves the launcher.        F1  this help.",
                              }};

using namespace platform::keys;

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Types count from 1, so the name is at type - 1. A type outside the table shows its number with
// no name instead of reading past the array.
std::string adapterText(int type) {
    const bool known = type >= 1 && type <= static_cast<int>(kAdapterNames.size());
    return std::to_string(type) + "  " +
           std::string(known ? kAdapterNames[static_cast<std::size_t>(type - 1)] : "");
}

void drawSetting(platform::Console& console, const store::ScreenColours& c, int row, char key,
                 const char* label, const std::string& value) {
    // The key stands in column 20 and the label in column 24, in line with the digits and titles
    // of the entries above.
    tui::putTextAt(console, row, kEntryColumn - 1, c.screenFg, c.screenBg,
                   std::string(1, key) + "   " + label);
    tui::putTextAt(console, row, kValueColumn, c.fieldFg, c.fieldBg, padded(value, 18));
}

}  // namespace

void drawMenu(platform::Console& console, const MenuState& menu) {
    const store::ScreenColours& c = menu.colours;
    tui::setCursorShape(console, 1, 12, 13);
    tui::clearScreen(console, c.screenFg, c.screenBg);
    tui::drawFrame(console, kTop, kBottom, kLeft, kRight, 3, c.frameFg, c.frameBg, c.titleFg,
                   kTitle);
    for (std::size_t i = 0; i < kMenuEntries.size(); ++i) {
        const bool selected = static_cast<int>(i) == menu.selected;
        const int row = kFirstEntryRow + static_cast<int>(i);
        const int fg = selected ? c.editFg : c.screenFg, bg = selected ? c.editBg : c.screenBg;
        // The bar starts at column 19 and is padded to 63 - 21 - 2 = 40 cells, so it ends at
        // column 58 like the value fields, however short the title.
        tui::putTextAt(
            console, row, kEntryColumn - 2, fg, bg,
            padded(" " + std::to_string(i + 1) + "   " + std::string(kMenuEntries[i].title),
                   kRight - kEntryColumn - 2));
    }
    tui::drawDivider(console, kDividerRow, kLeft, kRight - kLeft, c.frameFg, c.frameBg);
    const LaunchSettings& s = menu.settings;
    drawSetting(console, c, kDateRow, 'D', "Market date", store::formatDate(s.marketDate));
    drawSetting(console, c, kAdapterRow, 'A', "Chart adapter", adapterText(s.adapterType));
    drawSetting(console, c, kColourRow, 'C', "Colour display",
                s.colourFlag == 1 ? "1  colour" : "0  monochrome");
    if (!menu.notice.empty()) {
        tui::setCursor(console, kNoticeRow, 0);
        tui::putCentred(console, menu.notice, c.screenFg, c.screenBg);
    }
    tui::setCursor(console, 24, 0);
    tui::putCentred(console, kHint, c.screenFg, c.screenBg);
}

void editMarketDate(platform::Console& console, MenuState& menu) {
    tui::EditorSettings settings;
    settings.colours = menu.colours;
    settings.help = [&console, &menu](int) { tui::showHelpText(console, menu.colours, kMenuHelp); };
    tui::FieldDesc field;
    field.row = kDateRow;
    field.column = kValueColumn;
    field.size = 9;
    field.type = 'D';
    field.prompt = "Enter the market date for the programs, or ESC to keep it.";
    tui::FieldDesc* fields = &field;
    tui::allocFieldBuffers(console, std::span(fields, 1));
    field.current.assign(store::formatDate(menu.settings.marketDate));
    int key = 0;
    const int extended = tui::editField(console, settings, field, key);
    // Copied into a string of its own because the buffers are freed next, before the Esc test, so
    // that each way out has released them.
    const std::string typed(field.result.view());
    tui::freeFieldBuffers(std::span(fields, 1));
    if (extended == 0 && key == kEsc) return;
    const std::optional<store::MarketDate> date = parseDateText(typed);
    if (!date) {
        tui::beep(console);
        menu.notice = "\"" + typed + "\" is no date; the market date stays.";
        return;
    }
    // The date moves back, not forward: a Sunday becomes the Friday before it if that was a
    // trading day. MenuState counts on this step, as its date has to be a trading day.
    menu.settings.marketDate = tradingDayOnOrBefore(menu.calendar, *date);
    menu.notice.clear();
}

MenuAction handleMenuKey(platform::Console& console, MenuState& menu, int extended, int code) {
    const int count = static_cast<int>(kMenuEntries.size());
    if (extended == 1) {
        // Adding count - 1 instead of taking 1 keeps the left side of % from going negative: with
        // seven entries, Up from 0 gives 6 % 7 = 6, the last entry.
        if (code == kUp)
            menu.selected = (menu.selected + count - 1) % count;
        else if (code == kDown)
            menu.selected = (menu.selected + 1) % count;
        else if (code == kF1)
            tui::showHelpText(console, menu.colours, kMenuHelp);
        else
            tui::beep(console);
        return MenuAction::kNone;
    }
    if (code == kEsc) return MenuAction::kLeave;
    if (code == kEnter) return MenuAction::kStart;
    // With seven entries this takes '1' to '7'; an '8' goes on to the switch and beeps.
    if (code >= '1' && code < '1' + count) {
        menu.selected = code - '1';
        return MenuAction::kStart;
    }
    switch (code) {
        case 'd':
        case 'D':
            editMarketDate(console, menu);
            break;
        case 'a':
        case 'A':
            // Steps from 1 to kVgaAdapter and round again: with 5 for VGA, 4 gives 5, and 5 gives
            // 5 % 5 + 1 = 1.
            menu.settings.adapterType = menu.settings.adapterType % store::kVgaAdapter + 1;
            break;
        case 'c':
        case 'C':
            // A flag other than 1 counts as monochrome, here as in drawMenu, so the first press
            // turns it to 1.
            menu.settings.colourFlag = menu.settings.colourFlag == 1 ? 0 : 1;
            break;
        default:
            tui::beep(console);
    }
    return MenuAction::kNone;
}

}  // namespace ctrv
