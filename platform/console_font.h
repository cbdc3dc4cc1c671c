// The machine's VGA console fonts (PSF files with a Unicode table, as Debian installs them
// under /usr/share/consolefonts), arranged as code page 437 character sets.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

struct BitmapFont {
    int width = 8;   // this layer keeps 8-pixel-wide cells only
    int height = 0;  // 8, 14 or 16 rows
    // rows[c][y]: the pixels of row y of character c, bit 7 the leftmost.
    std::array<std::array<std::uint8_t, 32>, 256> rows{};
};

// A code page 437 font from the bytes of a PSF 1 or PSF 2 file (not compressed). Characters
// the file has no glyph for stay blank. Nothing when the bytes are no 8-wide PSF font.
std::optional<BitmapFont> parsePsfFont(std::span<const std::uint8_t> bytes);

// The machine's font of cell height 8, 14 or 16, read from the console fonts (gzip or plain).
std::optional<BitmapFont> loadMachineFont(int height);

// The folder the machine's console fonts are read from.
extern const char* const kConsoleFontDirectory;

}  // namespace platform
