#include "platform/terminal/terminal_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/cp437.h"
#include "platform/key_codes.h"

namespace platform {
namespace {

constexpr unsigned char kEscByte = 0x1B;

// The xterm modifier parameter is 1 + these bits.
constexpr unsigned kShift = 1, kAlt = 2, kCtrl = 4;

constexpr auto& ordinary = ordinaryKey;
constexpr auto& extended = extendedKey;

constexpr Key kEsc = ordinary(keys::kEsc);
constexpr Key kEnter = ordinary(keys::kEnter);
constexpr Key kBackspace = ordinary(keys::kBackspace);
constexpr Key kTab = ordinary(keys::kTab);
constexpr Key kCtrlEnter = ordinary(keys::kCtrlEnter);
constexpr Key kCtrlBackspace = ordinary(keys::kCtrlBackspace);
constexpr Key kBreak = extended(keys::kCtrlBreak);
constexpr Key kShiftTab = extended(keys::kShiftTab);
constexpr Key kCtrlTab = extended(keys::kCtrlTab);

// The keys without a character that terminals send as sequences.
enum Named : std::uint8_t {
    kUp,
    kDown,
    kRight,
    kLeft,
    kHome,
    kEnd,
    kPgUp,
    kPgDn,
    kIns,
    kDel,
    kF1,
    kF2,
    kF3,
    kF4,
    kF5,
    kF6,
    kF7,
    kF8,
    kF9,
    kF10,
    kF11,
    kF12
};

// Scan codes of the cursor and editing keys, alone and with Ctrl, in the order of `Named`.
struct CursorCodes {
    std::uint8_t plain, ctrl;
};
constexpr std::array<CursorCodes, 10> kCursorCodes = {{
    {72, 141},
    {80, 145},
    {77, 116},
    {75, 115},
    {71, 119},
    {79, 117},
    {73, 132},
    {81, 118},
    {82, 146},
    {83, 147},
}};

// Scan codes of F1..F12 alone and with Shift, Ctrl and Alt.
struct FunctionCodes {
    std::uint8_t plain, shift, ctrl, alt;
};
constexpr std::array<FunctionCodes, 12> kFunctionCodes = {{
    {59, 84, 94, 104},
    {60, 85, 95, 105},
    {61, 86, 96, 106},
    {62, 87, 97, 107},
    {63, 88, 98, 108},
    {64, 89, 99, 109},
    {65, 90, 100, 110},
    {66, 91, 101, 111},
    {67, 92, 102, 112},
    {68, 93, 103, 113},
    {133, 135, 137, 139},
    {134, 136, 138, 140},
}};

// The numbers of ESC [ n ~ (VT220, xterm, rxvt and the Linux console together).
struct TildeKey {
    int number;
    Named key;
};
constexpr std::array<TildeKey, 20> kTildeKeys = {{
    {1, kHome}, {2, kIns}, {3, kDel}, {4, kEnd},  {5, kPgUp}, {6, kPgDn}, {7, kHome},
    {8, kEnd},  {11, kF1}, {12, kF2}, {13, kF3},  {14, kF4},  {15, kF5},  {17, kF6},
    {18, kF7},  {19, kF8}, {20, kF9}, {21, kF10}, {23, kF11}, {24, kF12},
}};

// The final letters of ESC [ ... and ESC O ... that name a key.
struct FinalKey {
    char final;
    Named key;
};
constexpr std::array<FinalKey, 10> kFinalKeys = {{
    {'A', kUp},
    {'B', kDown},
    {'C', kRight},
    {'D', kLeft},
    {'H', kHome},
    {'F', kEnd},
    {'P', kF1},
    {'Q', kF2},
    {'R', kF3},
    {'S', kF4},
}};

Key namedKey(Named key, unsigned modifiers) {
    if (key < kF1) {
        const CursorCodes& codes = kCursorCodes[key];
        // Alt stands in for Ctrl on terminals that keep Ctrl with these keys to themselves.
        return extended((modifiers & (kCtrl | kAlt)) ? codes.ctrl : codes.plain);
    }
    const FunctionCodes& codes = kFunctionCodes[key - kF1];
    if (modifiers & kCtrl) return extended(codes.ctrl);
    if (modifiers & kAlt) return extended(codes.alt);
    if (modifiers & kShift) return extended(codes.shift);
    return extended(codes.plain);
}

// A control byte: Ctrl with a letter, or one of Enter, Tab, Backspace. NUL is Ctrl+@, which
// the PC gives as scan code 3 without a character, the same key as Ctrl-C.
Key controlKey(unsigned char c) {
    if (c == 0 || c == 3) return kBreak;
    if (c == 0x7F) return kBackspace;
    return ordinary(c);
}

// The numeric fields of an escape sequence; -1 where a field is absent. Sub-fields after ':'
// (alternate keys of the ESC [ ... u form) are not needed.
struct Params {
    std::array<int, 4> values{-1, -1, -1, -1};
    bool privateMarker = false;  // a report of the terminal, never a key
};

Params parseParams(std::string_view text) {
    Params params;
    if (!text.empty() && text.front() >= '<' && text.front() <= '?') {
        params.privateMarker = true;
        return params;
    }
    std::size_t field = 0;
    bool subField = false;
    for (char c : text) {
        if (c == ';') {
            ++field;
            subField = false;
        } else if (c == ':') {
            subField = true;
        } else if (!subField && field < params.values.size() && c >= '0' && c <= '9') {
            int& value = params.values[field];
            value = std::min(std::max(value, 0) * 10 + (c - '0'), 1 << 20);
        }
    }
    return params;
}

unsigned modifierBits(int parameter) {
    return parameter > 1 ? static_cast<unsigned>(parameter - 1) & (kShift | kAlt | kCtrl) : 0;
}

// A key reported by its character code with modifiers (ESC [ k;m u and ESC [27;m;k ~).
std::optional<Key> characterKey(int code, unsigned modifiers) {
    bool ctrlOrAlt = (modifiers & (kCtrl | kAlt)) != 0;
    switch (code) {
        case 13:
            return ctrlOrAlt ? kCtrlEnter : kEnter;
        case 8:
        case 127:
            return ctrlOrAlt ? kCtrlBackspace : kBackspace;
        case 9:
            return (modifiers & kCtrl) ? kCtrlTab : (modifiers & kShift) ? kShiftTab : kTab;
        case 27:
            return kEsc;
        default:
            break;
    }
    if (modifiers & kCtrl) {
        if (code >= 'a' && code <= 'z') return controlKey(static_cast<unsigned char>(code - 0x60));
        if (code >= '@' && code <= '_') return controlKey(static_cast<unsigned char>(code - 0x40));
        return std::nullopt;
    }
    if (modifiers & kAlt) return std::nullopt;
    if (code >= 0x20 && code < 0x7F) return ordinary(code);
    if (code >= 0x80 && code <= 0x10FFFF) {
        std::optional<std::uint8_t> pc = unicodeToCp437(static_cast<char32_t>(code));
        if (pc && *pc >= 0x80) return ordinary(*pc);
    }
    return std::nullopt;
}

template <std::size_t N, typename Entry, typename Field>
std::optional<Named> lookUp(const std::array<Entry, N>& table, Field Entry::*field, int value) {
    for (const Entry& entry : table)
        if (static_cast<int>(entry.*field) == value) return entry.key;
    return std::nullopt;
}

void addCsiKey(unsigned char final, const Params& params, unsigned modifiers,
               std::vector<Key>& out) {
    unsigned bits = modifiers | modifierBits(params.values[1]);
    std::optional<Key> key;
    if (final == '~' || final == '^') {
        if (final == '^') bits |= kCtrl;  // rxvt marks Ctrl by the final byte
        if (params.values[0] == 27) {
            key = characterKey(params.values[2], bits);
        } else if (auto named = lookUp(kTildeKeys, &TildeKey::number, params.values[0])) {
            key = namedKey(*named, bits);
        }
    } else if (final == 'u') {
        key = characterKey(params.values[0], bits);
    } else if (final == 'Z') {
        key = kShiftTab;
    } else if (auto named = lookUp(kFinalKeys, &FinalKey::final, final)) {
        key = namedKey(*named, bits);
    }
    if (key) out.push_back(*key);
}

// The bytes after ESC [; nothing when the sequence is unfinished, else its length.
std::optional<std::size_t> decodeCsi(std::string_view bytes, std::size_t start, unsigned modifiers,
                                     std::vector<Key>& out) {
    if (start == bytes.size()) return std::nullopt;
    if (bytes[start] == '[') {  // the Linux console's F1..F5
        if (start + 1 == bytes.size()) return std::nullopt;
        char final = bytes[start + 1];
        if (final >= 'A' && final <= 'E')
            out.push_back(namedKey(Named(kF1 + (final - 'A')), modifiers));
        return 2;
    }
    std::size_t end = start;
    while (end < bytes.size() && bytes[end] >= 0x30 && bytes[end] <= 0x3F)
        ++end;
    std::size_t paramEnd = end;
    while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2F)
        ++end;
    if (end == bytes.size()) return std::nullopt;
    auto final = static_cast<unsigned char>(bytes[end]);
    // A byte that cannot end a sequence breaks it off; that byte is read afresh.
    if (final < 0x40 || final > 0x7E) return end - start;
    Params params = parseParams(bytes.substr(start, paramEnd - start));
    if (paramEnd == end && !params.privateMarker) addCsiKey(final, params, modifiers, out);
    return end - start + 1;
}

// The bytes after ESC O: application-mode keys, with the modifier of older xterms (ESC O 5 D).
std::optional<std::size_t> decodeSs3(std::string_view bytes, std::size_t start, unsigned modifiers,
                                     std::vector<Key>& out) {
    std::size_t end = start;
    while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';'))
        ++end;
    if (end == bytes.size()) return std::nullopt;
    auto final = static_cast<unsigned char>(bytes[end]);
    if (final < 0x40 || final > 0x7E) return end - start;
    Params params = parseParams(bytes.substr(start, end - start));
    unsigned bits =
        modifiers | modifierBits(params.values[1] >= 0 ? params.values[1] : params.values[0]);
    if (final == 'M') {  // Enter on the keypad
        out.push_back((bits & (kCtrl | kAlt)) ? kCtrlEnter : kEnter);
    } else if (final >= 'a' && final <= 'd') {  // rxvt's Ctrl+Up, Down, Right, Left
        out.push_back(namedKey(Named(kUp + (final - 'a')), bits | kCtrl));
    } else if (auto named = lookUp(kFinalKeys, &FinalKey::final, final)) {
        out.push_back(namedKey(*named, bits));
    }
    return end - start + 1;
}

std::optional<std::size_t> decodeEscape(std::string_view bytes, std::size_t at, bool noMoreBytes,
                                        std::vector<Key>& out) {
    auto settle = [&]() -> std::optional<std::size_t> {
        if (!noMoreBytes) return std::nullopt;
        out.push_back(kEsc);
        return 1;
    };
    std::size_t next = at + 1;
    if (next == bytes.size()) return settle();
    unsigned modifiers = 0;
    if (static_cast<unsigned char>(bytes[next]) == kEscByte) {
        // ESC before a key's sequence is Alt with that key.
        if (next + 1 == bytes.size()) return settle();
        if (bytes[next + 1] == '[' || bytes[next + 1] == 'O') {
            modifiers = kAlt;
            ++next;
        }
    }
    char c = bytes[next];
    if (c == '[' || c == 'O') {
        std::optional<std::size_t> length = c == '[' ? decodeCsi(bytes, next + 1, modifiers, out)
                                                     : decodeSs3(bytes, next + 1, modifiers, out);
        if (!length) return settle();
        return next + 1 - at + *length;
    }
    if (c == '\r' || c == '\n') {
        out.push_back(kCtrlEnter);
        return 2;
    }
    if (c == 0x7F || c == 0x08) {
        out.push_back(kCtrlBackspace);
        return 2;
    }
    out.push_back(kEsc);
    return 1;
}

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A character typed beyond ASCII, as UTF-8; the PC key is its code page 437 byte, if any.
std::optional<std::size_t> decodeUtf8(std::string_view bytes, std::size_t at, bool noMoreBytes,
                                      std::vector<Key>& out) {
    auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0xC2 || lead > 0xF4) return 1;
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    std::size_t available = std::min(length, bytes.size() - at);
    for (std::size_t k = 1; k < available; ++k)
        if (!isContinuation(bytes[at + k])) return 1;
    if (available < length) return noMoreBytes ? std::optional<std::size_t>(1) : std::nullopt;
    std::size_t pos = at;
    char32_t u = nextUtf8(bytes.substr(0, at + length), pos);
    std::optional<std::uint8_t> pc = unicodeToCp437(u);
    if (pc && *pc >= 0x80) out.push_back(ordinary(*pc));
    return length;
}

std::optional<std::size_t> decodeAt(std::string_view bytes, std::size_t at, bool noMoreBytes,
                                    std::vector<Key>& out) {
    auto c = static_cast<unsigned char>(bytes[at]);
    if (c == kEscByte) return decodeEscape(bytes, at, noMoreBytes, out);
    if (c < 0x20 || c == 0x7F) {
        out.push_back(controlKey(c));
        return 1;
    }
    if (c < 0x80) {
        out.push_back(ordinary(c));
        return 1;
    }
    return decodeUtf8(bytes, at, noMoreBytes, out);
}

}  // namespace

DecodedKeys decodeTerminalKeys(std::string_view bytes, bool noMoreBytes) {
    DecodedKeys decoded;
    while (decoded.consumed < bytes.size()) {
        std::optional<std::size_t> length =
            decodeAt(bytes, decoded.consumed, noMoreBytes, decoded.keys);
        if (!length) break;
        decoded.consumed += *length;
    }
    return decoded;
}

}  // namespace platform
