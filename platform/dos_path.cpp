#include "platform/dos_path.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace platform {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string upperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The entry of `dir` whose name equals `part` ignoring case: the exact spelling when present,
// otherwise the first match in byte order, so the choice never depends on directory order.
std::string matchEntry(const std::string& dir, std::string_view part) {
    if (part == "." || part == "..") return std::string(part);
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return upperCase(part);
    std::vector<std::string> matches;
    while (dirent* e = readdir(d)) {
        std::string_view name = e->d_name;
        if (name == part) {
            closedir(d);
            return std::string(part);
        }
        if (sameNameIgnoringCase(name, part)) matches.emplace_back(name);
    }
    closedir(d);
    if (matches.empty()) return upperCase(part);
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::string hostPath(std::string_view dosPath) {
    std::string_view rest = dosPath;
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':')
        rest.remove_prefix(2);

    std::string result;
    while (!rest.empty()) {
        while (!rest.empty() && isSeparator(rest.front()))
            rest.remove_prefix(1);
        size_t end = 0;
        while (end < rest.size() && !isSeparator(rest[end]))
            ++end;
        if (end == 0) break;
        std::string_view part = rest.substr(0, end);
        rest.remove_prefix(end);
        std::string entry = matchEntry(result.empty() ? "." : result, part);
        if (!result.empty()) result += '/';
        result += entry;
    }
    return result.empty() ? "." : result;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '\\' || c == '/' || c == ':') return false;
    }
    return true;
}

}  // namespace platform
