#include "common/tui/fields/edit_loop.h"

#include <algorithm>
#include <array>

#include "common/tui/fields/field_checks.h"
#include "common/tui/fields/field_editor.h"
#include "common/tui/keyboard.h"
#include "common/tui/screen.h"
#include "platform/key_codes.h"

namespace tui {

namespace {

using namespace platform::keys;

// Extended keys that leave the field at once.
constexpr std::array<int, 8> kLeavingKeys = {kUp,      kPgUp,     kDown,     kPgDn,
                                             kCtrlEnd, kCtrlPgDn, kCtrlHome, kCtrlPgUp};

// Ordinary keys that end the edit.
constexpr std::array<int, 5> kEndingChars = {kCtrlEnter, kEnter, kEsc, kPlus, kCtrlBackspace};

template <std::size_t N>
bool isOneOf(const std::array<int, N>& codes, int key) {
    return std::find(codes.begin(), codes.end(), key) != codes.end();
}

bool hasWordMoves(char type) {
    return type == 'A' || type == 'U';
}

int lengthOf(const EditBuffer& buffer) {
    return static_cast<int>(buffer.text.size());
}

bool punctuationAt(const EditSession& s, int position) {
    return hasTemplateRules(s.type) && isTemplatePunctuation(s.templateText, position);
}

// Left: one position back, over template punctuation; true when that leaves the field.
bool moveLeft(EditSession& s) {
    int& p = s.buffer.position;
    if (p == 0) return true;
    --p;
    while (punctuationAt(s, p)) {
        // Punctuation in the first cell leaves nothing to stand on: the field is left.
        if (p == 0) return true;
        --p;
    }
    return false;
}

// Right: one position on within the text; true when the field is left.
bool moveRight(EditSession& s) {
    int& p = s.buffer.position;
    if (p >= lengthOf(s.buffer) || p >= s.size - 1) return true;
    ++p;
    return p >= s.size - 1;
}

void backspace(EditSession& s) {
    int& p = s.buffer.position;
    if (p == 0) return;
    deleteChar(s.buffer, p - 1, s.type, s.templateText, s.size);
    --p;
    while (p > 0 && punctuationAt(s, p))
        --p;
    redrawEdit(s);
}

// An extended key; true when it ends the edit.
bool actOnExtended(EditSession& s, int code) {
    EditBuffer& b = s.buffer;
    if (isOneOf(kLeavingKeys, code)) return true;
    switch (code) {
        case kF1:
            if (s.settings.help) s.settings.help(s.help);
            return false;
        case kLeft:
            return moveLeft(s);
        case kRight:
            return moveRight(s);
        case kIns:
            b.insert = !b.insert;
            return false;
        case kDel:
            deleteChar(b, b.position, s.type, s.templateText, s.size);
            redrawEdit(s);
            return false;
        case kCtrlLeft:
            if (!hasWordMoves(s.type)) {
                b.position = 0;
                return false;
            }
            if (b.position == 0) return true;
            b.position = wordLeft(b.text, b.position);
            return false;
        case kHome:
            b.position = 0;
            return false;
        case kCtrlRight:
            if (!hasWordMoves(s.type)) {
                b.position = lengthOf(b);
                return false;
            }
            if (b.position >= lengthOf(b)) return true;
            b.position = wordRight(b.text, b.position);
            return false;
        case kEnd:
            b.position = lengthOf(b);
            return false;
        default:
            return false;
    }
}

// Stores an accepted character and shows the text; true when it filled the field.
bool storeAndShow(EditSession& s, const EditRules& rules, char ch) {
    EditBuffer& b = s.buffer;
    bool emptied = storeChar(b, ch, s.type, s.templateText, s.size);
    const store::ScreenColours& c = s.settings.colours;
    if (rules.blankAfterStore && rules.blankAfterStore(s, emptied))
        redrawEdit(s);
    else
        putTextAt(s.console, s.row, s.column, c.editFg, c.editBg, b.text);
    return b.position >= s.width();
}

// A printable character typed; true when it ends the edit.
bool actOnPrintable(EditSession& s, const EditRules& rules, int& key) {
    // After End in a full field the cursor stands behind the last cell: a character stored
    // there would run past the field's buffer, so it is refused like any other.
    if (s.buffer.position >= s.width()) {
        beep(s.console);
        return false;
    }
    char ch = static_cast<char>(key);
    int verdict = rules.filter(s, ch, key);
    if (verdict == kCharRejected) {
        beep(s.console);
        return false;
    }
    if (verdict == kCharCorrected) redrawEdit(s);
    bool full = storeAndShow(s, rules, ch);
    if (verdict == kCharEndsEdit) {
        key = kEnter;  // as if Enter had been pressed
        return true;
    }
    return full;
}

// An ordinary key; true when it ends the edit.
bool actOnOrdinary(EditSession& s, const EditRules& rules, int& key) {
    EditBuffer& b = s.buffer;
    if (isOneOf(kEndingChars, key)) return true;
    switch (key) {
        case kCtrlD:
            b.text.clear();
            b.position = 0;
            redrawEdit(s);
            return false;
        case kBackspace:
            backspace(s);
            return false;
        case kCtrlK:
            deleteToEnd(b, s.type, s.templateText, s.size);
            redrawEdit(s);
            return false;
        default:
            if (key >= 32 && key <= 126) return actOnPrintable(s, rules, key);
            return false;
    }
}

}  // namespace

void clearPromptLine(platform::Console& console, int fg, int bg) {
    setCursor(console, 24, 0);
    writeCells(console, 80, ' ', fg, bg);
}

void redrawEdit(EditSession& s) {
    const store::ScreenColours& c = s.settings.colours;
    redrawField(s.console, s.row, s.column, c.editFg, c.editBg, s.size, s.templateText,
                s.buffer.text);
}

void startEdit(EditSession& s, std::string_view prompt) {
    const store::ScreenColours& c = s.settings.colours;
    clearPromptLine(s.console, c.editFg, c.editBg);
    putCentred(s.console, prompt, c.editFg, c.editBg);
    redrawEdit(s);
    flushKeys(s.console);
}

int runEditLoop(EditSession& s, const EditRules& rules, int& key) {
    for (;;) {
        EditBuffer& b = s.buffer;
        b.position = std::clamp(b.position, 0, lengthOf(b));
        setCursor(s.console, s.row, s.column + b.position);
        setCursorShape(s.console, 0, 12, 13);
        int extended = 0;
        bool ends = false;
        if (b.position < s.width() && punctuationAt(s, b.position)) {
            // The template types its own punctuation. It is stored as it stands: a filter or
            // an ending key ("+") in its place would refuse or end at the same cell again and
            // again without a key ever being read.
            key = static_cast<unsigned char>(s.templateText[static_cast<std::size_t>(b.position)]);
            setCursorShape(s.console, 1, 12, 13);
            ends = storeAndShow(s, rules, static_cast<char>(key));
        } else {
            extended = readKey(s.console, key);
            setCursorShape(s.console, 1, 12, 13);
            ends = extended ? actOnExtended(s, key) : actOnOrdinary(s, rules, key);
        }
        bool escOrHelp = extended ? key == kF1 : key == kEsc;
        if (s.required && b.text.empty() && !escOrHelp) {
            beep(s.console);
            continue;
        }
        if (ends) return extended;
    }
}

}  // namespace tui
