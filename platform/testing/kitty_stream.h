// For tests: a stream of kitty graphics sequences taken apart again, the keys of each chunk and
// the file their base64 payloads carry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

struct KittyStream {
    std::vector<std::string> keys;     // each chunk's keys, before its ';'
    std::vector<std::size_t> lengths;  // each chunk's payload length
    std::string file;                  // the payloads joined and decoded
    std::string leftOver;              // whatever follows the last chunk
};

inline std::string fromBase64(std::string_view text) {
    static constexpr std::string_view kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::uint32_t word = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        word = word << 6 | static_cast<std::uint32_t>(kDigits.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((word >> bits) & 0xFF);
        }
    }
    return out;
}

inline KittyStream splitKittyStream(std::string_view stream) {
    KittyStream out;
    std::string payload;
    while (stream.starts_with("\x1b_G")) {
        const std::size_t end = stream.find("\x1b\\");
        if (end == std::string_view::npos) break;
        const std::string_view body = stream.substr(3, end - 3);
        const std::size_t semicolon = std::min(body.find(';'), body.size());
        out.keys.emplace_back(body.substr(0, semicolon));
        const std::string_view chunk = body.substr(std::min(semicolon + 1, body.size()));
        out.lengths.push_back(chunk.size());
        payload.append(chunk);
        stream.remove_prefix(end + 2);
    }
    out.leftOver = stream;
    out.file = fromBase64(payload);
    return out;
}

}  // namespace platform::testing
