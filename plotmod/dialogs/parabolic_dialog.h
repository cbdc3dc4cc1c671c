// The constants dialog of the parabolic item: the side in force and, for that side, the date of
// its extreme and the market entrance, each a day of the display frame.
#pragma once

#include "common/store/market_date.h"
#include "plotmod/session/chart_state.h"

namespace plotmod {

// The display index (0..165) whose date is `date`, or −1 when the frame has no such day.
int frameDayOf(const SeriesWindow& w, store::MarketDate date);

// `date`, or the first day after it that is neither a weekend day nor a listed holiday.
store::MarketDate onTradingDay(store::MarketDate date, const store::HolidayTable& holidays);

// Runs the dialog on the prompt row (the prompt area already cleared) for the cursor day
// `cursor`; on a change stores the side in force and its two dates, recomputes the stops and
// prints the stop on row 13. True when the side or one of that side's days changed.
bool editParabolicSettings(ChartSession& s, int cursor);

}  // namespace plotmod
