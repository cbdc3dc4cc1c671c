#include "common/tui/frame.h"

#include <algorithm>

#include "common/tui/cells.h"
#include "common/tui/colour.h"
#include "common/tui/screen.h"

namespace tui {

namespace {

// How long each growth step of an exploding window stays on the screen.
constexpr double kExplodeStepSeconds = 0.01;

void putRun(platform::VideoMemory& video, int row, int col, int count, std::uint8_t ch,
            std::uint8_t attr) {
    for (int i = 0; i < count; ++i)
        putCell(video, row, col + i, ch, attr);
}

}  // namespace

int drawFrame(platform::Console& console, int top, int bottom, int left, int right, int style,
              int fg, int bg, int titleFg, std::string_view title) {
    if (style < 0 || style >= static_cast<int>(kFrameStyles.size())) return -1;
    if (right - left - 1 <= 0 || top >= bottom) return 0;
    const FrameStyle& s = kFrameStyles[static_cast<std::size_t>(style)];
    platform::VideoMemory& video = console.video;
    std::uint8_t attr = attributeOf(fg, bg);
    putCell(video, top, left, s.topLeft, attr);
    putRun(video, top, left + 1, right - left - 1, s.horizontal, attr);
    putCell(video, top, right, s.topRight, attr);
    for (int row = top + 1; row < bottom; ++row) {
        putCell(video, row, left, s.vertical, attr);
        putCell(video, row, right, s.vertical, attr);
    }
    putCell(video, bottom, left, s.bottomLeft, attr);
    putRun(video, bottom, left + 1, right - left - 1, s.horizontal, attr);
    putCell(video, bottom, right, s.bottomRight, attr);

    title = untilNul(title);
    if (!title.empty() && title.front() != '&') {
        // The title keeps to the top edge between the corners: one wider than the edge shows
        // its beginning there, so that nothing is written outside the frame (a window saves and
        // puts back only its own rectangle).
        const int edge = right - left - 1;
        if (static_cast<int>(title.size()) > edge)
            title = title.substr(0, static_cast<std::size_t>(edge));
        int col = left + (right - left) / 2 - static_cast<int>(title.size()) / 2;
        col = std::clamp(col, left + 1, right - static_cast<int>(title.size()));
        std::uint8_t titleAttr = attributeOf(titleFg, bg);
        for (char c : title)
            putCell(video, top, col++, static_cast<std::uint8_t>(c), titleAttr);
    }
    return 0;
}

int drawDivider(platform::Console& console, int row, int col, int width, int fg, int bg) {
    platform::VideoMemory& video = console.video;
    std::uint8_t attr = attributeOf(fg, bg);
    putCell(video, row, col, 0xC3, attr);
    putRun(video, row, col + 1, width - 1, 0xC4, attr);
    putCell(video, row, col + width, 0xB4, attr);
    return 0;
}

int openWindow(platform::Console& console, int left, int top, int right, int bottom, int style,
               int fg, int bg, int titleFg, std::string_view title) {
    platform::VideoMemory& video = console.video;
    video.cursorHidden = true;
    constexpr int step = 2;
    int half = (right - left) / 2;
    std::uint8_t attr = attributeOf(fg, bg);
    // Rows are kept to the screen, and only steps that reach it are shown and waited for, so
    // that a window far off the screen cannot stall the program.
    int columns = screenColumns(video);
    auto onScreen = [&](int col) { return col + step > 0 && col < columns; };
    int firstRow = std::max(top, 0), lastRow = std::min(bottom, platform::kTextRows - 1);
    for (int offset = 0; offset <= half - step + 1; offset += step) {
        int leftCol = left + half - offset, rightCol = right - half + offset;
        if (!onScreen(leftCol) && !onScreen(rightCol)) continue;
        for (int row = firstRow; row <= lastRow; ++row) {
            putRun(video, row, leftCol, step, ' ', attr);
            putRun(video, row, rightCol, step, ' ', attr);
        }
        console.backend->present(video);
        console.backend->wait(video, kExplodeStepSeconds, false);
    }
    int result = drawFrame(console, top, bottom, left, right, style, fg, bg, titleFg, title);
    scrollWindow(console, 0, fg, bg, top + 1, left + 1, bottom - 1, right - 1, 0);
    return result;
}

}  // namespace tui
