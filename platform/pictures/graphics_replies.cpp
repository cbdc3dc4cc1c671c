/*
 * Turns the bytes a terminal sent back into facts, and those facts into a way of showing pictures
 * or a reason for showing none. parseGraphicsReplies walks the bytes once, cuts out control
 * sequences and strings, and hands them to two helpers that fill one GraphicsReplies.
 * choosePictures then weighs that result against the option given and whether tmux lies between.
 * Nothing is kept between calls, so the same bytes can be parsed again as more arrive.
 */
#include "platform/pictures/graphics_replies.h"

#include <charconv>
#include <vector>

namespace platform {

namespace {

constexpr char kEsc = '\x1b';
constexpr int kSixelFeature = 4;
constexpr int kColourItem = 1, kSucceeded = 0;
constexpr int kCellReport = 6, kTextAreaReport = 4;

// A control sequence's parameters: numbers between ';', a missing one as 0.
std::vector<int> numbers(std::string_view text) {
    // The result has at least one entry, even for empty text. "62;" gives {62, 0}, because the
    // empty field after the semicolon counts too. A field that is no number, or too large for an
    // int, leaves the value at 0.
    std::vector<int> out;
    for (;;) {
        const std::size_t semicolon = text.find(';');
        const std::string_view field = text.substr(0, semicolon);
        int value = 0;
        std::from_chars(field.data(), field.data() + field.size(), value);
        out.push_back(value);
        if (semicolon == std::string_view::npos) return out;
        text.remove_prefix(semicolon + 1);
    }
}

// CSI <parameters> <final>: the answers to DA1, XTSMGRAPHICS and the size reports.
void takeControlSequence(std::string_view parameters, char final, GraphicsReplies& r) {
    const bool priv = !parameters.empty() && parameters.front() == '?';
    if (priv) parameters.remove_prefix(1);
    const std::vector<int> p = numbers(parameters);
    if (priv && final == 'c') {
        ++r.attributeReplies;
        // The first parameter names the terminal's class, not a feature, so the search starts at
        // the second: 62;4;22 lists sixel by its 4. An earlier answer's yes is kept, since inside
        // tmux two DA1 answers may come.
        for (std::size_t i = 1; i < p.size(); ++i)
            r.sixel = r.sixel || p[i] == kSixelFeature;
    } else if (priv && final == 'S' && p.size() >= 3 && p[0] == kColourItem) {
        // With a status other than 0 the count stays 0, which choosePictures reads as not told.
        if (p[1] == kSucceeded) r.colourRegisters = p[2];
    } else if (!priv && final == 't' && p.size() == 3 && p[1] > 0 && p[2] > 0) {
        // The reports give the height before the width: 6;19;10 becomes a cell 10 wide and 19
        // high.
        if (p[0] == kCellReport) r.cell = {p[2], p[1]};
        if (p[0] == kTextAreaReport) r.textArea = {p[2], p[1]};
    }
}

// ESC _ G <keys> ; <message> ESC \ : kitty's answer to the query of image 31.
void takeApplicationString(std::string_view body, GraphicsReplies& r) {
    if (body.empty() || body.front() != 'G') return;
    const std::size_t semicolon = body.find(';');
    if (semicolon == std::string_view::npos) return;
    const std::string_view keys = body.substr(1, semicolon - 1);
    const std::string_view message = body.substr(semicolon + 1);
    // The comma matters: without it i=310 would pass for image 31.
    if (message == "OK" && (keys == "i=31" || keys.starts_with("i=31,"))) r.kitty = true;
}

}  // namespace

GraphicsReplies parseGraphicsReplies(std::string_view bytes) {
    GraphicsReplies r;
    std::size_t i = 0;
    // Two bytes are needed to tell what a sequence is, so a lone ESC at the end is left alone.
    while (i + 1 < bytes.size()) {
        if (bytes[i] != kEsc) {
            ++i;
            continue;
        }
        const char kind = bytes[i + 1];
        if (kind == '[') {
            std::size_t end = i + 2;
            while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x3F)
                ++end;
            // Leaving here drops the unfinished sequence from this result; a caller that appends
            // more bytes and parses again gets it whole.
            if (end == bytes.size()) break;  // unfinished
            if (bytes[end] >= 0x40 && bytes[end] <= 0x7E)
                takeControlSequence(bytes.substr(i + 2, end - i - 2), bytes[end], r);
            i = end + 1;
        } else if (kind == '_' || kind == 'P' || kind == ']') {
            // A string up to ESC \ (kitty's answer; anything else of the kind is passed over).
            const std::size_t end = bytes.find("\x1b\\", i + 2);
            if (end == std::string_view::npos) break;
            if (kind == '_') takeApplicationString(bytes.substr(i + 2, end - i - 2), r);
            i = end + 2;
        } else {
            // Only the ESC is passed over, because the byte after it may be another ESC that
            // begins a real answer.
            i += 1;
        }
    }
    return r;
}

PictureChoice choosePictures(const GraphicsReplies& replies, GraphicsKind option, bool insideTmux) {
    PictureChoice choice;
    // tmux answers DA1 itself; every other answer comes from the terminal outside, through
    // the passthrough.
    const bool outsideAnswered = replies.attributeReplies >= 2 || replies.kitty ||
                                 replies.colourRegisters > 0 || replies.cell.width > 0 ||
                                 replies.textArea.width > 0;
    // An option that names a protocol gets the passthrough inside tmux even when the terminal
    // outside gave no sign of itself.
    choice.passthrough = insideTmux && (outsideAnswered || option == GraphicsKind::kSixel ||
                                        option == GraphicsKind::kKitty);
    switch (option) {
        case GraphicsKind::kNone:
            choice.passthrough = false;
            choice.refusal = "--graphics=none was given.";
            return choice;
        case GraphicsKind::kSixel:
            choice.protocol = PictureProtocol::kSixel;
            return choice;
        case GraphicsKind::kKitty:
            choice.protocol = PictureProtocol::kKitty;
            return choice;
        case GraphicsKind::kAuto:
            break;
    }
    // Kitty is tried before sixel, so a terminal that has both gets kitty. For sixel, a register
    // count of 0 passes as not told, while 8 is refused.
    if (replies.kitty) {
        choice.protocol = PictureProtocol::kKitty;
    } else if (replies.sixel &&
               (replies.colourRegisters == 0 || replies.colourRegisters >= kChartColours)) {
        choice.protocol = PictureProtocol::kSixel;
    } else if (replies.sixel) {
        choice.refusal = "This terminal's sixel pictures have " +
                         std::to_string(replies.colourRegisters) +
                         " colour registers, fewer than the " + std::to_string(kChartColours) +
                         " the chart needs.";
    } else if (insideTmux && !outsideAnswered) {
        choice.refusal =
            "Inside tmux the pictures need its passthrough: tmux set -g allow-passthrough on.";
    } else if (replies.attributeReplies == 0) {
        choice.refusal = "This terminal did not answer the questions about pictures.";
    } else {
        choice.refusal = "This terminal answered that it shows no pictures.";
    }
    // The passthrough may have been set because the terminal outside answered, yet without a
    // protocol there is no picture to wrap.
    if (choice.protocol == PictureProtocol::kNone) choice.passthrough = false;
    return choice;
}

}  // namespace platform
