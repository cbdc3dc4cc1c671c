/*
 * Fills and empties the font slots of a GraphicsState. loadFont checks the slot, then takes the
 * glyphs either from the machine's console fonts, for a built-in name, or from a font file chosen
 * by the ending of its name. A slot is assigned only once its glyphs have been obtained, so a
 * failed load leaves it empty. Failures to load are also reported on std::cerr, while slot errors
 * are told by the return code alone.
 */
#include "graphics/fonts.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/console_font.h"
#include "platform/file_services.h"

namespace gfx {

namespace {

struct BuiltInFont {
    const char* name;
    int height;
    int characters;  // the codes the font has glyphs for, from 0
};

// Names are in upper case because loadFont compares them with the upper-cased request. The first
// two share a height and differ only in how many glyphs are kept.
constexpr std::array<BuiltInFont, 4> kBuiltInFonts = {{
    {"IBMROM", 8, 128},
    {"EGA8X8", 8, 256},
    {"EGA8X14", 14, 256},
    {"VGA8X16", 16, 256},
}};

enum class FileKind { kPsf, kFy, kFyi, kSet, kEsi, kGen };

// The letters hold no dot; they are compared with the end of the upper-cased name.
struct Ending {
    const char* letters;
    FileKind kind;
};

// Three-letter endings first, so that "X.FYI" is not taken for an FY file.
constexpr std::array<Ending, 6> kEndings = {{
    {"FYI", FileKind::kFyi},
    {"SET", FileKind::kSet},
    {"ESI", FileKind::kEsi},
    {"GEN", FileKind::kGen},
    {"PSF", FileKind::kPsf},
    {"FY", FileKind::kFy},
}};

// No font file of any kind the layer reads comes near this.
constexpr std::size_t kLargestFontFile = 1u << 20;

std::string upperCase(std::string_view s) {
    std::string out(s);
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::optional<FileKind> kindOf(const std::string& upperName) {
    for (const Ending& e : kEndings) {
        std::string_view letters = e.letters;
        // The length is tested first because the subtraction is unsigned and would wrap for a
        // shorter name.
        if (upperName.size() >= letters.size() &&
            upperName.compare(upperName.size() - letters.size(), letters.size(), letters) == 0)
            return e.kind;
    }
    return std::nullopt;
}

int loadBuiltIn(std::optional<Font>& slot, const BuiltInFont& font) {
    std::optional<platform::BitmapFont> glyphs = platform::loadMachineFont(font.height);
    if (!glyphs) {
        std::cerr << "Font " << font.name << ": no 8 x " << font.height << " console font in "
                  << platform::kConsoleFontDirectory << " could be read.\n";
        return kCannotOpen;
    }
    // Blanks the glyphs beyond the font's own range: codes 128 to 255 for IBMROM, none for the
    // 256-character fonts.
    for (int c = font.characters; c < 256; ++c)
        glyphs->rows[static_cast<std::size_t>(c)] = {};
    slot = Font{font.name, *glyphs};
    return 0;
}

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readFontFile(std::string_view name) {
    int handle = platform::openFile(name, platform::Access::kRead);
    if (handle < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 4096> block{};
    long n = 0;
    // A file over the limit stops the loop with n still positive and at least one byte too many
    // kept, so it is returned as read and loadFile can refuse it by size.
    while ((n = platform::readFile(handle, block)) > 0 && bytes.size() <= kLargestFontFile)
        bytes.insert(bytes.end(), block.begin(), block.begin() + n);
    static_cast<void>(platform::closeFile(handle));  // read only: a failed close loses nothing
    // A read error part way discards the bytes already gathered.
    if (n < 0) return std::nullopt;
    return bytes;
}

int loadFile(std::optional<Font>& slot, std::string_view name) {
    // The file is read before its ending is examined, so a missing file with an unknown ending
    // returns kCannotOpen.
    std::optional<std::vector<std::uint8_t>> bytes = readFontFile(name);
    if (!bytes) {
        std::cerr << "Font " << name << ": the file cannot be opened.\n";
        return kCannotOpen;
    }
    std::string upperName = upperCase(name);
    std::optional<FileKind> kind = kindOf(upperName);
    if (!kind) {
        std::cerr << "Font " << name << ": not a font file name (PSF, FY, FYI, SET, ESI, GEN).\n";
        return kUnknownEnding;
    }
    // The other endings are recognised so that they get their own code instead of kUnknownEnding.
    if (*kind != FileKind::kPsf) {
        std::cerr << "Font " << name << ": this kind of font file is not read here.\n";
        return kKindNotSupported;
    }
    // An oversized file is never parsed and is reported like a malformed one.
    std::optional<platform::BitmapFont> glyphs =
        bytes->size() > kLargestFontFile ? std::nullopt : platform::parsePsfFont(*bytes);
    if (!glyphs) {
        std::cerr << "Font " << name << ": not an 8-pixel-wide PSF console font.\n";
        return kNotAFont;
    }
    slot = Font{upperName, *glyphs};
    return 0;
}

}  // namespace

int loadFont(GraphicsState& state, int slot, std::string_view name) {
    if (slot < 0 || slot >= kFontSlots) return kBadSlot;
    std::optional<Font>& target = state.fonts[static_cast<std::size_t>(slot)];
    // A loaded font is not replaced; freeFont must empty the slot first.
    if (target) return kSlotInUse;
    std::string upperName = upperCase(name);
    // Built-in names are tried first, so a file named just EGA8X8 is not reached by that name.
    for (const BuiltInFont& font : kBuiltInFonts)
        if (upperName == font.name) return loadBuiltIn(target, font);
    return loadFile(target, name);
}

int freeFont(GraphicsState& state, int slot) {
    if (slot < 0 || slot >= kFontSlots) return kBadSlot;
    std::optional<Font>& target = state.fonts[static_cast<std::size_t>(slot)];
    if (!target) return -2;  // the slot is empty
    target.reset();
    return 0;
}

}  // namespace gfx
