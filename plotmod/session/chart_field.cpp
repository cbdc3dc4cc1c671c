/*
 * Edits one text field in place on the graphics chart. editFieldOnChart fills an edit buffer and
 * loops: it takes a key from the keyboard or a punctuation character from the field's template,
 * and passes it to the handler for extended or ordinary keys. The handlers change the buffer,
 * redraw the field and report whether the edit ends. Only then is the buffer copied back to the
 * caller's text, and the field is drawn once more in its resting colours.
 */
#include "plotmod/session/chart_field.h"

#include <algorithm>
#include <array>

#include "common/tui/fields/field_checks.h"
#include "common/tui/fields/field_editing.h"
#include "common/tui/keyboard.h"
#include "graphics/drawing.h"
#include "graphics/text.h"
#include "platform/key_codes.h"
#include "plotmod/session/chart_pager.h"

namespace plotmod {

namespace {

// The date field's template, whatever order the date format gives.
constexpr std::string_view kDateTemplate = "  /  /  ";

using namespace platform::keys;

// Up, PgUp, Down, PgDn, Ctrl-End, Ctrl-PgDn, Ctrl-Home, Ctrl-PgUp.
constexpr std::array<int, 8> kLeavingKeys = {kUp,      kPgUp,     kDown,     kPgDn,
                                             kCtrlEnd, kCtrlPgDn, kCtrlHome, kCtrlPgUp};
// Ctrl-Enter, Enter, Esc, Ctrl-Backspace; "+" is an ordinary character here.
constexpr std::array<int, 4> kEndingChars = {kCtrlEnter, kEnter, kEsc, kCtrlBackspace};

template <std::size_t N>
bool isOneOf(const std::array<int, N>& keys, int key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The state of one edit. It holds references and views, so the session, template and help list
// must outlive it.
struct ChartEdit {
    ChartSession& s;
    int row, col, size;
    char type;
    std::string_view templateText;
    std::span<const int> help;
    tui::EditBuffer buffer;

    // `size` counts one more than the characters the field holds: the eight-character date
    // template needs a size of 9.
    int width() const { return size > 1 ? size - 1 : 0; }
    int length() const { return static_cast<int>(buffer.text.size()); }
    bool punctuationAt(int position) const {
        return tui::hasTemplateRules(type) && tui::isTemplatePunctuation(templateText, position);
    }
    void redraw() {
        drawChartField(s, col, row, kFieldEditing, width(), templateText, buffer.text);
    }

    // The cursor mark under the cell at the cursor, in `colour`.
    void cursorMark(int colour) {
        const int x = fieldX(col + buffer.position);
        const int y = fieldY(s.screen.layout, row);
        gfx::line(s.screen.graphics, s.screen.video(), x + 1, y, x + 7, y, colour);
    }

    // Returns true when the cursor is already at the start, which leaves the field. Punctuation is
    // stepped over because the edit loop would feed it in again and push the cursor back to the
    // right.
    bool moveLeft() {
        int& p = buffer.position;
        if (p == 0) return true;
        --p;
        while (punctuationAt(p)) {
            if (p == 0) return true;
            --p;
        }
        return false;
    }

    // Also returns true when the step reaches the end of the field: with size 5, moving from 3 to
    // 4 ends the edit. Punctuation needs no skipping here, since the edit loop enters it by
    // itself.
    bool moveRight() {
        int& p = buffer.position;
        if (p >= length() || p >= size - 1) return true;
        ++p;
        return p >= size - 1;
    }

    // An extended key; true when it ends the edit.
    bool onExtended(int code) {
        tui::EditBuffer& b = buffer;
        if (isOneOf(kLeavingKeys, code)) return true;
        switch (code) {
            case kF1: {
                SavedChart saved;
                pageMessages(s, help, PagerMode::kPlain, kNextScreenFooter, saved);
                return false;
            }
            case kLeft:
                return moveLeft();
            case kRight:
                return moveRight();
            case kDel:
                tui::deleteChar(b, b.position, type, templateText, size);
                redraw();
                return false;
            case kCtrlLeft:
                // Only type 'A' moves by words, and there a further Ctrl-Left at the start leaves
                // the field. For other types the key acts as Home.
                if (type != 'A') {
                    b.position = 0;
                    return false;
                }
                if (b.position == 0) return true;
                b.position = tui::wordLeft(b.text, b.position);
                return false;
            case kHome:
                b.position = 0;
                return false;
            case kCtrlRight:
                if (type != 'A') {
                    b.position = length();
                    return false;
                }
                if (b.position >= length()) return true;
                b.position = tui::wordRight(b.text, b.position);
                return false;
            case kEnd:
                b.position = length();
                return false;
            default:  // Ins among them: every character overwrites
                return false;
        }
    }

    bool onPrintable(int& key, bool fromTemplate) {
        // End can place the cursor behind the last character of a full field; typing there beeps
        // and changes nothing.
        if (buffer.position >= width()) {
            tui::beep(s.screen.console);
            return false;
        }
        char ch = static_cast<char>(key);
        const int verdict = fromTemplate ? tui::kCharAccepted
                                         : tui::validateChar(buffer.position, ch, key, type, {},
                                                             buffer.text, s.store.dateFormat);
        if (verdict == tui::kCharRejected) {
            tui::beep(s.screen.console);
            return false;
        }
        tui::storeChar(buffer, ch, type, templateText, size);
        redraw();
        // Filling the last position ends the edit without Enter, and `key` then holds that last
        // character.
        return buffer.position >= width();
    }

    // An ordinary key; true when it ends the edit.
    bool onOrdinary(int& key, bool fromTemplate) {
        tui::EditBuffer& b = buffer;
        if (isOneOf(kEndingChars, key)) return true;
        switch (key) {
            case kCtrlD:
                b.text.clear();
                b.position = 0;
                redraw();
                return false;
            case kBackspace:
                if (b.position == 0) return false;
                tui::deleteChar(b, b.position - 1, type, templateText, size);
                --b.position;
                // A cursor left on punctuation would be carried forward again on the next turn,
                // undoing the Backspace. In a date, going back from 3 therefore lands on 1, before
                // the slash at 2.
                while (b.position > 0 && punctuationAt(b.position))
                    --b.position;
                redraw();
                return false;
            case kCtrlK:
                tui::deleteToEnd(b, type, templateText, size);
                redraw();
                return false;
            default:
                if (key >= 32 && key <= 126) return onPrintable(key, fromTemplate);
                return false;
        }
    }
};

}  // namespace

int fieldX(int column) {
    return 8 * column;
}

int fieldY(const ChartLayout& l, int row) {
    const int y = static_cast<int>(static_cast<float>(row) * l.charCellHeight);
    if (row == 25) return y - 1;
    if (row == 1) return y + 1;
    return y;
}

FieldColours fieldColours(const ChartScreen& screen, bool colourDisplay, int kind) {
    const ChartPalette& c = screen.colours;
    const bool colourClass2 = screen.layout.screenClass == 2 && colourDisplay;
    switch (kind) {
        case kFieldShown:
            return {c.background, c.value};
        // Editing swaps the box and text colours of a shown field, except on a colour display of
        // screen class 2, which keeps the text colour and changes the box. An unknown kind gets 0
        // for both.
        case kFieldEditing:
            return colourClass2 ? FieldColours{c.helpText, c.value}
                                : FieldColours{c.value, c.background};
        case kFieldValue:
            return {c.background, c.label};
        default:
            return {0, 0};
    }
}

void drawChartField(ChartSession& s, int col, int row, int kind, int width,
                    std::string_view templateText, std::string_view text) {
    ChartScreen& screen = s.screen;
    const ChartLayout& l = screen.layout;
    const FieldColours colours = fieldColours(screen, s.colourDisplay(), kind);
    const int x = fieldX(col);
    const int y = fieldY(l, row);
    const int cell = static_cast<int>(l.charCellHeight);
    const int height = l.screenClass == 0 ? cell - 1 : l.screenClass == 1 ? cell + 1 : cell;
    // The box goes first because it would cover the text. The template follows and then the text
    // over it, in the same cells, so the template still shows where nothing has been typed.
    gfx::bar(screen.graphics, screen.video(), x, y, 8 * width, height, colours.box);
    if (!templateText.empty())
        gfx::text(screen.graphics, screen.video(), 0, templateText, colours.text, x, y - 2);
    if (!text.empty()) gfx::text(screen.graphics, screen.video(), 0, text, colours.text, x, y - 2);
}

// Returns 0 when `key` is an ordinary character and nonzero when it is an extended code, so
// callers must read the two together. Esc ends the edit like Enter does, with `text` already
// replaced; a caller that wants to cancel has to keep its own copy.
int editFieldOnChart(ChartSession& s, int& key, int row, int col, bool required, int size,
                     char type, std::string& text, std::span<const int> help) {
    ChartEdit e{s, row, col, std::max(size, 1), type, type == 'D' ? kDateTemplate : "", help, {}};
    // Text longer than the field is cut to its width.
    e.buffer.text = text.substr(0, static_cast<std::size_t>(e.width()));
    e.redraw();
    // Keys typed before the field appeared are dropped, so they cannot edit or end it.
    tui::flushKeys(s.screen.console);
    const FieldColours editing = fieldColours(s.screen, s.colourDisplay(), kFieldEditing);
    int extended = 0;
    for (;;) {
        tui::EditBuffer& b = e.buffer;
        b.position = std::clamp(b.position, 0, e.length());
        const bool fromTemplate = b.position < e.width() && e.punctuationAt(b.position);
        // Template punctuation is handled as if it had been typed, but without waiting for a key
        // and without validation.
        if (fromTemplate) {
            extended = 0;
            key = static_cast<unsigned char>(e.templateText[static_cast<std::size_t>(b.position)]);
        } else {
            e.cursorMark(editing.text);
            extended = tui::readKey(s.screen.console, key);
            // Drawing the mark again in the box colour removes it before the key can move the
            // cursor.
            e.cursorMark(editing.box);
        }
        const bool ends = extended ? e.onExtended(key) : e.onOrdinary(key, fromTemplate);
        const bool escOrHelp = extended ? key == kF1 : key == kEsc;
        // While a required field is empty, this overrides `ends`, so Esc is the only key that
        // leaves it. F1 is exempt just to avoid the beep, as it does not end the edit.
        if (required && b.text.empty() && !escOrHelp) {
            tui::beep(s.screen.console);
            continue;
        }
        if (ends) break;
    }
    text = e.buffer.text;
    std::string shown = text;
    // Number formatting applies to the drawn copy only; the caller gets the text as edited.
    if ((type == 'N' || type == 'M') && !shown.empty()) tui::formatNumberDisplay(shown, e.size);
    drawChartField(s, col, row, kFieldShown, e.width(), e.templateText, shown);
    return extended;
}

}  // namespace plotmod
