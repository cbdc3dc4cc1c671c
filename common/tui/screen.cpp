/*
 * Carries out the screen operations directly on the cells, cursor fields and mode fields of the
 * console's VideoMemory. The cursor is the shared state: writeCells and writeChars start from it
 * through fromCursor and leave it alone, while putText advances it, also when reached through
 * putTextAt or putCentred. clearScreen in a text mode is a scrollWindow of zero lines over the
 * full page. Functions that can refuse their arguments check them before changing anything and
 * answer with a negative number.
 */
#include "common/tui/screen.h"

#include <algorithm>

#include "common/tui/cells.h"
#include "common/tui/colour.h"

namespace tui {

namespace {

// The `count` cells from the cursor on, as far as they lie on the page; shared by writeCells
// and writeChars.
template <typename Write>
void fromCursor(platform::VideoMemory& video, int count, Write write) {
    // The page is treated as one run of cells numbered row × columns + column. With 80 columns, 4
    // cells from (3, 78) are numbers 318 to 321, which are (3, 78), (3, 79), (4, 0) and (4, 1).
    int columns = screenColumns(video);
    long start = static_cast<long>(video.cursorRow) * columns + video.cursorCol;
    long pageCells = static_cast<long>(platform::kTextRows) * columns;
    // Both ends are clamped to the page. A cursor at (-1, 79) gives start -1, so a count of 3
    // reaches cells 0 and 1 only; a count of 0 or less writes nothing.
    for (long offset = std::max(start, 0L); offset < std::min(start + count, pageCells); ++offset)
        write(video.cell(static_cast<int>(offset / columns), static_cast<int>(offset % columns)));
}

}  // namespace

int writeCells(platform::Console& console, int count, std::uint8_t ch, int fg, int bg) {
    std::uint8_t attr = attributeOf(fg, bg);
    fromCursor(console.video, count, [&](platform::TextCell& cell) { cell = {ch, attr}; });
    return 0;
}

int writeChars(platform::Console& console, int count, std::uint8_t ch) {
    fromCursor(console.video, count, [&](platform::TextCell& cell) { cell.ch = ch; });
    return 0;
}

int putText(platform::Console& console, std::string_view text, int fg, int bg) {
    platform::VideoMemory& video = console.video;
    std::uint8_t attr = attributeOf(fg, bg);
    for (char c : untilNul(text)) {
        putCell(video, video.cursorRow, video.cursorCol, static_cast<std::uint8_t>(c), attr);
        // The column is not wrapped at the row's end, unlike the run of writeCells: "abc" from
        // column 79 leaves the cursor at column 82 of the same row.
        ++video.cursorCol;
    }
    return 0;
}

int putTextAt(platform::Console& console, int row, int col, int fg, int bg, std::string_view text) {
    setCursor(console, row, col);
    putText(console, text, fg, bg);
    return 0;
}

int putCentred(platform::Console& console, std::string_view text, int fg, int bg) {
    // The cut comes before the measuring; characters behind a NUL would otherwise count in the
    // length and pull the text to the left.
    text = untilNul(text);
    if (text.empty()) return -1;
    int length = static_cast<int>(text.size());
    // Half a column is dropped: 3 characters in 80 columns start at 77 / 2 = 38. The cursor ends
    // up behind the text.
    return putTextAt(console, console.video.cursorRow, (screenColumns(console.video) - length) / 2,
                     fg, bg, text);
}

int eraseChars(platform::Console& console, int row, int col, int n) {
    platform::VideoMemory& video = console.video;
    int columns = screenColumns(video);
    if (row < 0 || row >= platform::kTextRows) return -1;
    if (col < 0 || col >= columns) return -2;
    int step = n < 0 ? -1 : 1;
    long wanted = n < 0 ? -static_cast<long>(n) : n;
    int erased = 0;
    for (long i = 0; i < wanted; ++i) {
        video.cell(row, col).ch = ' ';
        ++erased;
        col += step;
        // The position moves on after the cell is erased, so the cell at the edge still counts:
        // from (24, 79) with n = 5 the result is 1. Rightwards (5, 79) leads to (6, 0), leftwards
        // (5, 0) to (4, 79). The row check must follow both wraps, since they alone change the
        // row.
        if (col == columns) row += 1, col = 0;
        if (col < 0) row -= 1, col = columns - 1;
        if (row < 0 || row >= platform::kTextRows) break;
    }
    return erased;
}

int clearScreen(platform::Console& console, int fg, int bg) {
    platform::VideoMemory& video = console.video;
    if (isColourGraphicsMode(video.mode)) {
        // Setting a graphics mode again blanks its display memory and the texts drawn on it.
        std::fill(video.pixels.begin(), video.pixels.end(), std::uint8_t{0});
        video.textTrace.clear();
    } else {
        // Zero lines clears the rectangle, and the bounds follow the mode's column count, so they
        // pass the checks in scrollWindow.
        scrollWindow(console, 0, fg, bg, 0, 0, platform::kTextRows - 1, screenColumns(video) - 1,
                     0);
    }
    setCursor(console, 0, 0);
    return 0;
}

int scrollWindow(platform::Console& console, int lines, int fg, int bg, int top, int left,
                 int bottom, int right, int down) {
    platform::VideoMemory& video = console.video;
    int columns = screenColumns(video);
    // A line count equal to the height is allowed and blanks the window as 0 does: rows 0..5 take
    // up to 6 lines, and 7 is refused. A window of one row accepts only 0.
    if (columns < left || columns < right || lines > bottom - top + 1 || lines < 0 || top < 0 ||
        left < 0 || left > 79 || bottom > 24 || right < 0 || bottom < top || right < left ||
        (top == bottom && lines != 0))
        return -1;
    // The checks let right (and left) equal the column count; the video BIOS keeps such a
    // window to the last column, and so does this.
    right = std::min(right, columns - 1);
    // Clamping both edges keeps left <= right: in a 40-column mode, left = right = 40 becomes
    // column 39.
    left = std::min(left, columns - 1);
    int height = bottom - top + 1;
    // With lines equal to the height no row has a source inside the window, so the loop below
    // clears it without a separate path.
    if (lines == 0) lines = height;
    platform::TextCell blank{' ', fillAttributeOf(fg, bg)};
    // Rows are filled starting at the edge the text moves towards, so each source row is read
    // before it is overwritten. Rows 2..5 up by 1: 2 takes 3, 3 takes 4, 4 takes 5, and 5 is
    // blanked. Down by 2: 5 takes 3, 4 takes 2, then 3 and 2 are blanked.
    for (int i = 0; i < height; ++i) {
        int row = down ? bottom - i : top + i;
        // For the rows to be blanked this may lie outside the window or even the page; it is used
        // as a source only when moves is true.
        int from = down ? row - lines : row + lines;
        bool moves = i < height - lines;
        for (int col = left; col <= right; ++col)
            video.cell(row, col) = moves ? video.cell(from, col) : blank;
    }
    return 0;
}

int setCursor(platform::Console& console, int row, int col) {
    console.video.cursorRow = row;
    console.video.cursorCol = col;
    return 0;
}

int getCursor(const platform::Console& console, int& row, int& col) {
    row = console.video.cursorRow;
    col = console.video.cursorCol;
    return 0;
}

int cursorRight(platform::Console& console) {
    ++console.video.cursorCol;
    return 0;
}

int cursorLeft(platform::Console& console) {
    if (console.video.cursorCol == 0) return -1;
    --console.video.cursorCol;
    return 0;
}

int getVideoMode(const platform::Console& console, int& mode, int& columns, int& page) {
    mode = console.video.mode;
    columns = console.video.columns;
    page = console.video.page;
    return 0;
}

int setVideoMode(platform::Console& console, int mode) {
    // The refusal comes first, so an unsupported mode leaves the current mode, its text and the
    // cursor as they are.
    if (!(mode >= 0 && mode <= 3) && mode != 7) return -1;
    platform::VideoMemory& video = console.video;
    video.mode = mode;
    video.columns = mode <= 1 ? 40 : platform::kTextColumns;
    video.page = 0;
    video.graphics = false;
    video.text.fill(platform::TextCell{});
    video.cursorRow = 0;
    video.cursorCol = 0;
    return 0;
}

int setCursorShape(platform::Console& console, int hidden, int start, int end) {
    if (start < 0 || start > 13 || end < 0 || end > 13) return -1;
    platform::VideoMemory& video = console.video;
    // Only the exact pair is translated; 12..12 on a colour adapter is stored unchanged. The range
    // check runs on the values before translation.
    if (video.colourAdapter && start == 12 && end == 13) start = 6, end = 7;
    video.cursorStart = start;
    video.cursorEnd = end;
    video.cursorHidden = hidden != 0;
    return 0;
}

int isColourAdapter(const platform::Console& console) {
    return console.video.colourAdapter ? 1 : 0;
}

int isMonoAdapter(const platform::Console& console) {
    return 1 - isColourAdapter(console);
}

}  // namespace tui
