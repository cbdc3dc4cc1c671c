/*
 * Puts two-line notices on the bottom rows and holds the caller until a key is read. The
 * scratch-file and read-only notices only build their texts and pass them to one routine, which
 * draws, waits and blanks.
 */
#include "datamod/operation_notice.h"

#include "common/tui/fields/edit_loop.h"
#include "common/tui/tui.h"
#include "datamod/screen_support.h"
#include "platform/file_services.h"

namespace datamod {

namespace {

void clearRow(Datamod& d, int row, int fg, int bg) {
    tui::scrollWindow(d.console, 0, fg, bg, row, 0, row, 79, 0);
}

}  // namespace

void showNotice(Datamod& d, std::string_view what, std::string_view todo) {
    const store::ScreenColours& c = d.editor.colours;
    tui::beep(d.console);
    clearRow(d, kNoticeRow, c.editFg, c.editBg);
    tui::setCursor(d.console, kNoticeRow, 0);
    // Cut to the 80 columns of the row; an empty text is fine here.
    tui::putCentred(d.console, what.substr(0, 80), c.editFg, c.editBg);
    tui::clearPromptLine(d.console, c.editFg, c.editBg);
    tui::setCursor(d.console, kPromptRow, 0);
    tui::putCentred(d.console, todo.substr(0, 80), c.editFg, c.editBg);
    int key = 0;
    // The key is read and dropped, so it doesn't reach the form that follows.
    tui::readKey(d.console, key);
    clearRow(d, kNoticeRow, c.screenFg, c.screenBg);
    tui::clearPromptLine(d.console, c.screenFg, c.screenBg);
}

std::string withKeyPrompt(std::string_view todo) {
    // The suffix takes 13 characters, so a text over 67 loses its end to the cut at 80 in
    // showNotice.
    return std::string(todo) + " Press a key.";
}

bool showScratchNotice(Datamod& d, const store::ScratchCheck& check,
                       std::string_view dataDirectory) {
    const store::ScratchNotice notice = store::scratchNotice(check, dataDirectory);
    if (notice.what.empty()) return false;
    // The joined string is a temporary that lives until showNotice returns, so the view stays
    // valid during the key wait.
    showNotice(d, notice.what, withKeyPrompt(notice.todo));
    return true;
}

void showReadOnlyNotice(Datamod& d) {
    showNotice(d,
               "The data folder " + d.store.parameters.dataDirectory +
                   " is read-only: nothing can be changed.",
               "Ask for write access to it, or work in a copy of the suite. Press a key.");
}

bool refusedReadOnly(Datamod& d) {
    if (platform::folderWritable(d.store.parameters.dataDirectory)) return false;
    showReadOnlyNotice(d);
    return true;
}

}  // namespace datamod
