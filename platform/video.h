// The PC's display, re-created as plain memory that the program writes directly: the text
// screen (cells of character and attribute) and the graphics screen (indexed pixels). A
// console backend only presents this memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr int kTextRows = 25;
constexpr int kTextColumns = 80;

struct TextCell {
    std::uint8_t ch = ' ';     // code page 437
    std::uint8_t attr = 0x07;  // bits 0..3 foreground, 4..6 background, 7 blink
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One text drawn on the graphics screen, kept for the text trace of snapshots.
struct TextTrace {
    int x = 0, y = 0, colour = 0;
    std::string text;  // code page 437
};

struct VideoMemory {
    // The current BIOS video mode: text modes 0..3 and 7, graphics modes otherwise.
    int mode = 3;
    int columns = kTextColumns;  // 40 in modes 0 and 1
    int page = 0;

    // Cell (row, col) is text[row * kTextColumns + col] whatever the column count.
    std::array<TextCell, kTextRows * kTextColumns> text{};
    int cursorRow = 0, cursorCol = 0;
    bool cursorHidden = false;
    int cursorStart = 6, cursorEnd = 7;  // scan lines of the cursor shape

    // The equipment word's initial video mode: a colour adapter unless told otherwise.
    bool colourAdapter = true;

    // The graphics screen while a graphics mode is current: width × height colour indexes.
    bool graphics = false;
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    std::array<Rgb, 256> palette{};
    std::vector<TextTrace> textTrace;  // texts drawn since the graphics screen was cleared

    int beeps = 0;  // beeps since the program started

    TextCell& cell(int row, int col) {
        return text[static_cast<std::size_t>(row * kTextColumns + col)];
    }
    const TextCell& cell(int row, int col) const {
        return text[static_cast<std::size_t>(row * kTextColumns + col)];
    }
};

// The 16 colours of the text attributes (and of the 16-colour graphics modes).
extern const std::array<Rgb, 16> kPcColours;

}  // namespace platform
