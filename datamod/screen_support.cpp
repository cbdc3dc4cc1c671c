/*
 * Draws texts, field values and blank areas for the maintenance screens, taking the colours from
 * d.editor.colours at each call, so a change there shows from the next drawing on. writeDay joins
 * the price file to the screen: a record that is not wholly written holds the user at the prompt
 * line until a key is pressed.
 */
#include "datamod/screen_support.h"

#include "common/store/block_io.h"
#include "common/tui/fields/edit_loop.h"
#include "common/tui/fields/field_editor.h"
#include "common/tui/tui.h"

namespace datamod {

void showScreenText(Datamod& d, int row, int col, std::string_view text) {
    const store::ScreenColours& c = d.editor.colours;
    tui::putTextAt(d.console, row, col, c.screenFg, c.screenBg, text);
}

void showFieldText(Datamod& d, int row, int col, std::string_view text) {
    const store::ScreenColours& c = d.editor.colours;
    tui::putTextAt(d.console, row, col, c.fieldFg, c.fieldBg, text);
}

void showFieldValue(Datamod& d, int row, int col, int size, std::string_view text) {
    const store::ScreenColours& c = d.editor.colours;
    tui::redrawField(d.console, row, col, c.fieldFg, c.fieldBg, size, {}, text);
}

void clearArea(Datamod& d, int top, int left, int bottom, int right) {
    const store::ScreenColours& c = d.editor.colours;
    tui::scrollWindow(d.console, 0, c.screenFg, c.screenBg, top, left, bottom, right, 0);
}

bool writeDay(Datamod& d, int handle, store::MarketDate firstDate, store::MarketDate date,
              const store::DailyRecord& record) {
    // The handle is tested first, so a negative one never reaches the write. A count other than
    // one full block, a short write included, goes on to the message.
    if (handle >= 0 && store::writeDailyRecord(handle, firstDate, date, record) ==
                           static_cast<long>(store::kBlockSize))
        return true;
    const store::ScreenColours& c = d.editor.colours;
    tui::beep(d.console);
    tui::clearPromptLine(d.console, c.editFg, c.editBg);
    tui::putCentred(d.console, handle >= 0 ? kWriteFailedText : kReadOnlyDayText, c.editFg,
                    c.editBg);
    // The key only ends the wait and is then dropped.
    int key = 0;
    tui::readKey(d.console, key);
    tui::clearPromptLine(d.console, c.screenFg, c.screenBg);
    return false;
}

void restoreCursor(Datamod& d) {
    tui::setCursorShape(d.console, 0, 12, 13);
}

}  // namespace datamod
