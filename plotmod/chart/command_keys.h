// The keys of the chart's command loop, as one table.
#pragma once

#include <array>

namespace plotmod {

enum class ChartCommand {
    kHelp,
    kItemUp,
    kItemDown,
    kCursorLeft,
    kCursorRight,
    kSearchLeft,
    kSearchRight,
    kDigit,
    kSwitchMenu,
    kConstants,
    kRuleList,
    kDateEntry,
    kShiftBack,
    kShiftForward,
    kSavePicture,
    kLeave,
    kIgnore,
};

// A key, or a run of character codes, and what it does.
struct CommandKey {
    bool extended;
    int first, last;  // codes first..last
    ChartCommand command;
};

extern const std::array<CommandKey, 20> kCommandKeys;

// What a key read by the loop does; kIgnore for any key not in the table.
ChartCommand commandOf(int extended, int code);

// The days a digit key moves the cursor: its value, and 9 for the digit 0.
int digitDays(int code);

}  // namespace plotmod
