#include "common/tui/messages/help_pager.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/tui/cells.h"
#include "common/tui/frame.h"
#include "common/tui/keyboard.h"
#include "common/tui/messages/message_catalogue.h"
#include "common/tui/screen.h"
#include "common/tui/screen_rect.h"
#include "platform/file_services.h"
#include "platform/key_codes.h"

namespace tui {

namespace {

constexpr int kPromptRow = 24;
using platform::keys::kPgDn;
using platform::keys::kPgUp;

// Where a message's lines go: rows top..bottom and columns left..right of its window.
struct TextArea {
    int top = 0, bottom = 0, left = 0, right = 0;
    int rows() const { return bottom - top + 1; }
    int width() const { return right - left + 1; }
};

// The window must lie on the screen and hold at least one row and one column of text; a
// catalogue that says otherwise is damaged, and its message is not shown.
bool fitsScreen(const MessageHeader& h, int columns) {
    return h.top + 1 < h.bottom && h.bottom < platform::kTextRows && h.left + 1 < h.right &&
           h.right < columns;
}

// Two columns of margin inside the frame when the window is wide enough, else one.
TextArea textAreaOf(const MessageHeader& h) {
    bool margin = h.right - h.left - 1 > 2;
    return {h.top + 1, h.bottom - 1, margin ? h.left + 2 : h.left + 1,
            margin ? h.right - 2 : h.right - 1};
}

struct Pager {
    platform::Console& console;
    const store::ScreenColours& colours;
    const MessageHeader& header;
    const MessageLines& lines;
    TextArea area;

    // The page from line `start`: the text area cleared one column wider on each side (but
    // never over the frame, which a narrow window would otherwise lose), then a line per row
    // until the rows are full or the message's last line is written. A line wider than the
    // area is cut at its edge, so nothing is written outside the saved window.
    void showPage(int start) {
        int clearLeft = std::max(area.left - 1, header.left + 1);
        int clearRight = std::min(area.right + 1, header.right - 1);
        scrollWindow(console, 0, colours.helpTextFg, colours.helpTextBg, area.top, clearLeft,
                     area.bottom, clearRight, 0);
        int at = start;
        for (int row = area.top; row <= area.bottom; ++row) {
            const MessageLine& line = lines.lines[static_cast<std::size_t>(at)];
            std::string_view text = line.text;
            putTextAt(console, row, area.left, colours.helpTextFg, colours.helpTextBg,
                      text.substr(0, static_cast<std::size_t>(area.width())));
            if (line.mark == '>') break;
            at = line.next;
        }
    }

    void showFooter(const char* text) {
        setCursor(console, kPromptRow, 0);
        writeCells(console, screenColumns(console.video), ' ', colours.helpLineFg,
                   colours.helpLineBg);
        putCentred(console, text, colours.helpLineFg, colours.helpLineBg);
    }

    // The page start R lines on, or back, stopping at the ends of the list.
    int forward(int start) const {
        for (int i = 0; i < area.rows(); ++i) {
            int next = lines.lines[static_cast<std::size_t>(start)].next;
            if (next == 0) break;
            start = next;
        }
        return start;
    }
    int back(int start) const {
        for (int i = 0; i < area.rows(); ++i) {
            int previous = lines.lines[static_cast<std::size_t>(start)].previous;
            if (previous == 0) break;
            start = previous;
        }
        return start;
    }
};

void waitForAutoClose(platform::Console& console) {
    waitOrKey(console, 0, kAutoCloseSeconds / 60, kAutoCloseSeconds % 60, 0);
}

// Pages through the message until a key other than PgUp and PgDn.
void runPager(Pager& pager, int autoClose) {
    platform::Console& console = pager.console;
    int rows = pager.area.rows();
    int start = firstTextLine(pager.lines);
    pager.showPage(start);
    if (pager.header.lineCount <= rows) {
        pager.showFooter(kOnePageFooter);
        int code = 0;
        if (autoClose)
            waitForAutoClose(console);
        else
            readKey(console, code);
        return;
    }
    int pages = (pager.header.lineCount + rows - 1) / rows;
    int page = 1;
    pager.showFooter(kFirstPageFooter);
    for (;;) {
        if (autoClose) {
            waitForAutoClose(console);
            return;
        }
        int code = 0;
        if (readKey(console, code) != 1 || (code != kPgUp && code != kPgDn)) return;
        if (code == kPgDn) {
            if (page == pages) continue;
            start = pager.forward(start);
            pager.showPage(start);
            ++page;
            pager.showFooter(page == pages ? kLastPageFooter : kMiddlePageFooter);
        } else {
            if (page == 1) continue;
            start = pager.back(start);
            pager.showPage(start);
            --page;
            pager.showFooter(page == 1 ? kFirstPageFooter : kMiddlePageFooter);
        }
    }
}

// The message's window with its lines, paged until the user leaves it; then the screen as it
// was. 1 when the window does not fit the screen (nothing shown), else 0.
int showInWindow(platform::Console& console, const store::ScreenColours& colours, int autoClose,
                 const MessageHeader& header, const MessageLines& lines) {
    int columns = screenColumns(console.video);
    if (!fitsScreen(header, columns) || lines.lines.empty()) return 1;

    std::vector<std::uint8_t> window(
        screenRectBytes(header.top, header.left, header.bottom, header.right));
    std::vector<std::uint8_t> promptRow(screenRectBytes(kPromptRow, 0, kPromptRow, columns - 1));
    if (saveScreenRect(console, header.top, header.left, header.bottom, header.right, window) != 0)
        return 1;
    saveScreenRect(console, kPromptRow, 0, kPromptRow, columns - 1, promptRow);

    // The title in the frame's foreground: drawn in the frame's background on that same
    // background, it could never be seen.
    openWindow(console, header.left, header.top, header.right, header.bottom, header.style,
               colours.helpFrameFg, colours.helpFrameBg, colours.helpFrameFg, header.title);
    Pager pager{console, colours, header, lines, textAreaOf(header)};
    runPager(pager, autoClose);

    restoreScreenRect(console, kPromptRow, 0, kPromptRow, columns - 1, promptRow);
    restoreScreenRect(console, header.top, header.left, header.bottom, header.right, window);
    return 0;
}

int showMessage(platform::Console& console, store::StoreState& state,
                const MessageCatalogue& catalogue, int number) {
    if (catalogue.handle < 0) return 1;
    MessageHeader header;
    MessageLines lines;
    if (readMessage(catalogue.handle, number, header, lines) != 0) return 1;
    const int shown =
        showInWindow(console, state.parameters.colours, state.helpAutoClose, header, lines);
    freeMessage(lines);
    return shown;
}

// A text of the program's own as the list a message reads into: the header line (16 blanks and
// the title, as a catalogue holds it) and the lines after it, marked first, middle and last.
MessageLines linesOf(const HelpText& text) {
    MessageLines out;
    out.lines.push_back({std::string(16, ' ') + text.title, '<', 0, 0});
    for (const std::string& line : text.lines)
        out.lines.push_back({line, '=', 0, 0});
    out.lines.back().mark = '>';
    const int n = static_cast<int>(out.lines.size());
    for (int i = 0; i < n; ++i) {
        out.lines[static_cast<std::size_t>(i)].next = (i + 1) % n;
        out.lines[static_cast<std::size_t>(i)].previous = (i + n - 1) % n;
    }
    return out;
}

void closeCatalogue(MessageCatalogue& catalogue) {
    // Opened to read: a close that fails loses nothing.
    if (catalogue.handle >= 0) static_cast<void>(platform::closeFile(catalogue.handle));
    catalogue.handle = -1;
}

int openCatalogue(platform::Console& console, const store::StoreState& state,
                  MessageCatalogue& catalogue) {
    // Opening again must not leave the earlier file open behind it.
    closeCatalogue(catalogue);
    int handle = platform::openFile(state.catalogueName, platform::Access::kRead);
    if (handle >= 0) return catalogue.handle = handle;
    if (-handle == platform::kTooManyOpenFiles) {
        const store::ScreenColours& colours = state.parameters.colours;
        setCursor(console, kPromptRow, 0);
        writeCells(console, screenColumns(console.video), ' ', colours.helpLineFg,
                   colours.helpLineBg);
        putCentred(console, kNoFreeHandleText, colours.helpLineFg, colours.helpLineBg);
        int code = 0;
        readKey(console, code);
    }
    return -1;
}

}  // namespace

int helpControl(platform::Console& console, store::StoreState& state, MessageCatalogue& catalogue,
                int code) {
    if (code == -1) {
        closeCatalogue(catalogue);
        return 0;
    }
    if (code == 0) return openCatalogue(console, state, catalogue);
    if (code > 0) return showMessage(console, state, catalogue, code);
    return 0;
}

int showHelpText(platform::Console& console, const store::ScreenColours& colours,
                 const HelpText& text) {
    if (text.lines.empty()) return 1;
    MessageHeader header;
    header.lineCount = static_cast<int>(text.lines.size());
    header.top = text.top, header.bottom = text.bottom;
    header.left = text.left, header.right = text.right;
    header.style = text.style;
    header.title = text.title;
    return showInWindow(console, colours, 0, header, linesOf(text));
}

void showHolidayReminder(platform::Console& console, store::StoreState& state,
                         MessageCatalogue& catalogue) {
    std::string remembered = state.catalogueName;
    if (!remembered.empty()) helpControl(console, state, catalogue, -1);
    state.catalogueName = kLibraryCatalogue;
    helpControl(console, state, catalogue, 0);
    const store::ScreenColours& colours = state.parameters.colours;
    clearScreen(console, colours.screenFg, colours.screenBg);
    helpControl(console, state, catalogue, 1);
    helpControl(console, state, catalogue, -1);
    if (!remembered.empty()) {
        state.catalogueName = remembered;
        helpControl(console, state, catalogue, 0);
    }
}

}  // namespace tui
