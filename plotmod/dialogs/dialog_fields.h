// The fields of the constants dialogs on the prompt row: whole numbers edited with the chart's
// field editor, checked against their ranges, and the dialogs of one to three such fields.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "analysis/indicator_constants.h"
#include "platform/key_codes.h"
#include "plotmod/dialogs/dialog_table.h"
#include "plotmod/session/chart_state.h"

namespace plotmod {

constexpr int kPromptRow = 25;

// The range and default of the constant of a word (0..21).
const ConstantRange& rangeOf(int word);

// The baseline of the dialogs' prompts: 25·charCellHeight − 3.
int promptY(const ChartLayout& l);

// Draws a prompt at pixel x on the prompt row in the label colour.
void printPrompt(ChartSession& s, int x, std::string_view text);

// The leading digits of a field's text as a number; 0 without digits, and large numbers stop
// growing at 99999 so that no range can take them.
int wholeNumberOf(std::string_view text);

// A field wide enough for the maximum's digits and one more: its size for the editor.
int constantFieldSize(int maximum);

// How the user left a field that holds an accepted value.
enum class FieldEnd {
    kNext,    // any other ending key
    kBack,    // cursor left at the first position
    kEscape,  // Escape: the dialog ends after this field
};

struct ConstantField {
    int column;
    int minimum;  // the accepted values, the partner's limit included
    int maximum;
    int defaultValue;  // Ctrl+Backspace puts it in
    int size;
    std::span<const int> help;
};

// Edits `value` until the field holds an accepted value; a refused one beeps and the field
// starts again from `value`.
FieldEnd editConstantField(ChartSession& s, const ConstantField& f, int& value);

// The limits of field `k` of a multi-field dialog, given field 0's value: the range of its
// constant, narrowed to stay above or below field 0 when the two are partners.
struct FieldLimits {
    int minimum;
    int maximum;
};
FieldLimits fieldLimits(const DialogEntry& d, int k, int firstValue);

// After the fields: field 0 is moved one past field 1 when their partner rule fails (the short
// days one below the long days, Vol Osc's constant 1 one above constant 2). Escape may end a
// dialog before field 1 was checked against field 0.
void correctPartners(const DialogEntry& d, std::array<int, kMostDialogFields>& values);

// The two- and three-field dialogs (kind kFields); true when a constant changed.
bool runFieldsDialog(ChartSession& s, const DialogEntry& d, IndicatorConstants& c);

// One constant after `prompt`, printed at pixel x with the field at `column`; true when it
// changed.
bool askOneConstant(ChartSession& s, int x, const std::string& prompt, int column,
                    std::int16_t& constant, int minimum, int maximum, int defaultValue,
                    std::span<const int> help);

}  // namespace plotmod
