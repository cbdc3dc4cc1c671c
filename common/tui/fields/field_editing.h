// The text of a field being edited and what the editing keys do to it: storing a typed
// character, the deletions and the word moves. No screen here; the editor redraws.
#pragma once

#include <string>
#include <string_view>

namespace tui {

// The edit buffer: at most size − 1 characters, and the cursor, 0 .. the text's length.
struct EditBuffer {
    std::string text;
    int position = 0;
    bool insert = false;
};

// Types P and D keep their template's punctuation in place while text is inserted or deleted.
inline bool hasTemplateRules(char type) {
    return type == 'P' || type == 'D';
}

// Stores `ch` at the cursor of a field of `size` bytes and moves the cursor on. Returns true
// when the old text was emptied first (the character typed at the start replaced it). The
// caller keeps the cursor below size − 1.
bool storeChar(EditBuffer& buffer, char ch, char type, std::string_view templateText, int size);

// Del at `position`; Backspace is this at the position left of the cursor.
void deleteChar(EditBuffer& buffer, int position, char type, std::string_view templateText,
                int size);

// Ctrl-K: from the cursor to the end of the text, or of the template segment.
void deleteToEnd(EditBuffer& buffer, char type, std::string_view templateText, int size);

// The word moves of types A and U: the start of the next word (or the text's end), the start
// of this or the previous word. wordLeft expects a cursor above 0.
int wordRight(std::string_view text, int position);
int wordLeft(std::string_view text, int position);

}  // namespace tui
