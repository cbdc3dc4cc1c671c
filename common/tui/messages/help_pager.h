// The help of both programs: the open message catalogue, and the pager that shows one of its
// messages in a window with page keys on the prompt line.
//
// The catalogue's name and whether help windows close by themselves are settings of the
// program (store::StoreState::catalogueName and helpAutoClose); the open file is the
// MessageCatalogue that main owns and hands down with them.
#pragma once

#include <string>
#include <vector>

#include "common/store/module_start.h"
#include "platform/console.h"

namespace tui {

struct MessageCatalogue {
    int handle = -1;  // the open catalogue file; −1 when none could be opened
};

// The catalogue every program shares; its message 1 is the holiday reminder.
constexpr const char* kLibraryCatalogue = "OLMLIB.MSG";

// The pager's texts on the prompt line (row 24).
constexpr const char* kOnePageFooter = "Press any key to exit help message.";
constexpr const char* kFirstPageFooter =
    "Press PgDn key to go to next page or any other key to exit.";
constexpr const char* kMiddlePageFooter =
    "Press PgDn key to go to next page or PgUp to go to previous page.";
constexpr const char* kLastPageFooter =
    "Press PgUp key to go to previous page or any other key to exit.";
constexpr const char* kNoFreeHandleText = "Help not available. Too many open files.";

// How long a help window waits with helpAutoClose set, unless a key is pressed sooner.
constexpr int kAutoCloseSeconds = 60;

// The one entry point of help:
//   code −1  closes the open catalogue; returns 0.
//   code 0   opens the catalogue named by state.catalogueName (read-only), closing one that
//            is open first; returns its handle, or −1. When the program has no free file
//            handle, says so on row 24 in the help line colours and waits for a key.
//   code m   shows message m in its window until the user leaves it, then restores the
//            screen; returns 0, or 1 when nothing was shown (no catalogue open, no such
//            message, or a window that does not fit the screen).
int helpControl(platform::Console& console, store::StoreState& state, MessageCatalogue& catalogue,
                int code);

// A help text of the program's own, beside the screen it explains rather than in a catalogue:
// its lines in the window top..bottom, left..right with the frame `style` and the title on its
// top edge.
struct HelpText {
    int top = 0, left = 0, bottom = 0, right = 0;
    int style = 2;
    std::string title;  // at most 38 characters
    std::vector<std::string> lines;
};

// Shows `text` as a catalogue message is shown, in the help colours of `colours`, until the
// user leaves it, then restores the screen; 1 when the window does not fit the screen (nothing
// shown), else 0.
int showHelpText(platform::Console& console, const store::ScreenColours& colours,
                 const HelpText& text);

// Message 1 of the library catalogue on a cleared screen; afterwards the program's own
// catalogue (if it had named one) is open again.
void showHolidayReminder(platform::Console& console, store::StoreState& state,
                         MessageCatalogue& catalogue);

}  // namespace tui
