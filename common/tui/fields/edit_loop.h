// The key loop that the field editor and the price entry share: the cursor, the editing keys,
// the keys that end an edit, and the automatic punctuation of template fields. What a typed
// character may be is the caller's filter.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/tui/fields/field_desc.h"
#include "common/tui/fields/field_editing.h"
#include "platform/console.h"

namespace tui {

// A filter's word on a typed character: a CharVerdict, or this one, which stores the character
// and ends the edit as Enter would.
constexpr int kCharEndsEdit = 3;

// One edit in progress.
struct EditSession {
    EditSession(platform::Console& c, const EditorSettings& s) : console(c), settings(s) {}

    platform::Console& console;
    const EditorSettings& settings;
    int row = 0;
    int column = 0;
    int size = 0;  // bytes of the field's texts; the field shows size − 1 cells
    char type = 'S';
    std::string_view templateText;
    bool required = false;
    int help = 0;
    EditBuffer buffer;

    int width() const { return size > 1 ? size - 1 : 0; }
};

struct EditRules {
    // Decides on a printable character typed at the cursor; may change it and the key
    // (uppercasing) and the text (corrections).
    std::function<int(EditSession& session, char& ch, int& key)> filter;
    // After a character was stored: whether the whole field is blanked before the text is
    // written again. `emptied`: the character replaced the old text.
    std::function<bool(const EditSession& session, bool emptied)> blankAfterStore;
};

// The start of an edit and the flush before its first key: the prompt on row 24, the
// field's cells, its template and its text, in the edit colours.
void startEdit(EditSession& session, std::string_view prompt);

// Reads and acts on keys until one ends the edit. Returns its extended flag; `key` holds its
// code (for a character that filled the field, that character).
int runEditLoop(EditSession& session, const EditRules& rules, int& key);

// The field's cells, template and text again in the edit colours.
void redrawEdit(EditSession& session);

// Row 24 cleared with 80 blanks in (fg, bg).
void clearPromptLine(platform::Console& console, int fg, int bg);

}  // namespace tui
