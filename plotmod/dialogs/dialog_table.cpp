#include "plotmod/dialogs/dialog_table.h"

#include <cstddef>

namespace plotmod {

namespace {

using K = DialogKind;
constexpr int kNo = -1;
constexpr const char* kNoConstantsText =
    "This indicator has no constants. Press any key to continue.";

constexpr DialogEntry none(int page, int item) {
    return {page, item, K::kNoConstants, 16, kNoConstantsText, 0, {kNo, kNo, kNo}, {}, {0, 0}};
}

// The generic prompt is built from the constant's default and current value.
constexpr DialogEntry days(int page, int item, int word, HelpList help) {
    return {page, item, K::kNumberOfDays, 152, "", 1, {word, kNo, kNo}, {}, help};
}

}  // namespace

const std::array<DialogEntry, kMenuPages * kMenuItems> kDialogs{{
    {1,
     1,
     K::kFields,
     16,
     "Short term days[10/        Intermediate term days [49/",
     2,
     {14, 15, kNo},
     {21, 56, 0},
     {100, 1}},
    none(1, 2),
    none(1, 3),
    {1,
     4,
     K::kFields,
     16,
     "Sm Const#1 (%) [25/           Sm Const#2 (%) [10/",
     2,
     {3, 4, kNo},
     {21, 51, 0},
     {101, 1}},
    days(1, 5, 21, {102, 1}),   // vaPctDays
    days(1, 6, 11, {103, 1}),   // obvPctDays
    days(1, 7, 8, {104, 1}),    // movingAvgDays
    days(1, 8, 5, {105, 1}),    // stochDays
    days(1, 9, 18, {106, 1}),   // adxDays
    days(1, 10, 9, {107, 2}),   // rsiDays
    days(1, 11, 17, {109, 1}),  // moneyFlowDays
    days(1, 12, 10, {110, 1}),  // zoomDays

    {2,
     1,
     K::kFields,
     0,
     "Sm Cnst#1(dys)[12/        Sm Cnst#2(dys)[25/        Sm Cnst SgLn(dys)[9/",
     3,
     {0, 1, 2},
     {18, 44, 72},
     {111, 2}},
    days(2, 2, 13, {113, 1}),  // slopeDays
    days(2, 3, 7, {114, 1}),   // svmaDays
    {2, 4, K::kOneField, 104, "Smoothing constant (%) [18/", 1, {12, kNo, kNo}, {}, {115, 1}},
    none(2, 5),
    none(2, 6),
    {2, 7, K::kParabolic, 0, "", 0, {kNo, kNo, kNo}, {}, {116, 4}},  // its texts are its own
    days(2, 8, 16, {120, 1}),                                        // skSdDays
    days(2, 9, 6, {106, 1}),                                         // dmIndexDays
    days(2, 10, 20, {121, 1}),  // volIndexDays, shared by both volume indexes
    days(2, 11, 20, {121, 1}),
    {2, 12, K::kOneField, 128, "Zigzag constant (%) [5/", 1, {19, kNo, kNo}, {}, {122, 1}},
}};

const DialogEntry& dialogOf(int page, int item) {
    const int p = page == 2 ? 1 : 0;
    const int i = item >= 1 && item <= kMenuItems ? item - 1 : 0;
    return kDialogs[static_cast<std::size_t>(p * kMenuItems + i)];
}

}  // namespace plotmod
