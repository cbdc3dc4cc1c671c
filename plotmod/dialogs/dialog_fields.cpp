/*
 * Runs the number fields on the prompt row and writes accepted constants back. runFieldsDialog
 * prints the prompt and the current values, then walks the fields forwards and back; fieldLimits
 * narrows a field by what field 0 holds, and editConstantField repeats one field until its number
 * fits. Edits stay in local arrays until the walk ends, when correctPartners settles the first
 * pair and the differing values are stored. askOneConstant does the same for a single constant
 * whose prompt and limits the caller supplies.
 */
#include "plotmod/dialogs/dialog_fields.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "common/tui/keyboard.h"
#include "graphics/text.h"
#include "plotmod/session/chart_field.h"

namespace plotmod {

namespace {

constexpr int kLargestTyped = 99999;
// Closes the bracket the prompt leaves open: "[10/" with the value 10 reads "[10/10]: ". Its three
// characters count in the field's column.
constexpr const char* kValueEnd = "]: ";

std::string valueText(int value) {
    return std::to_string(value) + kValueEnd;
}

int promptColumn(const DialogEntry& d) {
    return d.promptX / 8;
}

// The blanks the prompt leaves for field k's value and its field, up to the next prompt text.
int valueRoom(const DialogEntry& d, int k) {
    const std::string_view prompt = d.prompt;
    // Columns count from the screen's edge, prompt characters from 0: with promptX 16 the prompt
    // starts at column 2, so column 21 is character 19, the first blank after "Short term
    // days[10/".
    const int from = d.columns[static_cast<std::size_t>(k)] - promptColumn(d);
    if (from < 0) return 0;
    int room = 0;
    // After the last prompt text no blanks follow, so the room is 0 and printValue falls back on
    // the text's own length.
    for (std::size_t i = static_cast<std::size_t>(from); i < prompt.size() && prompt[i] == ' '; ++i)
        ++room;
    return room;
}

// Field k's value with "]: " at its fixed column, over what stood there before.
void printValue(ChartSession& s, const DialogEntry& d, int k, int value) {
    const std::string text = valueText(value);
    const int width = std::max(valueRoom(d, k), static_cast<int>(text.size()));
    drawChartField(s, d.columns[static_cast<std::size_t>(k)], kPromptRow, kFieldValue, width, "",
                   text);
}

// The value 10 at column 21 takes five characters with its ending, so the field starts at column
// 26.
int fieldColumnAfter(int column, int shownValue) {
    return column + static_cast<int>(valueText(shownValue).size());
}

}  // namespace

const ConstantRange& rangeOf(int word) {
    return kConstantRanges[static_cast<std::size_t>(std::clamp(word, 0, kConstantCount - 1))];
}

int promptY(const ChartLayout& l) {
    return static_cast<int>(static_cast<float>(kPromptRow) * l.charCellHeight) - 3;
}

void printPrompt(ChartSession& s, int x, std::string_view text) {
    ChartScreen& screen = s.screen;
    gfx::text(screen.graphics, screen.video(), 0, text, screen.colours.label, x,
              promptY(screen.layout));
}

int wholeNumberOf(std::string_view text) {
    int value = 0;
    for (char ch : text) {
        // A leading blank or sign ends the number at once and gives 0.
        if (ch < '0' || ch > '9') break;
        // Capping at every digit keeps the product at 99999 * 10 + 9 or less, so a long run of
        // digits cannot overflow.
        value = std::min(kLargestTyped, value * 10 + (ch - '0'));
    }
    return value;
}

int constantFieldSize(int maximum) {
    int digits = 1;
    // 365 has three digits and gives size 5; the field itself is drawn size - 1 wide.
    for (int m = maximum; m >= 10; m /= 10)
        ++digits;
    return digits + 2;
}

FieldEnd editConstantField(ChartSession& s, const ConstantField& f, int& value) {
    for (;;) {
        std::string text = std::to_string(value);
        int key = 0;
        const int extended =
            editFieldOnChart(s, key, kPromptRow, f.column, false, f.size, 'I', text, f.help);
        int typed = wholeNumberOf(text);
        // The default replaces what was typed but still has to pass the limits below, which a
        // partner may have narrowed.
        if (!extended && key == platform::keys::kCtrlBackspace) {
            typed = f.defaultValue;
            drawChartField(s, f.column, kPromptRow, kFieldShown, f.size - 1, "",
                           std::to_string(typed));
        }
        // Checked before the ending key is looked at, so Escape and cursor left cannot leave with
        // a refused number either.
        if (typed < f.minimum || typed > f.maximum) {
            tui::beep(s.screen.console);
            continue;
        }
        value = typed;
        if (!extended && key == platform::keys::kEsc) return FieldEnd::kEscape;
        if (extended && key == platform::keys::kLeft) return FieldEnd::kBack;
        return FieldEnd::kNext;
    }
}

FieldLimits fieldLimits(const DialogEntry& d, int k, int firstValue) {
    const int word = d.words[static_cast<std::size_t>(k)];
    const ConstantRange& range = rangeOf(word);
    FieldLimits limits{range.minimum, range.maximum};
    // Field 0 keeps its full range even when field 1 already holds a value; field 1 is checked
    // against it afterwards.
    if (k == 0) return limits;
    const int firstWord = d.words[0];
    // With 10 in field 0, a partner that must be larger starts at 11; in the opposite case 25 in
    // field 0 leaves at most 24.
    if (rangeOf(firstWord).lessThanWord == word)
        limits.minimum = std::max(limits.minimum, firstValue + 1);
    if (range.lessThanWord == firstWord) limits.maximum = std::min(limits.maximum, firstValue - 1);
    return limits;
}

void correctPartners(const DialogEntry& d, std::array<int, kMostDialogFields>& values) {
    if (d.fieldCount < 2) return;
    const int first = d.words[0];
    const int second = d.words[1];
    // Field 1 is kept and field 0 gives way: 30 that must lie below 25 becomes 24.
    if (rangeOf(first).lessThanWord == second && values[0] >= values[1]) values[0] = values[1] - 1;
    if (rangeOf(second).lessThanWord == first && values[0] <= values[1]) values[0] = values[1] + 1;
}

bool runFieldsDialog(ChartSession& s, const DialogEntry& d, IndicatorConstants& c) {
    const int count = std::clamp(d.fieldCount, 1, kMostDialogFields);
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    // current keeps the stored constants for the final comparison, values takes the edits, and
    // shown is the number printed before each field, which fixes the field's column.
    std::array<int, kMostDialogFields> current{};
    for (int k = 0; k < count; ++k)
        current[at(k)] = constantAt(c, d.words[at(k)]);
    std::array<int, kMostDialogFields> values = current;
    std::array<int, kMostDialogFields> shown = current;

    printPrompt(s, d.promptX, d.prompt);
    for (int k = 0; k < count; ++k)
        printValue(s, d, k, shown[at(k)]);

    const std::vector<int> help = messageNumbers(d.help);
    int k = 0;
    while (k < count) {
        const ConstantRange& range = rangeOf(d.words[at(k)]);
        const FieldLimits limits = fieldLimits(d, k, values[0]);
        // The size comes from the constant's own maximum, not the narrowed one, so it stays the
        // same when field 0 changes.
        const ConstantField field{fieldColumnAfter(d.columns[at(k)], shown[at(k)]),
                                  limits.minimum,
                                  limits.maximum,
                                  range.defaultValue,
                                  constantFieldSize(range.maximum),
                                  help};
        const FieldEnd end = editConstantField(s, field, values[at(k)]);
        // Values accepted so far, this field's included, are still stored below.
        if (end == FieldEnd::kEscape) break;
        // In field 0 there is nothing to go back to, so cursor left goes on to the next field.
        if (end == FieldEnd::kBack && k > 0) {
            --k;
            continue;
        }
        // A new value stands at the field's column from now on, the next field after it.
        if (k + 1 < count && values[at(k)] != shown[at(k)]) {
            shown[at(k)] = values[at(k)];
            printValue(s, d, k, shown[at(k)]);
        }
        ++k;
    }

    // Runs before the comparison so that a corrected field 0 is stored and reported too.
    correctPartners(d, values);
    bool changed = false;
    for (int j = 0; j < count; ++j) {
        if (values[at(j)] == current[at(j)]) continue;
        constantAt(c, d.words[at(j)]) = static_cast<std::int16_t>(values[at(j)]);
        changed = true;
    }
    return changed;
}

bool askOneConstant(ChartSession& s, int x, const std::string& prompt, int column,
                    std::int16_t& constant, int minimum, int maximum, int defaultValue,
                    std::span<const int> help) {
    printPrompt(s, x, prompt);
    int value = constant;
    const ConstantField field{column, minimum, maximum, defaultValue, constantFieldSize(maximum),
                              help};
    // How the field was left does not matter here: an accepted new number is stored after Escape
    // as well.
    editConstantField(s, field, value);
    if (value == constant) return false;
    constant = static_cast<std::int16_t>(value);
    return true;
}

}  // namespace plotmod
