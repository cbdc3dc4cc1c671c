#include "platform/terminal/terminal_screen.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>

#include "platform/cp437.h"

namespace platform {
namespace {

static_assert(terminal_colour::kRed == COLOR_RED && terminal_colour::kBlue == COLOR_BLUE &&
              terminal_colour::kYellow == COLOR_YELLOW && terminal_colour::kCyan == COLOR_CYAN);

constexpr const char* kEnlarge = "Please enlarge the terminal to at least 80 columns and 25 rows.";
constexpr const char* kNoGraphics =
    "This screen needs graphics: start the program with --console=window.";

// A capability of the terminal, or nothing.
std::string capability(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return withoutPadding(value);
}

// The screen is drawn in UTF-8: a terminal today takes it, and the POSIX locale that an unset
// LANG leaves is the usual reason the locale does not say so.
std::string useUtf8Characters() {
    const char* previous = std::setlocale(LC_CTYPE, nullptr);
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    return saved;
}

// What a cell shows: columns beyond a 40-column mode's are blank.
TextCell shownCell(const VideoMemory& video, int row, int col) {
    return col < video.columns ? video.cell(row, col) : TextCell{};
}

attr_t attributesOf(const CellLook& look) {
    attr_t attributes = A_NORMAL;
    if (look.bold) attributes |= A_BOLD;
    if (look.blink) attributes |= A_BLINK;
    if (look.reverse) attributes |= A_REVERSE;
    return attributes;
}

}  // namespace

bool TerminalScreen::open(TerminalRestore& restore) {
    previousLocale_ = useUtf8Characters();
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) {
        std::setlocale(LC_CTYPE, previousLocale_.c_str());
        return false;
    }
    set_term(screen_);
    raw();  // Ctrl+C, Ctrl+S, Ctrl+Z ... are keys here
    noecho();
    nonl();                 // Enter stays CR, Ctrl+J stays LF
    keypad(stdscr, FALSE);  // the keys are decoded from the raw bytes
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);

    bool blinks = !capability("blink").empty();
    if (has_colors() && start_color() == OK) {
        plan_ = planColours(COLORS, COLOR_PAIRS, blinks);
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        for (int pair = 1; pair <= pairCount(plan_); ++pair) {
            PairColours colours = pairColours(plan_, pair);
            init_pair(static_cast<short>(pair), colours.foreground, colours.background);
        }
    } else {
        plan_ = planColours(0, 0, blinks);
    }
    std::string resetCursorStyle = capability("Se");
    cursorStyles_ = !capability("Ss").empty() && !resetCursorStyle.empty();

    // A terminal without a screen of the program's own (a VT100) is cleared on the way out,
    // so that the shell's prompt does not come back over the program's last screen.
    std::string leaveScreen = capability("rmcup");
    alternateScreen_ = !leaveScreen.empty();
    if (!alternateScreen_) leaveScreen = capability("clear");
    setLeaveBytes(restore, std::string(kExtendedKeysOff) + capability("sgr0") +
                               capability("cnorm") + resetCursorStyle + leaveScreen);
    refresh();  // onto the program's own screen first: the key reports belong to it
    putp(kExtendedKeysOn);
    fflush(stdout);
    shownValid_ = false;
    return true;
}

void TerminalScreen::close() {
    if (screen_ == nullptr) return;
    putp(kExtendedKeysOff);
    if (cursorStyles_) putp(capability("Se").c_str());
    curs_set(1);
    endwin();
    if (!alternateScreen_) {
        putp(capability("clear").c_str());
        fflush(stdout);
    }
    delscreen(screen_);
    screen_ = nullptr;
    std::setlocale(LC_CTYPE, previousLocale_.c_str());
}

void TerminalScreen::bell() {
    if (screen_ != nullptr) ::beep();
}

void TerminalScreen::followSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return;
    if (size.ws_row == LINES && size.ws_col == COLS) return;
    resizeterm(size.ws_row, size.ws_col);
    clearok(curscr, TRUE);  // the terminal may have moved its contents about
    shownValid_ = false;
    noticeShown_ = nullptr;
}

void TerminalScreen::showNotice(const char* text) {
    if (noticeShown_ != text) {
        erase();
        mvaddnstr(0, 0, text, COLS);
        noticeShown_ = text;
        shownValid_ = false;
    }
    if (cursorShown_ != CursorLook::kHidden) curs_set(0);
    cursorShown_ = CursorLook::kHidden;
    refresh();
}

void TerminalScreen::drawRow(const VideoMemory& video, int row) {
    std::array<cchar_t, kTextColumns> cells{};
    for (int col = 0; col < kTextColumns; ++col) {
        TextCell cell = shownCell(video, row, col);
        CellLook look = lookOf(plan_, cell.attr, paper_);
        wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), 0};
        setcchar(&cells[static_cast<std::size_t>(col)], text, attributesOf(look), look.pair,
                 nullptr);
        shown_[static_cast<std::size_t>(row * kTextColumns + col)] = cell;
    }
    mvwadd_wchnstr(stdscr, row, 0, cells.data(), kTextColumns);
}

void TerminalScreen::placeCursor(const VideoMemory& video) {
    bool onScreen = video.cursorRow >= 0 && video.cursorRow < kTextRows && video.cursorCol >= 0 &&
                    video.cursorCol < video.columns;
    CursorLook look =
        cursorLookOf(video.cursorHidden || !onScreen, video.cursorStart, video.cursorEnd);
    if (look != cursorShown_) {
        curs_set(look == CursorLook::kHidden ? 0 : look == CursorLook::kUnderline ? 1 : 2);
        cursorShown_ = look;
    }
    if (look == CursorLook::kHidden) return;
    // The PC's cursor blinks: DECSCUSR 1 is a blinking block, 3 a blinking underline.
    int style = look == CursorLook::kUnderline ? 3 : 1;
    if (cursorStyles_ && style != cursorStyleShown_) {
        putp(tiparm(tigetstr("Ss"), style));
        cursorStyleShown_ = style;
    }
    wmove(stdscr, video.cursorRow, video.cursorCol);
}

bool TerminalScreen::tooSmall() {
    if (screen_ == nullptr) return false;
    followSize();
    return LINES < kTextRows || COLS < kTextColumns;
}

void TerminalScreen::present(const VideoMemory& video) {
    if (screen_ == nullptr) return;
    if (tooSmall()) return showNotice(kEnlarge);
    if (video.graphics) return showNotice(kNoGraphics);
    if (plan_.mode == ColourMode::kMonochrome && paperOf(video) != paper_) {
        paper_ = paperOf(video);
        shownValid_ = false;
    }
    if (noticeShown_ != nullptr || video.columns != shownColumns_) {
        erase();
        noticeShown_ = nullptr;
        shownValid_ = false;
        shownColumns_ = video.columns;
    }
    for (int row = 0; row < kTextRows; ++row) {
        bool same = shownValid_;
        for (int col = 0; same && col < kTextColumns; ++col) {
            TextCell now = shownCell(video, row, col);
            const TextCell& before = shown_[static_cast<std::size_t>(row * kTextColumns + col)];
            same = now.ch == before.ch && now.attr == before.attr;
        }
        if (!same) drawRow(video, row);
    }
    shownValid_ = true;
    placeCursor(video);
    wnoutrefresh(stdscr);
    doupdate();
}

}  // namespace platform
