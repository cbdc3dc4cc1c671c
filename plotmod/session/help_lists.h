// The help screens' lists of catalogue messages: the key functions, and one list per item of
// each menu.
#pragma once

#include <array>
#include <vector>

#include "analysis/indicator_catalogue.h"

namespace plotmod {

// The messages first, first + 1, …, first + count − 1.
struct HelpList {
    int first;
    int count;
};

constexpr HelpList kKeyFunctionsHelp{145, 5};

// Menu 1 items 1..12, then menu 2 items 1..12.
extern const std::array<HelpList, kMenuPages * kMenuItems> kItemHelp;

// The prompts' lists.
constexpr std::array<int, 1> kTickerHelp{1};
constexpr std::array<int, 2> kDateHelp{123, 124};

const HelpList& itemHelp(int menu, int item);

std::vector<int> messageNumbers(const HelpList& list);

}  // namespace plotmod
