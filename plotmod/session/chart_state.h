// The chart loop's state, alive for the whole run, and the session that hands it to every part
// of the loop together with the screen, the store's state and the open catalogue.
#pragma once

#include <string>

#include "analysis/expert/rating_series.h"
#include "analysis/expert/rule_engine.h"
#include "analysis/indicators/indicators.h"
#include "analysis/series_window.h"
#include "analysis/value_panel.h"
#include "common/store/market_date.h"
#include "common/store/module_start.h"
#include "common/store/price_file.h"
#include "common/tui/messages/help_pager.h"
#include "plotmod/screen/chart_screen.h"
#include "plotmod/session/cursor_step.h"

namespace plotmod {

struct ChartState {
    store::MarketDate chartEndDate = 0;   // the end of the window to load
    store::MarketDate launchEndDate = 0;  // the launcher's date: the R key never goes past it
    int adapterType = 0;                  // 1..5
    int colourDisplay = 0;                // 1: a colour display
    int textMode = 3;                     // the video mode set again at the end
    int screenClass = 2;

    std::string ticker;  // at most 8 characters
    int activeMenu = 1;  // 1 or 2
    int activeItem = 1;  // 1..12, on text row item + 6
    int markedItem = 0;  // the item the frame is around; 0 before the menu marks one
    int cursor = kLastVisible;
    CursorDirection direction = CursorDirection::kLeft;
    PanelStale stale;
    bool settingsChanged = false;  // a constant was changed: save when the chart is left

    // The cursor day's rating and the rules that fired for it.
    ExpertRating rating;
    RuleMessages ruleMessages{};

    // The window and everything computed from it.
    store::PriceFileCaches caches;
    SeriesWindow window;
    RatingSeries ratingSeries;
    BandSeries bands;
    IndicatorSet indicators;
    IndicatorConstants constants;
    ParabolicSettings parabolic;
};

// Everything a part of the chart loop works with, each owned by the program's main.
struct ChartSession {
    ChartScreen& screen;
    store::StoreState& store;
    tui::MessageCatalogue& catalogue;
    ChartState& chart;

    const store::HolidayTable& holidays() const { return store.parameters.holidayTable; }
    const std::string& dataDirectory() const { return store.parameters.dataDirectory; }
    bool colourDisplay() const { return chart.colourDisplay == 1; }
};

}  // namespace plotmod
