/*
 * Turns PC text attributes into terminal colour pairs and flags by arithmetic on a ColourPlan. A
 * combination is numbered foreground + background * foregrounds, so lookOf and pairColours must be
 * given the same plan, or a pair number names other colours. Both go through a pair of inverse
 * mappings that keep grey on black at pair 0.
 */
#include "platform/terminal/terminal_colours.h"

#include <algorithm>
#include <array>

#include "platform/video.h"

namespace platform {
namespace {

constexpr int kPcForegrounds = 16;
constexpr int kPcBackgrounds = 8;

// PC colour order is blue, green, cyan, red ...; the terminal's is red, green, yellow, blue ...
constexpr std::array<short, 8> kTerminalOrder = {
    terminal_colour::kBlack,  terminal_colour::kBlue,  terminal_colour::kGreen,
    terminal_colour::kCyan,   terminal_colour::kRed,   terminal_colour::kMagenta,
    terminal_colour::kYellow, terminal_colour::kWhite,
};

int foregroundsOf(const ColourPlan& plan) {
    return plan.mode == ColourMode::kSixteen ? kPcForegrounds : kPcBackgrounds;
}

int backgroundsOf(const ColourPlan& plan) {
    return plan.brightBackgrounds ? 2 * kPcBackgrounds : kPcBackgrounds;
}

// Grey on black, the PC's usual text, takes pair 0, which the screen library is told to paint
// so; that leaves room for all 64 combinations on an 8-colour terminal with 64 pairs.
constexpr int kGreyOnBlack = 7;

// Combinations 0..6 move up by one to fill the gap that 7 leaves; from 8 on, the number is
// unchanged.
short pairOfCombination(int combination) {
    if (combination == kGreyOnBlack) return 0;
    return static_cast<short>(combination < kGreyOnBlack ? combination + 1 : combination);
}

int combinationOfPair(int pair) {
    if (pair == 0) return kGreyOnBlack;
    return pair <= kGreyOnBlack ? pair - 1 : pair;
}

}  // namespace

short terminalColour(int pcColour) {
    // PC colour 12 has low bits 4, which is terminal red, 1; its bright bit makes that 9.
    short base = kTerminalOrder[static_cast<std::size_t>(pcColour & 7)];
    return static_cast<short>((pcColour & 8) ? base + 8 : base);
}

ColourPlan planColours(int colours, int pairs, bool blinks) {
    ColourPlan plan;
    plan.terminalBlinks = blinks;
    if (colours >= 16 && pairs >= kPcForegrounds * kPcBackgrounds) {
        plan.mode = ColourMode::kSixteen;
        // Bright backgrounds double the 128 pairs to 256. With fewer pairs and no blink attribute,
        // blinking cells look steady.
        plan.brightBackgrounds = !blinks && pairs >= kPcForegrounds * 2 * kPcBackgrounds;
    } else if (colours >= 8 && pairs >= kPcBackgrounds * kPcBackgrounds) {
        plan.mode = ColourMode::kEight;
    }
    return plan;
}

int pairCount(const ColourPlan& plan) {
    if (plan.mode == ColourMode::kMonochrome) return 0;
    return foregroundsOf(plan) * backgroundsOf(plan) - 1;
}

PairColours pairColours(const ColourPlan& plan, int pair) {
    int index = combinationOfPair(pair);
    int foregrounds = foregroundsOf(plan);
    // With 16 foregrounds, pair 31 splits into 31 % 16 = 15 and 31 / 16 = 1: bright white on blue.
    return {terminalColour(index % foregrounds), terminalColour(index / foregrounds)};
}

CellLook lookOf(const ColourPlan& plan, std::uint8_t attribute, int paper) {
    int foreground = attribute & 0x0F;
    int background = (attribute >> 4) & 0x07;
    bool blink = (attribute & 0x80) != 0;
    CellLook look;
    if (plan.mode == ColourMode::kMonochrome) {
        look.reverse = background != paper;
        look.bold = (foreground & 8) != 0;
        look.blink = blink && plan.terminalBlinks;
        return look;
    }
    if (blink && plan.brightBackgrounds) background += 8;
    look.blink = blink && plan.terminalBlinks;
    if (plan.mode == ColourMode::kEight) {
        look.bold = (foreground & 8) != 0;
        // The bright bit must go before the index is formed, or it would carry into the
        // background: 0x1E gives 6 + 1 * 8 = 14, but 14 + 8 = 22 would mean background 2.
        foreground &= 7;
    }
    look.pair = pairOfCombination(foreground + background * foregroundsOf(plan));
    return look;
}

int paperOf(const VideoMemory& video) {
    std::array<int, kPcBackgrounds> count{};
    for (int row = 0; row < kTextRows; ++row)
        for (int col = 0; col < video.columns; ++col)
            ++count[static_cast<std::size_t>((video.cell(row, col).attr >> 4) & 0x07)];
    return static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
}

CursorLook cursorLookOf(bool hidden, int startLine, int endLine) {
    if (hidden) return CursorLook::kHidden;
    // The order test comes first because a start below the end, such as 7 and 6, gives -1 and
    // would pass as an underline.
    return startLine <= endLine && endLine - startLine <= 1 ? CursorLook::kUnderline
                                                            : CursorLook::kBlock;
}

}  // namespace platform
