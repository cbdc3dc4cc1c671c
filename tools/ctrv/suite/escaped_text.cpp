/*
 * Copies text byte by byte, writing a control byte as a caret and the byte with bit 0x40 flipped:
 * 0x1B becomes ^[.
 */
#include "tools/ctrv/suite/escaped_text.h"

namespace ctrv {

std::string escaped(std::string_view text) {
    constexpr unsigned char kDelete = 0x7F;
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes above 0x7F would otherwise compare as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == kDelete) {
            out.push_back('^');
            out.push_back(static_cast<char>(byte ^ 0x40));  // ^@ .. ^_, and ^? for DEL
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace ctrv
