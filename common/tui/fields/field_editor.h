// The single-field editor of the maintenance forms, and the convention by which a form reads
// the key that ended an edit.
#pragma once

#include <string_view>

#include "common/tui/fields/field_checks.h"
#include "common/tui/fields/field_desc.h"
#include "platform/console.h"

namespace tui {

// Edits `field` from its current text until a key ends the edit. Returns that key's extended
// flag (0 or 1) and leaves its code in `key`. Afterwards the result text holds the edited
// text, the field shows it in the field colours, row 24 is blank and the cursor is hidden; for
// types I, N and M `value` holds its number.
int editField(platform::Console& console, const EditorSettings& settings, FieldDesc& field,
              int& key);

// size − 1 blanks at (row, col), then the template, then the text over it, all in (fg, bg).
int redrawField(platform::Console& console, int row, int col, int fg, int bg, int size,
                std::string_view templateText, std::string_view text);

// What the key that ended an edit asks of the form.
enum class FormMove {
    kAccept,  // Enter, Ctrl-Enter, "+", Ctrl-Backspace, or the character that filled the field
    kEscape,
    kUp,
    kRight,
    kDown,
    kLeft,
    kFirst,  // PgUp, Ctrl-Home, Ctrl-PgUp
    kLast,   // PgDn, Ctrl-End, Ctrl-PgDn
    kStay,   // any other extended key (the word moves at the ends of a text)
};

FormMove formMoveOf(int extended, int key);

// The field a move leads to from field `current` of a form whose fields are first..last: the
// field's up, right, down or left neighbour, the first or the last field; else `current`.
int formTarget(const FieldDesc& field, FormMove move, int current, int first, int last);

}  // namespace tui
