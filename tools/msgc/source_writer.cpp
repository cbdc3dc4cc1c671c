#include <string>

#include "common/tui/messages/message_format.h"
#include "platform/cp437.h"
#include "tools/msgc/message_source.h"

namespace msgc {

namespace {

std::string frameName(int style) {
    return style >= 0 && style < 6 ? kFrameNames[style] : std::to_string(style);
}

bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// The title when the header line is the usual 16 blanks and a title that @message can carry.
bool plainHeader(const std::string& header, std::string& title) {
    if (header.size() < kHeaderBlanks || !blank(header.substr(0, kHeaderBlanks))) return false;
    title = header.substr(kHeaderBlanks);
    if (title.size() > tui::kTitleLength) return false;
    return title.empty() || (title.front() != ' ' && title.back() != ' ');
}

// A text line as the source writes it: a line that would read as a directive, a comment, an
// escape or a blank line gets a backslash in front.
std::string sourceLine(const std::string& line) {
    std::string text = platform::cp437ToUtf8(line);
    if (blank(line) || line.front() == '@' || line.front() == '#' || line.front() == '\\')
        return "\\" + text;
    return text;
}

}  // namespace

std::string formatMessageSource(const CatalogueSource& catalogue) {
    std::string out;
    if (!catalogue.name.empty()) out += "@catalogue " + catalogue.name + "\n";
    if (catalogue.limitLines > 0)
        out += "@limit " + std::to_string(catalogue.limitLines) + " " +
               std::to_string(catalogue.limitColumns) + "\n";
    Window window;
    for (const SourceMessage& m : catalogue.messages) {
        out += "\n";
        if (m.window != window) {
            const Window& w = m.window;
            out += "@window " + std::to_string(w.top) + " " + std::to_string(w.left) + " " +
                   std::to_string(w.bottom) + " " + std::to_string(w.right) + " " +
                   frameName(w.style) + "\n";
            window = m.window;
        }
        std::string title;
        if (plainHeader(m.headerLine, title)) {
            out += "@message " + std::to_string(m.number);
            if (!title.empty()) out += " " + platform::cp437ToUtf8(title);
            out += "\n";
        } else {
            out += "@message " + std::to_string(m.number) + "\n";
            out += "@head " + platform::cp437ToUtf8(m.headerLine) + "\n";
        }
        if (m.lineCount >= 0 && m.lineCount != static_cast<int>(m.lines.size()))
            out += "@count " + std::to_string(m.lineCount) + "\n";
        for (const std::string& line : m.lines)
            out += sourceLine(line) + "\n";
    }
    return out;
}

}  // namespace msgc
