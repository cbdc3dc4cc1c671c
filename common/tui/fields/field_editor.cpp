/*
 * An edit copies the field's current text into a session, lets the key loop change it under rules
 * built from the field's type, then writes back the result text, the number and the final display.
 * The ending key comes back as a flag and a code, which formMoveOf and formTarget turn into a
 * field index. The field's buffers must be allocated beforehand, because a FieldText without one
 * ignores the result.
 */
#include "common/tui/fields/field_editor.h"

#include <string>

#include "common/tui/fields/edit_loop.h"
#include "common/tui/screen.h"
#include "platform/key_codes.h"

namespace tui {

namespace {

bool isNumeric(char type) {
    return type == 'I' || type == 'N' || type == 'M';
}

// The rule of a position: the picture's letter there for type P, else the field's type.
char effectiveType(const FieldDesc& field, int position) {
    if (field.type != 'P') return field.type;
    // Outside the picture no letter applies. The lower bound counts too, as blankAfterStore asks
    // for the cursor's position less one.
    if (position < 0 || static_cast<std::size_t>(position) >= field.picture.size()) return '\0';
    return field.picture[static_cast<std::size_t>(position)];
}

// Both rules hold the field by reference, so it must outlive them.
EditRules fieldRules(const FieldDesc& field) {
    EditRules rules;
    rules.filter = [&field](EditSession& s, char& ch, int& key) {
        int p = s.buffer.position;
        return validateChar(p, ch, key, effectiveType(field, p), field.allowed, s.buffer.text,
                            s.settings.dateFormat);
    };
    rules.blankAfterStore = [&field](const EditSession& s, bool emptied) {
        // A character that replaced the whole old text (type S too) blanks the field, so that
        // no rest of the old text stays in view behind it.
        if (emptied) return true;
        // The cursor has already moved on, so the character just stored lies one to its left, and
        // position 1 below means it went into the first cell.
        char type = effectiveType(field, s.buffer.position - 1);
        bool blanking =
            field.type == 'I' || type == 'N' || type == 'M' || type == 'B' || type == 'T';
        return blanking && s.buffer.position == 1;
    };
    return rules;
}

// The end of an edit: the text as the form keeps it, and the field as the screen shows it.
void finishEdit(platform::Console& console, const EditorSettings& settings, FieldDesc& field,
                std::string text) {
    int width = field.size > 1 ? field.size - 1 : 0;
    // The text serves as its own template here: a lone opening bracket, typed by the template and
    // followed by nothing, becomes an empty text.
    if (field.type == 'P' && text.size() == 1 && isTemplatePunctuation(text, 0)) text.clear();
    if (isNumeric(field.type)) {
        // An empty text is not clamped, so a minimum of 10 doesn't fill in a field left blank.
        field.value = text.empty() ? 0 : clampNumber(field.maximum, field.minimum, text);
        if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(width));
    }
    // The first character stays even if it is blank, so a single space is kept while ab with
    // blanks behind it becomes ab.
    while (text.size() > 1 && text.back() == ' ')
        text.pop_back();
    // Stored before the grouping below, so the form gets 1234567 while the screen shows 1,234,567.
    field.result.assign(text);
    if ((field.type == 'N' || field.type == 'M') && !text.empty())
        formatNumberDisplay(text, field.size);
    const store::ScreenColours& c = settings.colours;
    redrawField(console, field.row, field.column, c.fieldFg, c.fieldBg, field.size, {}, text);
    clearPromptLine(console, c.screenFg, c.screenBg);
    setCursorShape(console, 1, 12, 13);
}

}  // namespace

int redrawField(platform::Console& console, int row, int col, int fg, int bg, int size,
                std::string_view templateText, std::string_view text) {
    std::size_t width = size > 1 ? static_cast<std::size_t>(size - 1) : 0;
    setCursor(console, row, col);
    writeCells(console, static_cast<int>(width), ' ', fg, bg);
    if (!templateText.empty()) putTextAt(console, row, col, fg, bg, templateText.substr(0, width));
    if (!text.empty()) putTextAt(console, row, col, fg, bg, text.substr(0, width));
    return 0;
}

int editField(platform::Console& console, const EditorSettings& settings, FieldDesc& field,
              int& key) {
    if (field.type == 'D' && field.templateText.empty())
        field.templateText = buildDateTemplate(settings.dateFormat);
    EditSession session(console, settings);
    session.row = field.row;
    session.column = field.column;
    session.size = field.size;
    session.type = field.type;
    session.templateText = field.templateText;
    session.required = field.required != 0;
    session.help = field.help;
    session.buffer.text =
        std::string(field.current.view().substr(0, static_cast<std::size_t>(session.width())));

    startEdit(session, field.prompt);
    int extended = runEditLoop(session, fieldRules(field), key);
    // This runs after Esc as well, so the result text is written whichever key ended the edit; the
    // caller has to look at the key.
    finishEdit(console, settings, field, session.buffer.text);
    return extended;
}

FormMove formMoveOf(int extended, int key) {
    using namespace platform::keys;
    // The flag has to be tested first because the codes overlap: 75 is Left when extended and the
    // letter K otherwise.
    if (!extended) return key == kEsc ? FormMove::kEscape : FormMove::kAccept;
    switch (key) {
        case kUp:
            return FormMove::kUp;
        case kRight:
            return FormMove::kRight;
        case kDown:
            return FormMove::kDown;
        case kLeft:
            return FormMove::kLeft;
        case kPgUp:
        case kCtrlHome:
        case kCtrlPgUp:
            return FormMove::kFirst;
        case kPgDn:
        case kCtrlEnd:
        case kCtrlPgDn:
            return FormMove::kLast;
        default:
            return FormMove::kStay;
    }
}

int formTarget(const FieldDesc& field, FormMove move, int current, int first, int last) {
    switch (move) {
        case FormMove::kUp:
            return field.up;
        case FormMove::kRight:
            return field.right;
        case FormMove::kDown:
            return field.down;
        case FormMove::kLeft:
            return field.left;
        case FormMove::kFirst:
            return first;
        case FormMove::kLast:
            return last;
        default:
            // Accept, Esc and stay name no other field, so what follows them is left to the form.
            return current;
    }
}

}  // namespace tui
