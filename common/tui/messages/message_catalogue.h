// Reading one message of the open catalogue file: its header (number, window, frame, title)
// and its lines as a circular list, the header line first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tui {

struct MessageHeader {
    int number = 0;
    int firstBlock = 0;
    int lineCount = 0;  // as the index entry gives it (the pager counts pages with it)
    int top = 0, bottom = 0, left = 0, right = 0;
    int style = 0;      // frame style
    std::string title;  // at most 38 characters
};

// One line of a message. `next` and `previous` are places in MessageLines::lines, so the
// list is circular: the last line's next is the header line, the header line's previous the
// last line.
struct MessageLine {
    std::string text;  // code page 437, at most 84 characters
    char mark = '=';   // '<' first line, '=' middle line, '>' last (or only) line
    int next = 0;
    int previous = 0;
};

struct MessageLines {
    std::vector<MessageLine> lines;  // lines[0] is the header line
    std::vector<int> blocks;         // the text blocks the lines were read from
};

// Reads message `number` from the catalogue open on `handle`. 1 when it does not exist (the
// header then all 0 with an empty title, the list empty), else 0 with both filled. A damaged
// catalogue reads as an absent message, or as the lines before the damage.
int readMessage(int handle, int number, MessageHeader& header, MessageLines& lines);

// Frees the lines and the block list of a message.
void freeMessage(MessageLines& lines);

// The line after the header line: where every page of a message starts from.
inline int firstTextLine(const MessageLines& lines) {
    return lines.lines.empty() ? 0 : lines.lines.front().next;
}

}  // namespace tui
