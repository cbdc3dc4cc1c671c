#include "plotmod/chart/command_keys.h"

namespace plotmod {

const std::array<CommandKey, 18> kCommandKeys = {{
    {true, 59, 59, ChartCommand::kHelp},           // F1
    {true, 72, 72, ChartCommand::kItemUp},         // cursor up
    {true, 80, 80, ChartCommand::kItemDown},       // cursor down
    {true, 75, 75, ChartCommand::kCursorLeft},     // cursor left
    {true, 77, 77, ChartCommand::kCursorRight},    // cursor right
    {true, 115, 115, ChartCommand::kSearchLeft},   // Ctrl+cursor left
    {true, 116, 116, ChartCommand::kSearchRight},  // Ctrl+cursor right
    {false, '0', '9', ChartCommand::kDigit},
    {false, 13, 13, ChartCommand::kSwitchMenu},  // Enter
    {false, 10, 10, ChartCommand::kConstants},   // Ctrl+Enter
    {false, '?', '?', ChartCommand::kRuleList},
    {false, 'D', 'D', ChartCommand::kDateEntry},
    {false, 'd', 'd', ChartCommand::kDateEntry},
    {false, 'L', 'L', ChartCommand::kShiftBack},
    {false, 'l', 'l', ChartCommand::kShiftBack},
    {false, 'R', 'R', ChartCommand::kShiftForward},
    {false, 'r', 'r', ChartCommand::kShiftForward},
    {false, 27, 27, ChartCommand::kLeave},  // Escape
}};

ChartCommand commandOf(int extended, int code) {
    for (const CommandKey& k : kCommandKeys)
        if (k.extended == (extended != 0) && code >= k.first && code <= k.last) return k.command;
    return ChartCommand::kIgnore;
}

int digitDays(int code) {
    return code == '0' ? 9 : code - '0';
}

}  // namespace plotmod
