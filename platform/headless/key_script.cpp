#include "platform/headless/key_script.h"

#include <array>
#include <cstdio>

#include "platform/cp437.h"

namespace platform {

namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

constexpr Key ordinary(std::uint8_t code) {
    return {false, code};
}
constexpr Key extended(std::uint8_t code) {
    return {true, code};
}

// The named keys with their PC codes; C-A … C-Z follow by rule.
constexpr std::array<NamedKey, 34> kNamedKeys = {{
    {"Enter", ordinary(13)},   {"Esc", ordinary(27)},     {"BS", ordinary(8)},
    {"Tab", ordinary(9)},      {"Space", ordinary(32)},   {"lt", ordinary('<')},
    {"C-Enter", ordinary(10)}, {"C-BS", ordinary(127)},   {"F1", extended(59)},
    {"F2", extended(60)},      {"F3", extended(61)},      {"F4", extended(62)},
    {"F5", extended(63)},      {"F6", extended(64)},      {"F7", extended(65)},
    {"F8", extended(66)},      {"F9", extended(67)},      {"F10", extended(68)},
    {"Up", extended(72)},      {"Down", extended(80)},    {"Left", extended(75)},
    {"Right", extended(77)},   {"Home", extended(71)},    {"End", extended(79)},
    {"PgUp", extended(73)},    {"PgDn", extended(81)},    {"Ins", extended(82)},
    {"Del", extended(83)},     {"C-Left", extended(115)}, {"C-Right", extended(116)},
    {"C-Home", extended(119)}, {"C-End", extended(117)},  {"C-PgUp", extended(132)},
    {"C-PgDn", extended(118)},
}};

bool namedKey(std::string_view name, Key& key) {
    for (const NamedKey& entry : kNamedKeys) {
        if (entry.name == name) {
            key = entry.key;
            return true;
        }
    }
    if (name.size() == 3 && name.substr(0, 2) == "C-" && name[2] >= 'A' && name[2] <= 'Z') {
        key = ordinary(static_cast<std::uint8_t>(name[2] - 'A' + 1));
        return true;
    }
    return false;
}

// Snapshot names become file names, so they keep to letters, digits, "-" and "_".
bool plainSnapName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string snapNumber(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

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
            if (c == '\n') ++line;
            ++pos;
            continue;
        }
        if (c == '<') {
            std::size_t close = text.find_first_of(">\n", pos + 1);
            if (close == std::string_view::npos || text[close] != '>')
                return failure(line, "\"<\" without \">\" on the same line (type <lt> for \"<\")");
            std::string_view name = text.substr(pos + 1, close - pos - 1);
            pos = close + 1;
            Key key;
            if (name == "snap") {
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
        char32_t u = nextUtf8(text, pos);
        std::optional<std::uint8_t> code = unicodeToCp437(u);
        if (!code) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(u));
            return failure(line, std::string("character ") + hex +
                                     " is not in the PC character set (or not UTF-8)");
        }
        script.items.push_back({ordinary(*code), ""});
    }
    return script;
}

}  // namespace platform
