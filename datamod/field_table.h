// The field table of the maintenance screens: every input field of the five operations in one
// constant table, each screen using a consecutive run of it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/tui/fields/field_desc.h"
#include "datamod/datamod.h"

namespace datamod {

// One row of the table: where the field stands, where the arrow keys lead (indexes into the
// whole table), its size in bytes including the NUL, its type letter, its help message in the
// module catalogue, its allowed and minimum texts and its prompt. No field is required and
// the template, picture and maximum texts are empty.
struct FieldRow {
    std::int16_t row;
    std::int16_t column;
    std::int16_t up;
    std::int16_t right;
    std::int16_t down;
    std::int16_t left;
    std::uint16_t size;
    char type;
    std::int16_t help;
    std::string_view allowed;
    std::string_view minimum;
    std::string_view prompt;
};

// clang-format off
inline constexpr std::array<FieldRow, kFieldCount> kFieldTable = {{
    // price entry
    { 3, 27,  0,  1,  1,  0,  9, 'T',  4, "",   "",  "Enter ticker symbol for security or ESC to exit."},
    { 4, 27,  0,  2,  2,  0, 36, 'A',  0, "",   "",  "Enter name of security."},
    { 7, 27,  2,  2,  2,  2,  9, 'D',  5, "",   "",  "Enter date of price change or ESC to exit this security."},
    { 8, 27,  2,  4,  4,  2, 11, 'A',  6, "",   "",  "Enter the day's High Price."},
    { 9, 27,  3,  5,  5,  3, 11, 'A',  6, "",   "",  "Enter the day's Low Price."},
    {10, 27,  4,  6,  6,  4, 11, 'A',  6, "",   "",  "Enter the day's Closing Price."},
    {11, 27,  5,  6,  6,  5,  9, 'I',  7, "",   "0", "Enter volume in hundreds."},
    // stock split
    { 3, 26,  7,  8,  8,  7,  9, 'T',  9, "",   "",  "Enter ticker symbol to modify or ESC to exit."},
    { 5, 26,  7,  9,  9,  7,  9, 'D', 10, "",   "",  "Enter effective date or ESC to exit."},
    { 7, 26,  8, 10, 10,  8,  7, 'M', 11, "",   "",  "Enter number of new shares for each old or ESC to exit."},
    { 9, 55,  9, 10, 10,  9,  2, 'U', 21, "",   "",  "Enter Y to continue the stock split or any other key to exit."},
    // file reduction
    { 3, 55, 11, 12, 12, 11,  2, 'U', 12, "",   "",  "Enter Y to reduce all security files or any other key to select ticker."},
    { 5, 25, 11, 13, 13, 11,  9, 'T', 13, "",   "",  "Enter ticker symbol to modify or ESC to exit."},
    { 7, 25, 12, 14, 14, 12,  9, 'D', 22, "",   "",  "Enter first date of data for security file or ESC to exit."},
    { 9, 55, 13, 14, 14, 13,  2, 'U', 23, "",   "",  "Enter Y to continue the file reduction process or any other key to exit."},
    // ticker change
    { 3, 30, 15, 15, 15, 15,  9, 'T', 14, "",   "",  "Enter ticker symbol to change or ESC to exit."},
    { 7, 30, 15, 16, 16, 16,  9, 'T', 15, "",   "",  "Enter new ticker symbol"},
    { 9, 30, 16, 17, 17, 17, 36, 'A', 16, "",   "",  "Enter new security name"},
    {11, 53, 18, 18, 18, 18,  2, 'U', 24, "",   "",  "Enter Y to continue with change or any other key to exit."},
    // status change
    { 3, 66, 19, 20, 20, 19,  2, 'C', 17, "AI", "",  "Enter 'A' for ACTIVE or 'I' for INACTIVE."},
    { 5, 66, 19, 20, 20, 19,  2, 'C', 18, "YN", "",  "Enter 'Y' to continue change all security status codes."},
}};
// clang-format on

// The runs of the screens: their first field and how many buffers they allocate.
struct FieldRun {
    int first;
    int count;
};
inline constexpr FieldRun kPriceEntryRun{0, 7};
inline constexpr FieldRun kStockSplitRun{7, 3};  // the answer field 10 has fixed buffers
inline constexpr FieldRun kFileReductionRun{11, 4};
inline constexpr FieldRun kTickerChangeRun{15, 4};
inline constexpr FieldRun kStatusChangeRun{19, 2};

// The fields of the price entry and the stock split by name.
enum FieldIndex : int {
    kEntryTicker = 0,
    kEntryName = 1,
    kEntryDate = 2,
    kEntryHigh = 3,
    kEntryLow = 4,
    kEntryClose = 5,
    kEntryVolume = 6,
    kSplitTicker = 7,
    kSplitDate = 8,
    kSplitFactor = 9,
    kSplitAnswer = 10,
};

using FieldTable = std::array<tui::FieldDesc, kFieldCount>;

// Every descriptor as its table row says, without buffers and with an empty template.
void initFieldTable(FieldTable& fields);

// The descriptors of one screen's run, for allocFieldBuffers and freeFieldBuffers.
std::span<tui::FieldDesc> fieldRun(FieldTable& fields, FieldRun run);

}  // namespace datamod
