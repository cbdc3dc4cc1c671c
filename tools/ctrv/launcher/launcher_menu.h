// The launcher's menu screen: the programs to start, the market date and the chart's display
// settings, drawn on the text screen in the colours of the system parameters.
#pragma once

#include <string>

#include "common/store/system_parameters.h"
#include "platform/console.h"
#include "tools/ctrv/launcher/launch_arguments.h"
#include "tools/ctrv/suite/holiday_rules.h"

namespace ctrv {

// What the menu shows and the user changes.
struct MenuState {
    LaunchSettings settings;
    store::ScreenColours colours;
    ToolCalendar calendar;  // the market date is a trading day of it
    int selected = 0;       // index into kMenuEntries
    std::string notice;     // a line under the frame: how the last program ended, a refusal
};

void drawMenu(platform::Console& console, const MenuState& menu);

// What a key asks of the launcher.
enum class MenuAction { kNone, kStart, kLeave };

// Acts on one key (arrows move the selection, A and C change the chart's display, D edits
// the market date); kStart leaves the entry to start in `menu.selected`.
MenuAction handleMenuKey(platform::Console& console, MenuState& menu, int extended, int code);

// The market date field: edits the date in place; a real date becomes the trading day on or
// before it, anything else keeps the old date (with a beep and a notice).
void editMarketDate(platform::Console& console, MenuState& menu);

}  // namespace ctrv
