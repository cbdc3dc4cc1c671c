// The launcher's Scan: every active security rated on the market date, as a list on the text
// screen in the suite's colours, sorted by any column, held to a minimum rating, and the chart
// of the selected security a key away.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/store/system_parameters.h"
#include "platform/console.h"
#include "tools/ctrv/launcher/scan_list.h"

namespace ctrv {

struct ScanScreen {
    platform::Console& console;
    store::SystemParameters parameters;  // the suite's data directory, holidays and colours
    store::MarketDate date = 0;          // the market date: the windows end there
    // Charts the ticker (the chart program with the launcher's arguments and the ticker) and
    // gives back what to say of how it ended, or "".
    std::function<std::string(std::string_view ticker)> openChart;
    unsigned threads = 1;
};

// Scans, then shows the list until Esc.
void runScanScreen(ScanScreen& screen);

// The list's screen, drawn from `list` with `notice` on the line above the keys.
void drawScanList(platform::Console& console, const store::ScreenColours& colours,
                  store::MarketDate date, const ScanList& list, const std::string& notice);

}  // namespace ctrv
