// The text form of a message catalogue, as the suite's help writers keep it (its grammar is
// described in catalogues/README.md): reading it into messages, and writing messages back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace msgc {

// The frame styles by name, in the order of their numbers 0..5.
inline constexpr const char* kFrameNames[] = {"none",  "single", "double",
                                              "mixed", "blank",  "corners"};

// Rows and columns of a help window and its frame style.
struct Window {
    int top = 0, left = 0, bottom = 0, right = 0, style = 0;
    bool set = false;  // a window has been given
    friend bool operator==(const Window&, const Window&) = default;
};

// The columns of text a window holds: two columns of margin inside the frame when it is wide
// enough, else one, as the pager lays it out.
int textWidthOf(const Window& window);

struct SourceMessage {
    int number = 0;
    std::string headerLine;          // code page 437: 16 blanks and the title, or as given
    std::vector<std::string> lines;  // code page 437: the lines after the header line
    int lineCount = -1;              // the count stored in the index; −1: the lines' count
    Window window;
    int sourceLine = 0;  // where the message starts in its source

    int storedLineCount() const {
        return lineCount >= 0 ? lineCount : static_cast<int>(lines.size());
    }
};

struct CatalogueSource {
    std::string name;      // "@catalogue": the file's name, when the source gives one
    int limitLines = 0;    // "@limit": most text lines of a message, 0 for no limit
    int limitColumns = 0;  // "@limit": most characters of a line, 0 for no limit
    std::vector<SourceMessage> messages;  // in number order
};

struct SourceError {
    int line = 0;  // 1-based line of the source
    std::string text;
};

struct ParsedSource {
    CatalogueSource catalogue;
    std::vector<SourceError> errors;  // empty when the source is sound
};

constexpr int kHighestMessageNumber = 32767;
constexpr std::size_t kHeaderBlanks = 16;  // the header line's blanks before the title

// Reads a source (UTF-8). Every fault is reported with its line; the messages are those that
// were sound.
ParsedSource parseMessageSource(std::string_view text);

// The source form of a catalogue: parsing it gives the same messages again.
std::string formatMessageSource(const CatalogueSource& catalogue);

}  // namespace msgc
