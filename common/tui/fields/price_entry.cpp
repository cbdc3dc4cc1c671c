/*
 * Runs the edit of one price on the screen. Each typed character passes through checkPriceChar
 * while the edit loop runs. The finished text then goes through decimalToFraction and
 * parseFractionPrice, and a text with an error is emptied for another round.
 */
#include "common/tui/fields/price_entry.h"

#include <algorithm>

#include "common/tui/fields/edit_loop.h"
#include "common/tui/fields/field_editor.h"
#include "common/tui/keyboard.h"
#include "common/tui/screen.h"

namespace tui {

namespace {

// The price is edited in a plain text field of 11 bytes.
constexpr int kPriceFieldSize = kPriceTextLength + 1;

EditRules priceRules() {
    EditRules rules;
    rules.filter = [](EditSession& s, char& ch, int&) {
        return checkPriceChar(s.buffer.position, ch, s.buffer.text);
    };
    // The position is 1 just after a character was stored at position 0, so the first character
    // typed wipes the old price, while later ones overwrite in place.
    rules.blankAfterStore = [](const EditSession& s, bool) { return s.buffer.position == 1; };
    return rules;
}

}  // namespace

float parseFractionPrice(platform::Console& console, const store::ScreenColours& colours,
                         std::string_view text, int& error) {
    float value = parseFractionPrice(text, error);
    if (error != kPriceValid) {
        clearPromptLine(console, colours.editFg, colours.editBg);
        putCentred(console, priceErrorMessage(error), colours.editFg, colours.editBg);
    }
    return value;
}

double editPrice(platform::Console& console, const EditorSettings& settings, int& extended,
                 int& key, int row, int col, int help, std::string& text, std::string_view prompt) {
    EditSession session(console, settings);
    session.row = row;
    session.column = col;
    session.size = kPriceFieldSize;
    session.type = 'S';
    session.help = help;
    std::string_view start = text;
    // Without a NUL, find gives npos and min falls back to the full length.
    start = start.substr(0, std::min(start.find('\0'), start.size()));
    session.buffer.text = std::string(start.substr(0, kPriceTextLength));

    const store::ScreenColours& c = settings.colours;
    startEdit(session, prompt);
    EditRules rules = priceRules();
    float value = 0;
    for (;;) {
        extended = runEditLoop(session, rules, key);
        std::string& typed = session.buffer.text;
        // This must come before the parse, which knows no point: "12.5" would give
        // kPriceInvalidCharacter, "12 1/2" gives 12.5. A lone "." becomes empty here and leaves as
        // 0.
        decimalToFraction(typed);
        if (typed.empty()) {
            value = 0;
            break;
        }
        int error = kPriceValid;
        value = parseFractionPrice(console, c, typed, error);
        if (error == kPriceValid) break;
        // Not even Esc leaves an invalid price: the message stays and the entry starts over.
        beep(console);
        typed.clear();
        // Goes with the clear above, since the filter reads the text relative to this position.
        session.buffer.position = 0;
        redrawEdit(session);
    }

    redrawField(console, row, col, c.fieldFg, c.fieldBg, kPriceFieldSize, {}, session.buffer.text);
    text = session.buffer.text;
    clearPromptLine(console, c.screenFg, c.screenBg);
    setCursorShape(console, 1, 12, 13);
    return value;
}

}  // namespace tui
