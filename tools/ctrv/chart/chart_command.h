// `ctrv chart TICKER [--date D] [--menu 1|2] [--item K] [--cursor D] [--adapter NAME] [--mono]
// (--png FILE [--raw] | --sixel | --kitty)`: the chart screen as plotmod draws it for that
// state, drawn in-process by plotmod's own loop on a console of no screen, as a PNG file or a
// picture for the terminal on standard output.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "common/store/market_date.h"

namespace ctrv {

extern const char* const kChartHelp;

enum class ChartOutput { kNone, kPng, kSixel, kKitty };

struct ChartRequest {
    std::string ticker;
    std::optional<store::MarketDate> date;    // the chart's end date; today without it
    int menu = 1, item = 1;                   // the marked indicator
    std::optional<store::MarketDate> cursor;  // the cursor day; the last day without it
    int adapterType = 5;                      // 1 Hercules, 2 CGA, 3 EGA, 5 VGA
    bool mono = false;
    ChartOutput output = ChartOutput::kNone;
    std::string pngFile;
    bool raw = false;  // the mode's own pixels, not the 4:3 shape
    bool help = false;
};

struct ParsedChart {
    ChartRequest request;
    std::string error;
};
ParsedChart parseChartArguments(const std::vector<std::string>& arguments);

// Run in the suite directory. 0; 1 when the chart cannot be drawn or written (why on `err`);
// 2 for a bad command line.
int runChart(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace ctrv
