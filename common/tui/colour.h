// The colour rule: how a foreground/background pair becomes the attribute byte of a cell.
#pragma once

#include <cstdint>

namespace tui {

// The attribute every drawing operation uses: fg 0..15 as it is, fg 16..31 as fg − 16 with the
// blink bit; bg gives bits 4..6 only, so bg 8..15 act as 0..7.
constexpr std::uint8_t attributeOf(int fg, int bg) {
    int fore = fg > 15 ? ((fg - 16) | 0x80) : fg;
    return static_cast<std::uint8_t>((((bg * 16) & 0x70) | fore) & 0xFF);
}

// The attribute of clear-screen and scroll-window, built arithmetically: the same byte as
// attributeOf for bg 0..7, but a bg of 8..15 reaches the blink bit.
constexpr std::uint8_t fillAttributeOf(int fg, int bg) {
    int value = fg > 15 ? ((fg - 16 + bg * 16) | 0x80) : fg + bg * 16;
    return static_cast<std::uint8_t>(value & 0xFF);
}

}  // namespace tui
