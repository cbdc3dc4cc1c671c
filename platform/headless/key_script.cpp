/*
 * Turns the text of a key script into a flat list of steps in one pass, each step either a key or
 * a snapshot. Text in angle brackets is looked up as a snapshot request or a named key, and other
 * characters are decoded from UTF-8 and mapped to code page 437. The first fault ends the parse
 * with its line and message and no items, so a caller checks errorLine before using the list.
 */
#include "platform/headless/key_script.h"

#include <array>
#include <cstdio>

#include "platform/cp437.h"
#include "platform/key_codes.h"

namespace platform {

namespace {

// The name is what stands between the brackets, without them.
struct NamedKey {
    std::string_view name;
    Key key;
};

// Short local names for the two key makers keep the table below readable. They are references to
// functions and can be used in its constant initializer.
constexpr auto& ordinary = ordinaryKey;
constexpr auto& extended = extendedKey;
using namespace keys;

// The named keys with their PC codes; C-A … C-Z follow by rule.
constexpr std::array<NamedKey, 34> kNamedKeys = {{
    {"Enter", ordinary(kEnter)},
    {"Esc", ordinary(kEsc)},
    {"BS", ordinary(kBackspace)},
    {"Tab", ordinary(kTab)},
    {"Space", ordinary(kSpace)},
    {"lt", ordinary('<')},
    {"C-Enter", ordinary(kCtrlEnter)},
    {"C-BS", ordinary(kCtrlBackspace)},
    {"F1", extended(kF1)},
    {"F2", extended(kF2)},
    {"F3", extended(kF3)},
    {"F4", extended(kF4)},
    {"F5", extended(kF5)},
    {"F6", extended(kF6)},
    {"F7", extended(kF7)},
    {"F8", extended(kF8)},
    {"F9", extended(kF9)},
    {"F10", extended(kF10)},
    {"Up", extended(kUp)},
    {"Down", extended(kDown)},
    {"Left", extended(kLeft)},
    {"Right", extended(kRight)},
    {"Home", extended(kHome)},
    {"End", extended(kEnd)},
    {"PgUp", extended(kPgUp)},
    {"PgDn", extended(kPgDn)},
    {"Ins", extended(kIns)},
    {"Del", extended(kDel)},
    {"C-Left", extended(kCtrlLeft)},
    {"C-Right", extended(kCtrlRight)},
    {"C-Home", extended(kCtrlHome)},
    {"C-End", extended(kCtrlEnd)},
    {"C-PgUp", extended(kCtrlPgUp)},
    {"C-PgDn", extended(kCtrlPgDn)},
}};

// Names must match exactly, including case, so "enter" is unknown. On false, `key` is left
// untouched.
bool namedKey(std::string_view name, Key& key) {
    for (const NamedKey& entry : kNamedKeys) {
        if (entry.name == name) {
            key = entry.key;
            return true;
        }
    }
    // The control code is the letter's place in the alphabet: for "C-C", 'C' - 'A' + 1 = 3. Lower
    // case letters are refused.
    if (name.size() == 3 && name.substr(0, 2) == "C-" && name[2] >= 'A' && name[2] <= 'Z') {
        key = ordinary(static_cast<std::uint8_t>(name[2] - 'A' + 1));
        return true;
    }
    return false;
}

// Snapshot names become file names, so they keep to letters, digits, "-" and "_".
bool plainSnapName(std::string_view name) {
    // An empty name would make "<snap:>" look like a key, since an empty snapName marks a step as
    // one.
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Pads to at least three digits: 1 gives "001", while 1000 gives "1000". The buffer has room for
// any int of 32 bits.
std::string snapNumber(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

// Starts from a fresh script, so steps collected before the fault are dropped.
KeyScript failure(int line, std::string error) {
    KeyScript script;
    script.errorLine = line;
    script.error = std::move(error);
    return script;
}

}  // namespace

KeyScript parseKeyScript(std::string_view text) {
    KeyScript script;
    int line = 1;
    int snaps = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        char c = text[pos];
        if (c == '\n' || c == '\r') {
            // Only the line feed counts, so CR LF advances the line by one.
            if (c == '\n') ++line;
            ++pos;
            continue;
        }
        if (c == '<') {
            // The search also stops at a line end, so an unclosed "<" is reported on its own line
            // and can't pair with a ">" further down.
            std::size_t close = text.find_first_of(">\n", pos + 1);
            if (close == std::string_view::npos || text[close] != '>')
                return failure(line, "\"<\" without \">\" on the same line (type <lt> for \"<\")");
            // For "<F5>" at position 0, `close` is 3, the name is the two characters from 1, and
            // reading goes on at 4.
            std::string_view name = text.substr(pos + 1, close - pos - 1);
            pos = close + 1;
            Key key;
            if (name == "snap") {
                // The counter moves for unnamed snapshots only, so "<snap><snap:mid><snap>" yields
                // 001, mid, 002.
                script.items.push_back({{}, snapNumber(++snaps)});
            } else if (name.substr(0, 5) == "snap:") {
                if (!plainSnapName(name.substr(5)))
                    return failure(line, "snapshot name \"" + std::string(name.substr(5)) +
                                             "\" is not letters, digits, \"-\" and \"_\"");
                script.items.push_back({{}, std::string(name.substr(5))});
            } else if (namedKey(name, key)) {
                script.items.push_back({key, ""});
            } else {
                return failure(line, "unknown key <" + std::string(name) + ">");
            }
            continue;
        }
        // Takes `pos` by reference and moves it past the character, which is what carries the loop
        // forward here.
        char32_t u = nextUtf8(text, pos);
        std::optional<std::uint8_t> code = unicodeToCp437(u);
        if (!code) {
            char hex[16];
            // At least four hexadecimal digits, so the character 0x4E00 is reported as U+4E00.
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(u));
            return failure(line, std::string("character ") + hex +
                                     " is not in the PC character set (or not UTF-8)");
        }
        script.items.push_back({ordinary(*code), ""});
    }
    return script;
}

}  // namespace platform
