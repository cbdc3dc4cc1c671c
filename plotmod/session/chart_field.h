// Input fields on the chart screen: a field box on the 80 × 25 text grid drawn with the graphics
// text, and the editor of such a field, a variant of the forms' field editor.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "plotmod/session/chart_state.h"

namespace plotmod {

// The colour kinds of a field box.
enum FieldKind : int {
    kFieldShown = 0,    // a field after editing
    kFieldEditing = 1,  // the field being edited
    kFieldValue = 2,    // a value printed by the constants dialogs
};

// The field grid is 8 pixels wide on every class; row 1 sits a pixel lower and row 25 a pixel
// higher than the text grid's baselines.
int fieldX(int column);
int fieldY(const ChartLayout& l, int row);

struct FieldColours {
    int box;
    int text;
};
FieldColours fieldColours(const ChartScreen& screen, bool colourDisplay, int kind);

// The box of `width` cells at (col, row) in the box colour of `kind`, then the template and the
// text over it in its text colour.
void drawChartField(ChartSession& s, int col, int row, int kind, int width,
                    std::string_view templateText, std::string_view text);

// Edits `text` in place (at most size − 1 characters) in a field of type `type` at (row, col)
// until a key ends the edit; F1 pages through `help`. Returns the extended flag of the ending
// key, whose code goes to `key`.
int editFieldOnChart(ChartSession& s, int& key, int row, int col, bool required, int size,
                     char type, std::string& text, std::span<const int> help);

}  // namespace plotmod
