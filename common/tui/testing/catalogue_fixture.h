// For tests: message catalogues put together byte by byte, independently of the reader and
// of the catalogue builder, so that a test states the file's layout itself.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace tui::testing {

struct HandCatalogue {
    std::vector<std::array<std::uint8_t, 512>> blocks;  // block n is blocks[n − 1]

    std::array<std::uint8_t, 512>& block(int n) {
        if (blocks.size() < static_cast<std::size_t>(n)) blocks.resize(static_cast<std::size_t>(n));
        return blocks[static_cast<std::size_t>(n - 1)];
    }
    void word(int n, std::size_t offset, int value) {
        block(n)[offset] = static_cast<std::uint8_t>(value & 0xFF);
        block(n)[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    }
    // Index entry `slot` of index block n: first text block, line count, window, frame.
    void entry(int n, int slot, int first, int count, int top, int bottom, int left, int right,
               int style) {
        std::size_t at = static_cast<std::size_t>(slot) * 8;
        word(n, at, first);
        const int rest[] = {count, top, bottom, left, right, style};
        for (int i = 0; i < 6; ++i)
            block(n)[at + 2 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(rest[i]);
    }
    // Lays a text stream into blocks first, first + 1, …, each linked to the next.
    void text(int first, const std::vector<std::uint8_t>& stream) {
        std::size_t at = 0;
        for (int n = first; at < stream.size(); ++n) {
            block(n);
            for (std::size_t i = 2; i < 512 && at < stream.size(); ++i)
                block(n)[i] = stream[at++];
            word(n, 0, at < stream.size() ? n + 1 : 0);
        }
    }
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out;
        for (const auto& b : blocks)
            out.insert(out.end(), b.begin(), b.end());
        return out;
    }
    void write(const std::string& hostPath) const {
        std::vector<std::uint8_t> out = bytes();
        std::ofstream file(hostPath, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.data()),
                   static_cast<std::streamsize>(out.size()));
    }
};

// The records of a message: '^' for every line but the last, '\' for the last of several,
// '|' for an only line, then '~'.
inline std::vector<std::uint8_t> records(const std::vector<std::string>& lines) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out.push_back(lines.size() == 1 ? '|' : i + 1 == lines.size() ? '\\' : '^');
        out.push_back(static_cast<std::uint8_t>(lines[i].size()));
        out.insert(out.end(), lines[i].begin(), lines[i].end());
    }
    out.push_back('~');
    return out;
}

// A header line: 16 characters of the producer's own, then the title.
inline std::string headerLine(const std::string& title) {
    return "HEADER LINE.... " + title;
}

}  // namespace tui::testing
