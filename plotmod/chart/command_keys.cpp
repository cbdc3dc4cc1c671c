/*
 * Turns a key read by the chart loop into a command by searching one table of key ranges, and
 * turns a digit key into a number of days. The two steps belong together: digitDays expects a code
 * that commandOf has already classed as a digit.
 */
#include "plotmod/chart/command_keys.h"

#include "platform/key_codes.h"

namespace plotmod {

using namespace platform::keys;

// One key (or range of keys) a row.
// clang-format off
const std::array<CommandKey, 20> kCommandKeys = {{
//   extended  first       last        command
    {true,     kF1,        kF1,        ChartCommand::kHelp},
    {true,     kUp,        kUp,        ChartCommand::kItemUp},
    {true,     kDown,      kDown,      ChartCommand::kItemDown},
    {true,     kLeft,      kLeft,      ChartCommand::kCursorLeft},
    {true,     kRight,     kRight,     ChartCommand::kCursorRight},
    {true,     kCtrlLeft,  kCtrlLeft,  ChartCommand::kSearchLeft},
    {true,     kCtrlRight, kCtrlRight, ChartCommand::kSearchRight},
    {false,    '0',        '9',        ChartCommand::kDigit},
    {false,    kEnter,     kEnter,     ChartCommand::kSwitchMenu},
    {false,    kCtrlEnter, kCtrlEnter, ChartCommand::kConstants},
    {false,    '?',        '?',        ChartCommand::kRuleList},
    {false,    'D',        'D',        ChartCommand::kDateEntry},
    {false,    'd',        'd',        ChartCommand::kDateEntry},
    {false,    'L',        'L',        ChartCommand::kShiftBack},
    {false,    'l',        'l',        ChartCommand::kShiftBack},
    {false,    'R',        'R',        ChartCommand::kShiftForward},
    {false,    'r',        'r',        ChartCommand::kShiftForward},
    {false,    'P',        'P',        ChartCommand::kSavePicture},
    {false,    'p',        'p',        ChartCommand::kSavePicture},
    {false,    kEsc,       kEsc,       ChartCommand::kLeave},
}};
// clang-format on

ChartCommand commandOf(int extended, int code) {
    // The first matching row wins, so ranges must not overlap. The array size must equal the
    // number of rows: a missing row would be zero-filled and make the plain code 0 mean kHelp.
    for (const CommandKey& k : kCommandKeys)
        if (k.extended == (extended != 0) && code >= k.first && code <= k.last) return k.command;
    // Letters are compared exactly, which is why the table holds both cases.
    return ChartCommand::kIgnore;
}

// '7' gives 7 and '0' gives 9, so a digit never yields a move of zero days.
int digitDays(int code) {
    return code == '0' ? 9 : code - '0';
}

}  // namespace plotmod
