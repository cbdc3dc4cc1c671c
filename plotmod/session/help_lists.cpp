#include "plotmod/session/help_lists.h"

#include <algorithm>

namespace plotmod {

const std::array<HelpList, kMenuPages* kMenuItems> kItemHelp = {{
    {2, 4},   // Phase
    {48, 3},  // Volume
    {53, 3},  // Split Vol
    {58, 2},  // Vol Osc
    {7, 5},   // d VA%
    {60, 2},  // d OBV%
    {40, 3},  // Movng Avg
    {89, 4},  // d Stoc
    {18, 6},  // ADX-ADXR
    {24, 5},  // RSI
    {84, 4},  // Money FLW
    {34, 1},  // Zoom
    {35, 5},  // MACDI
    {51, 2},  // d Slope
    {56, 2},  // SVMA
    {66, 3},  // Equal Vol
    {12, 3},  // Acm/Dis
    {63, 3},  // OBV
    {29, 5},  // the parabolic
    {71, 4},  // SK - SD
    {75, 3},  // DM Index
    {78, 3},  // P Vol Ind
    {81, 3},  // N Vol Ind
    {69, 2},  // ZigZag
}};

const HelpList& itemHelp(int menu, int item) {
    const int page = menu == 2 ? 1 : 0;
    const int k = std::clamp(item, 1, kMenuItems) - 1;
    return kItemHelp[static_cast<std::size_t>(page * kMenuItems + k)];
}

std::vector<int> messageNumbers(const HelpList& list) {
    std::vector<int> numbers;
    for (int k = 0; k < list.count; ++k)
        numbers.push_back(list.first + k);
    return numbers;
}

}  // namespace plotmod
