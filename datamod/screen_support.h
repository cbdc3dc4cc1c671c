// What the maintenance screens share: texts in the screen's colour pairs, clearing a part of
// the screen, and writing a day's record so that a failed write is never taken for a saved one.
#pragma once

#include <string_view>

#include "common/store/market_date.h"
#include "common/store/price_file.h"
#include "datamod/datamod.h"

namespace datamod {

constexpr int kPromptRow = 24;

// The text at (row, col) in the screen colours, or in the field colours.
void showScreenText(Datamod& d, int row, int col, std::string_view text);
void showFieldText(Datamod& d, int row, int col, std::string_view text);

// size − 1 blanks at (row, col), then the text, in the field colours: a value shown again
// where an edit has just left its field.
void showFieldValue(Datamod& d, int row, int col, int size, std::string_view text);

// Rows top..bottom, columns left..right blanked in the screen colours.
void clearArea(Datamod& d, int top, int left, int bottom, int right);

// The message a failed record write shows on the prompt line until a key is pressed.
constexpr std::string_view kWriteFailedText =
    "Price file not written: the day is not saved. Check the disk and press a key.";
// The same when the file cannot be opened for writing at all.
constexpr std::string_view kReadOnlyDayText =
    "The price file cannot be written (read-only): the day is not saved. Press a key.";

// Rewrites the record of `date` (writeDailyRecord). True when the whole block reached the
// file; otherwise the error sounds, the prompt line says so and waits for a key, and false.
// A handle below 0 is a file that takes no change: nothing is written.
bool writeDay(Datamod& d, int handle, store::MarketDate firstDate, store::MarketDate date,
              const store::DailyRecord& record);

// The cursor as the operations leave it: the underline.
void restoreCursor(Datamod& d);

}  // namespace datamod
