// The chart screen saved as a picture by its key: a PNG file in the suite folder, named after
// the ticker and the chart's last day, in the 4:3 shape the screen has on the glass.
#pragma once

#include <optional>
#include <string>

#include "common/store/market_date.h"
#include "plotmod/session/chart_state.h"

namespace plotmod {

// TICKER-YYYY-MM-DD.png; from the second `attempt` on TICKER-YYYY-MM-DD-N.png.
std::string pictureFileName(const std::string& ticker, store::MarketDate date, int attempt);

// Writes the screen into the first of those names that is free, so that no earlier picture
// is overwritten; the name written, or nothing when the ticker makes no file name or the file
// cannot be written.
std::optional<std::string> saveChartPicture(ChartSession& s);

// The save key: the picture saved and, on the prompt row, where (or that it could not be).
void savePictureCommand(ChartSession& s);

}  // namespace plotmod
