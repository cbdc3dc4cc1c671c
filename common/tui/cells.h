// Cells of the active page as the video BIOS addresses them: (row, col) is the cell at
// offset row × columns + col, so a column past the last one runs on into the next row, and
// anything outside the 25 rows of the page is not written.
#pragma once

#include <string_view>

#include "platform/video.h"

namespace tui {

// The columns of the current mode, kept to what the cell memory can hold.
inline int screenColumns(const platform::VideoMemory& video) {
    return video.columns > 0 && video.columns <= platform::kTextColumns ? video.columns
                                                                        : platform::kTextColumns;
}

// The index into the cell memory of (row, col), or −1 when it lies outside the page.
inline int cellIndex(const platform::VideoMemory& video, int row, int col) {
    int columns = screenColumns(video);
    long offset = static_cast<long>(row) * columns + col;
    if (offset < 0 || offset >= static_cast<long>(platform::kTextRows) * columns) return -1;
    return static_cast<int>(offset / columns) * platform::kTextColumns +
           static_cast<int>(offset % columns);
}

inline platform::TextCell* cellAt(platform::VideoMemory& video, int row, int col) {
    int index = cellIndex(video, row, col);
    return index < 0 ? nullptr : &video.text[static_cast<std::size_t>(index)];
}

inline void putCell(platform::VideoMemory& video, int row, int col, std::uint8_t ch,
                    std::uint8_t attr) {
    if (platform::TextCell* cell = cellAt(video, row, col)) *cell = {ch, attr};
}

// Modes 4..6 are the colour graphics modes, where the text operations refuse to work.
inline bool isColourGraphicsMode(int mode) {
    return mode >= 4 && mode <= 6;
}

// Texts are NUL-terminated byte strings; a view may carry the terminator or padding after it.
inline std::string_view untilNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

}  // namespace tui
