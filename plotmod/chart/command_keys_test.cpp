/*
 * Checks the key table of the chart loop, the days of the digit keys and the help message lists of
 * the menus. The expected key codes are written as numbers, so a changed key constant shows up
 * here as well as a changed table row.
 */
#include "plotmod/chart/command_keys.h"

#include <gtest/gtest.h>

#include "platform/testing/table_cases.h"
#include "plotmod/session/help_lists.h"

namespace plotmod {
namespace {

using platform::testing::forEachCase;

TEST(CommandKeys, EveryKeyOfTheLoop) {
    struct Row {
        int extended, code;
        ChartCommand command;
    };
    // The last rows probe the edges: extended 60 follows F1, plain 59 lacks the extended flag, an
    // extended '5' is no digit, and '/' lies just below '0'.
    const Row rows[] = {
        {1, 59, ChartCommand::kHelp},          {1, 72, ChartCommand::kItemUp},
        {1, 80, ChartCommand::kItemDown},      {1, 75, ChartCommand::kCursorLeft},
        {1, 77, ChartCommand::kCursorRight},   {1, 115, ChartCommand::kSearchLeft},
        {1, 116, ChartCommand::kSearchRight},  {0, '0', ChartCommand::kDigit},
        {0, '9', ChartCommand::kDigit},        {0, 13, ChartCommand::kSwitchMenu},
        {0, 10, ChartCommand::kConstants},     {0, '?', ChartCommand::kRuleList},
        {0, 'D', ChartCommand::kDateEntry},    {0, 'd', ChartCommand::kDateEntry},
        {0, 'L', ChartCommand::kShiftBack},    {0, 'l', ChartCommand::kShiftBack},
        {0, 'R', ChartCommand::kShiftForward}, {0, 'r', ChartCommand::kShiftForward},
        {0, 'P', ChartCommand::kSavePicture},  {0, 'p', ChartCommand::kSavePicture},
        {0, 27, ChartCommand::kLeave},         {0, 'x', ChartCommand::kIgnore},
        {1, 59 + 1, ChartCommand::kIgnore},    {0, 59, ChartCommand::kIgnore},  // ';' is no F1
        {1, '5', ChartCommand::kIgnore},       {0, '/', ChartCommand::kIgnore},
    };
    forEachCase(rows, [](const Row& r) {
        // The streamed flag and code name the failing row.
        EXPECT_EQ(commandOf(r.extended, r.code), r.command) << r.extended << " " << r.code;
    });
}

// Both '0' and '9' mean nine days, while '1' keeps its own value.
TEST(CommandKeys, DigitZeroMovesNineDays) {
    EXPECT_EQ(digitDays('0'), 9);
    EXPECT_EQ(digitDays('9'), 9);
    EXPECT_EQ(digitDays('1'), 1);
}

// The lists follow one another across the menus: the last item of page 1 ends at message 34 and
// the first item of page 2 starts at 35.
TEST(HelpLists, ItemListsFollowTheMenus) {
    EXPECT_EQ(messageNumbers(kKeyFunctionsHelp), (std::vector<int>{145, 146, 147, 148, 149}));
    EXPECT_EQ(messageNumbers(itemHelp(1, 1)), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(messageNumbers(itemHelp(1, 12)), (std::vector<int>{34}));
    EXPECT_EQ(messageNumbers(itemHelp(2, 1)), (std::vector<int>{35, 36, 37, 38, 39}));
    EXPECT_EQ(messageNumbers(itemHelp(2, 12)), (std::vector<int>{69, 70}));
}

}  // namespace
}  // namespace plotmod
