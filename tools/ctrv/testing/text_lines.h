// For tests: the output of a command in lines and the lines in cells.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace ctrv::testing {

// The cells of a line between the separators; an empty line is one empty cell less than a
// line holding only a separator.
inline std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, separator))
        cells.push_back(cell);
    if (!line.empty() && line.back() == separator) cells.emplace_back();
    return cells;
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

}  // namespace ctrv::testing
