/*
 * Holds the fixed description of the dialogs, one row for each item of the two menu pages, and
 * finds a row by its position. The prompt, promptX and columns of a kFields row depend on each
 * other: a column is promptX / 8 plus the number of prompt characters up to and including the
 * slash before the value. In the MACDI row 18, 44 and 72 follow from that with promptX 0. A
 * reworded prompt therefore needs new columns, and the blanks after a slash must hold both the
 * value and its field.
 */
#include "plotmod/dialogs/dialog_table.h"

#include <cstddef>

#include "analysis/indicator_constants.h"

namespace plotmod {

namespace {

using K = DialogKind;
namespace W = word;
// Fills the places in words that a row does not use. It lies outside the valid words 0..21, but
// rangeOf would clamp it to word 0 and return that constant's range without complaint, so code
// that walks the words has to stop at fieldCount instead of relying on this value to be refused.
constexpr int kNo = -1;
// Shared by the four rows without constants, which set fieldCount to 0 and leave their columns
// empty. The text has 59 characters; from pixel 16, at 8 pixels a character, it runs from column 2
// to column 60. A longer text would soon pass column 64, where the prompt area that the dialogs
// clear ends.
constexpr const char* kNoConstantsText =
    "This indicator has no constants. Press any key to continue.";

}  // namespace

// One dialog a row, in menu order. The "Number of days" dialogs build their prompt from the
// constant's default and current value; the parabolic dialog's texts are its own.
// clang-format off
const std::array<DialogEntry, kMenuPages * kMenuItems> kDialogs{{
//   page  item  kind              prompt x  prompt                                                                      fields  words                                                      columns       help
    {1,    1,    K::kFields,       16,       "Short term days[10/        Intermediate term days [49/",                   2,      {W::kPhaseShortDays, W::kPhaseIntermediateDays, kNo},      {21, 56, 0},  {100, 1}},
    {1,    2,    K::kNoConstants,  16,       kNoConstantsText,                                                           0,      {kNo, kNo, kNo},                                           {},           {0, 0}},
    {1,    3,    K::kNoConstants,  16,       kNoConstantsText,                                                           0,      {kNo, kNo, kNo},                                           {},           {0, 0}},
    {1,    4,    K::kFields,       16,       "Sm Const#1 (%) [25/           Sm Const#2 (%) [10/",                        2,      {W::kVolOscPct1, W::kVolOscPct2, kNo},                     {21, 51, 0},  {101, 1}},
    {1,    5,    K::kNumberOfDays, 152,      "",                                                                         1,      {W::kVaPctDays, kNo, kNo},                                 {},           {102, 1}},
    {1,    6,    K::kNumberOfDays, 152,      "",                                                                         1,      {W::kObvPctDays, kNo, kNo},                                {},           {103, 1}},
    {1,    7,    K::kNumberOfDays, 152,      "",                                                                         1,      {W::kMovingAvgDays, kNo, kNo},                             {},           {104, 1}},
    {1,    8,    K::kNumberOfDays, 152,      "",                                                                         1,      {W::kStochDays, kNo, kNo},                                 {},           {105, 1}},
    {1,    9,    K::kNumberOfDays, 152,      "",                                                                         1,      {W::kAdxDays, kNo, kNo},                                   {},           {106, 1}},
    {1,    10,   K::kNumberOfDays, 152,      "",                                                                         1,      {W::kRsiDays, kNo, kNo},                                   {},           {107, 2}},
    {1,    11,   K::kNumberOfDays, 152,      "",                                                                         1,      {W::kMoneyFlowDays, kNo, kNo},                             {},           {109, 1}},
    {1,    12,   K::kNumberOfDays, 152,      "",                                                                         1,      {W::kZoomDays, kNo, kNo},                                  {},           {110, 1}},

    {2,    1,    K::kFields,       0,        "Sm Cnst#1(dys)[12/        Sm Cnst#2(dys)[25/        Sm Cnst SgLn(dys)[9/", 3,      {W::kMacdShortDays, W::kMacdLongDays, W::kMacdSignalDays}, {18, 44, 72}, {111, 2}},
    {2,    2,    K::kNumberOfDays, 152,      "",                                                                         1,      {W::kSlopeDays, kNo, kNo},                                 {},           {113, 1}},
    {2,    3,    K::kNumberOfDays, 152,      "",                                                                         1,      {W::kSvmaDays, kNo, kNo},                                  {},           {114, 1}},
    {2,    4,    K::kOneField,     104,      "Smoothing constant (%) [18/",                                              1,      {W::kEqualVolPct, kNo, kNo},                               {},           {115, 1}},
    {2,    5,    K::kNoConstants,  16,       kNoConstantsText,                                                           0,      {kNo, kNo, kNo},                                           {},           {0, 0}},
    {2,    6,    K::kNoConstants,  16,       kNoConstantsText,                                                           0,      {kNo, kNo, kNo},                                           {},           {0, 0}},
    {2,    7,    K::kParabolic,    0,        "",                                                                         0,      {kNo, kNo, kNo},                                           {},           {116, 4}},
    {2,    8,    K::kNumberOfDays, 152,      "",                                                                         1,      {W::kSkSdDays, kNo, kNo},                                  {},           {120, 1}},
    {2,    9,    K::kNumberOfDays, 152,      "",                                                                         1,      {W::kDmIndexDays, kNo, kNo},                               {},           {106, 1}},
    {2,    10,   K::kNumberOfDays, 152,      "",                                                                         1,      {W::kVolIndexDays, kNo, kNo},                              {},           {121, 1}},  // shared by both volume indexes
    {2,    11,   K::kNumberOfDays, 152,      "",                                                                         1,      {W::kVolIndexDays, kNo, kNo},                              {},           {121, 1}},
    {2,    12,   K::kOneField,     128,      "Zigzag constant (%) [5/",                                                  1,      {W::kZigzagPct, kNo, kNo},                                 {},           {122, 1}},
}};
// clang-format on

const DialogEntry& dialogOf(int page, int item) {
    // Page 2 selects the second half of the table; every other number, such as 0 or 3, falls back
    // to the first half instead of giving an index outside the array.
    const int p = page == 2 ? 1 : 0;
    // The item is corrected separately from the page, so page 2 with item 13 gives the first row
    // of page 2. Items count from 1, rows from 0.
    const int i = item >= 1 && item <= kMenuItems ? item - 1 : 0;
    // Page 2, item 7 gives 1 * 12 + 6 = 18, the parabolic row, and the largest index is 12 + 11 =
    // 23, the last row. The row's own page and item are not compared, so a row put out of menu
    // order would be returned for the wrong item.
    return kDialogs[static_cast<std::size_t>(p * kMenuItems + i)];
}

}  // namespace plotmod
