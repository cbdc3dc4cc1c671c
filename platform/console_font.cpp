/*
 * Reads a console font of the machine in PSF format and rearranges it by code page 437.
 * loadMachineFont tries file names in order and unpacks each file it can open; parsePsfFont then
 * works out the layout, maps Unicode characters to glyph numbers and copies one glyph per PC
 * character. layoutOf checks the header figures against the size of the data first, and the later
 * steps index the glyphs without further checks. Each failure is an empty optional, which moves
 * the search on to the next file.
 */
#include "platform/console_font.h"

#include <zlib.h>

#include <map>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace platform {

const char* const kConsoleFontDirectory = "/usr/share/consolefonts";

namespace {

// Reads four bytes, lowest first, without a bounds check, so the caller makes sure they exist.
// Each byte is widened before the shift, as a high byte moved by 24 would not fit a signed int.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(b[at + i]); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

struct PsfLayout {
    std::size_t glyphStart = 0, glyphCount = 0, glyphBytes = 0, tableStart = 0;
    int height = 0;
    bool psf2 = false, hasTable = false;
};

std::optional<PsfLayout> layoutOf(std::span<const std::uint8_t> b) {
    PsfLayout l;
    // PSF version 1: a four-byte header with flags in byte 2 (bit 0 for 512 glyphs, bit 1 for a
    // Unicode table). Glyphs are 8 pixels wide, so the bytes per glyph are also the height.
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        l.glyphStart = 4;
        l.glyphCount = (b[2] & 1) ? 512 : 256;
        l.hasTable = (b[2] & 2) != 0;
        l.glyphBytes = b[3];
        l.height = b[3];
    } else if (b.size() >= 32 && le32(b, 0) == 0x864AB572u) {
        // Only a width of 8 is accepted, because parsePsfFont copies exactly one byte per row.
        if (le32(b, 28) != 8) return std::nullopt;
        l.psf2 = true;
        l.glyphStart = le32(b, 8);
        l.hasTable = (le32(b, 12) & 1) != 0;
        l.glyphCount = le32(b, 16);
        l.glyphBytes = le32(b, 20);
        l.height = static_cast<int>(le32(b, 24));
    } else {
        return std::nullopt;
    }
    // The order matters: the start is compared with the size before it is subtracted, which would
    // otherwise wrap around, and the glyph count is capped before it is multiplied. With 256
    // glyphs of 16 bytes after a 4-byte header, 4100 bytes are needed and the table starts there.
    if (l.height <= 0 || l.height > 32 || l.glyphBytes < static_cast<std::size_t>(l.height) ||
        l.glyphCount > 65536 || l.glyphStart > b.size() ||
        l.glyphCount * l.glyphBytes > b.size() - l.glyphStart)
        return std::nullopt;
    l.tableStart = l.glyphStart + l.glyphCount * l.glyphBytes;
    return l;
}

// Unicode character → glyph index, from the file's table (sequences are skipped).
std::map<char32_t, std::size_t> unicodeTable(std::span<const std::uint8_t> b, const PsfLayout& l) {
    std::map<char32_t, std::size_t> table;
    std::size_t pos = l.tableStart, glyph = 0;
    // Without a table the glyph number itself serves as the character code.
    if (!l.hasTable) {
        for (std::size_t g = 0; g < l.glyphCount; ++g)
            table.emplace(static_cast<char32_t>(g), g);
        return table;
    }
    if (!l.psf2) {
        bool inSequence = false;
        // Version 1 tables hold 16-bit units, low byte first: 0xFFFF ends a glyph's list, and
        // 0xFFFE starts sequences that are ignored until that end. A single byte left over at the
        // end is not read.
        for (; pos + 1 < b.size() && glyph < l.glyphCount; pos += 2) {
            std::uint16_t u = static_cast<std::uint16_t>(b[pos] | b[pos + 1] << 8);
            if (u == 0xFFFF) {
                ++glyph;
                inSequence = false;
            } else if (u == 0xFFFE) {
                inSequence = true;
            } else if (!inSequence) {
                // emplace keeps the first entry, so a character listed for two glyphs stays with
                // the earlier one.
                table.emplace(u, glyph);
            }
        }
        return table;
    }
    std::string_view text(reinterpret_cast<const char*>(b.data()), b.size());
    bool inSequence = false;
    while (pos < b.size() && glyph < l.glyphCount) {
        // Version 2 tables are UTF-8, in which the bytes 0xFF and 0xFE cannot occur, so they can
        // be tested before decoding. The loop relies on nextUtf8 to move pos forward.
        if (b[pos] == 0xFF) {
            ++glyph, ++pos;
            inSequence = false;
        } else if (b[pos] == 0xFE) {
            ++pos;
            inSequence = true;
        } else {
            char32_t u = nextUtf8(text, pos);
            if (!inSequence) table.emplace(u, glyph);
        }
    }
    return table;
}

std::optional<std::vector<std::uint8_t>> readGzipOrPlain(const std::string& path) {
    // zlib hands a file that is not compressed through unchanged, so one reader serves both
    // .psf.gz and .psf.
    gzFile f = gzopen(path.c_str(), "rb");
    if (f == nullptr) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buf[16384];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) {
        bytes.insert(bytes.end(), buf, buf + n);
        if (bytes.size() > (8u << 20)) break;  // no console font is this large
    }
    gzclose(f);
    // A negative count is a read error, and the bytes gathered so far are dropped. After the size
    // limit n is still positive, so what was read is returned.
    if (n < 0) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<BitmapFont> parsePsfFont(std::span<const std::uint8_t> bytes) {
    std::optional<PsfLayout> l = layoutOf(bytes);
    if (!l) return std::nullopt;
    std::map<char32_t, std::size_t> table = unicodeTable(bytes, *l);
    BitmapFont font;
    font.height = l->height;
    for (int c = 0; c < 256; ++c) {
        auto it = table.find(cp437ToUnicode(static_cast<std::uint8_t>(c)));
        // A character the font lacks keeps the rows a new BitmapFont has; the rest of the font is
        // still used.
        if (it == table.end()) continue;
        std::size_t at = l->glyphStart + it->second * l->glyphBytes;
        for (int y = 0; y < l->height; ++y)
            font.rows[static_cast<std::size_t>(c)][static_cast<std::size_t>(y)] =
                bytes[at + static_cast<std::size_t>(y)];
    }
    font.rows[0] = {};  // character 0 is a blank cell on the PC
    return font;
}

std::optional<BitmapFont> loadMachineFont(int height) {
    // Uni2 holds the line-drawing and block characters of code page 437.
    const char* names[] = {"Uni2-VGA", "Uni1-VGA", "Lat15-VGA"};
    for (const char* name : names) {
        std::string path = std::string(kConsoleFontDirectory) + "/" + name + std::to_string(height);
        for (const char* ext : {".psf.gz", ".psf"}) {
            std::optional<std::vector<std::uint8_t>> bytes = readGzipOrPlain(path + ext);
            if (!bytes) continue;
            std::optional<BitmapFont> font = parsePsfFont(*bytes);
            // The height in the file decides, not the number in its name. For 16 the search begins
            // with Uni2-VGA16.psf.gz, then Uni2-VGA16.psf, and goes on to the next name when
            // neither yields a font 16 rows high.
            if (font && font->height == height) return font;
        }
    }
    return std::nullopt;
}

}  // namespace platform
