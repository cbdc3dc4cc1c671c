// The dates of the axes in the small digits: month, day and year joined by dashes.
#pragma once

#include <string>

#include "common/store/market_date.h"
#include "plotmod/screen/chart_screen.h"

namespace plotmod {

// "MM-DD-YY" (the year in four digits outside 1970..2069), as the small digits draw it.
std::string axisDateText(store::MarketDate date);

// Draws the date with its top row at `top` from x `left`, in the label colour.
void drawAxisDate(ChartScreen& screen, int left, int top, store::MarketDate date);

}  // namespace plotmod
