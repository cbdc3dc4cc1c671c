/*
 * Packs a frame into the escape sequences of the kitty protocol: encodePng makes the file, base64
 * turns it into text, and encodeKitty cuts that text into chunks. The first chunk carries the keys
 * that describe the picture, and m tells whether more chunks follow.
 */
#include "platform/pictures/kitty_image.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/png_picture.h"

namespace platform {

namespace {

// The protocol takes at most 4096 bytes of base64 in one sequence.
constexpr std::size_t kChunk = 4096;

}  // namespace

std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes become four digits, rounded up: 4 bytes need (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t byte = k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0;
            word = word << 8 | byte;
        }
        // n bytes fill n + 1 digits and the rest is padding. For "f" the word is 0x660000, whose
        // first two digits are 25 and 32: "Zg==".
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kDigits[(word >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

std::string encodeKitty(const IndexedFrame& frame, KittyPlacement placement) {
    const std::vector<std::uint8_t> png = encodePng(frame);
    if (png.empty()) return {};
    const std::string payload =
        base64(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    std::string keys = "a=T,f=100,q=2";
    // The placement id is fixed at 1, so sending the same image again replaces the shown picture
    // instead of adding another.
    if (placement.imageId > 0) keys += ",i=" + std::to_string(placement.imageId) + ",p=1";
    if (placement.keepCursor) keys += ",C=1";
    std::string out;
    for (std::size_t at = 0; at < payload.size(); at += kChunk) {
        // A payload of 5000 goes out as 4096 with m=1 and 904 with m=0; one of exactly 4096 is a
        // single, last chunk.
        const bool last = at + kChunk >= payload.size();
        out += "\x1b_G";
        if (at == 0) out += keys + ",";
        out += last ? "m=0;" : "m=1;";
        out.append(payload, at, kChunk);
        out += "\x1b\\";
    }
    return out;
}

std::string kittyDelete(int imageId) {
    return "\x1b_Ga=d,d=I,q=2,i=" + std::to_string(imageId) + "\x1b\\";
}

}  // namespace platform
