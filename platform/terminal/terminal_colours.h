// How a PC text attribute looks on a terminal: the colour pair, bold, blink and reverse, and
// how the PC cursor's scan lines become a terminal cursor. Pure functions of what the
// terminal offers, so that they are tested without one.
#pragma once

#include <cstdint>

#include "platform/video.h"

namespace platform {

// The terminal's colour numbers (the eight ANSI colours, 8..15 their bright forms).
namespace terminal_colour {
constexpr short kBlack = 0, kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4, kMagenta = 5, kCyan = 6,
                kWhite = 7;
}

enum class ColourMode {
    kMonochrome,  // no colours: reverse, bold and blink only
    kEight,       // 8 colours: bright foregrounds as bold
    kSixteen,     // 16 colours or more: a pair for every foreground and background
};

struct ColourPlan {
    ColourMode mode = ColourMode::kMonochrome;
    bool terminalBlinks = false;     // blink as the terminal's own blink attribute
    bool brightBackgrounds = false;  // else blink as the bright form of the background
};

// The plan for a terminal with `colours` colours and `pairs` colour pairs (pair 0 included),
// `blinks` when it has a blink attribute.
ColourPlan planColours(int colours, int pairs, bool blinks);

// The colour pairs the plan sets up are 1..pairCount; pair 0 must be grey on black.
int pairCount(const ColourPlan& plan);

struct PairColours {
    short foreground = 0, background = 0;
};
PairColours pairColours(const ColourPlan& plan, int pair);  // pair 0..pairCount

struct CellLook {
    short pair = 0;
    bool bold = false, blink = false, reverse = false;
    friend bool operator==(const CellLook&, const CellLook&) = default;
};
// The look of `attribute`. A terminal without colours shows `paper`, the PC background colour
// (0..7) most of the screen is drawn on, as its own plain text: a cell on another background
// stands out in reverse, a bright foreground is bold. So the marked entry of a menu, a field
// or a help window stay apart from the screen around them.
CellLook lookOf(const ColourPlan& plan, std::uint8_t attribute, int paper = 0);

// The background colour (0..7) most of the screen's cells have, the lower one on a tie.
int paperOf(const VideoMemory& video);

// The terminal colour of PC colour 0..15 (brown is the terminal's yellow).
short terminalColour(int pcColour);

enum class CursorLook { kHidden, kUnderline, kBlock };

// An underline is a cursor of one or two scan lines (6..7 on a colour adapter, 12..13 on a
// monochrome one); anything taller is a block.
CursorLook cursorLookOf(bool hidden, int startLine, int endLine);

}  // namespace platform
