// The key test program: the character set, the colours and the frames on one screen, then each
// key as the program sees it, (extended flag, code), until Esc is pressed twice in a row.
#include <cstdio>
#include <deque>
#include <iostream>
#include <string>

#include "common/tui/tui.h"
#include "platform/options.h"

namespace {

constexpr int kFg = 7, kBg = 1;
constexpr int kFrameFg = 14, kTitleFg = 15;
constexpr int kLastKeyRow = 20, kHistoryRow = 21, kTextCol = 2;
constexpr std::size_t kHistoryLength = 10;

void drawCharacterSet(platform::Console& console) {
    for (int k = 0; k < 256; ++k) {
        tui::setCursor(console, 4 + k / 32, 8 + 2 * (k % 32));
        tui::writeCells(console, 1, static_cast<std::uint8_t>(k), 15, kBg);
    }
}

void drawColours(platform::Console& console) {
    for (int i = 0; i < 16; ++i)
        tui::putTextAt(console, 13, 8 + 3 * i, i, 0, "##");
    for (int i = 0; i < 8; ++i)
        tui::putTextAt(console, 14, 8 + 3 * i, 15, i, "  ");
    // Foreground 20 and up blink: red on blue, then yellow on black.
    tui::putTextAt(console, 14, 34, 20, kBg, "Blink");
    tui::putTextAt(console, 14, 40, 30, 0, "Blink");
}

void drawStartScreen(platform::Console& console) {
    tui::clearScreen(console, kFg, kBg);
    tui::drawFrame(console, 0, 24, 0, 79, 2, kFrameFg, kBg, kTitleFg, " Key test ");
    tui::putTextAt(console, 2, kTextCol, kFg, kBg, "Press keys. Esc twice ends.");
    drawCharacterSet(console);
    drawColours(console);
    tui::drawFrame(console, 16, 18, 50, 70, 1, kFrameFg, kBg, kTitleFg, "Frame");
}

// "E:CCC" for history entries, "E CCC" after "Last key:".
std::string keyText(int extended, int code, char separator) {
    char text[8];
    std::snprintf(text, sizeof text, "%d%c%03d", extended, separator, code & 0xFF);
    return text;
}

// Replaces the text of one line inside the frame and leaves the cursor after it.
void showLine(platform::Console& console, int row, const std::string& text) {
    tui::eraseChars(console, row, kTextCol, 78 - kTextCol + 1);
    tui::putTextAt(console, row, kTextCol, kFg, kBg, text);
}

void showKeys(platform::Console& console, const std::string& last,
              const std::deque<std::string>& history) {
    std::string line = "History:";
    for (const std::string& entry : history)
        line += " " + entry;
    showLine(console, kHistoryRow, line);
    showLine(console, kLastKeyRow, "Last key:" + last);
}

}  // namespace

int main(int argc, char** argv) {
    platform::CommandLine line = platform::parseCommandLine(argc, argv);
    if (!line.error.empty()) {
        std::cerr << "keyshow: " << line.error << "\n";
        return 2;
    }
    if (line.options.help) {
        std::cout << "Usage: keyshow [options]\n"
                     "Shows every key pressed as (extended flag, code); Esc twice ends.\n"
                  << platform::kOptionsHelp;
        return 0;
    }
    platform::Console console =
        platform::openConsole(line.options, platform::ConsoleKind::kTerminal);
    drawStartScreen(console);
    std::deque<std::string> history;
    showKeys(console, "", history);
    tui::setCursorShape(console, 0, 12, 13);

    bool lastWasEsc = false;
    for (;;) {
        int code = 0;
        int extended = tui::readKey(console, code);
        history.push_back(keyText(extended, code, ':'));
        if (history.size() > kHistoryLength) history.pop_front();
        showKeys(console, " " + keyText(extended, code, ' '), history);
        bool isEsc = extended == 0 && code == 27;
        if (isEsc && lastWasEsc) break;
        lastWasEsc = isEsc;
    }
    console.backend->finish(console.video);
    return 0;
}
