// The chart's message pager: catalogue messages shown one at a time in the indicator pane, with
// a footer on the lower text rows, paged with PgDn and PgUp round a list of message numbers.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "plotmod/session/chart_state.h"

namespace plotmod {

enum class PagerMode : int {
    kPlain = 0,        // the prompts' F1 and the rule list
    kFirstScreen = 1,  // F1 ends it and leads on to a second screen
    kSecondScreen = 2  // the second screen: the chart was saved by the first
};

constexpr const char* kNextScreenFooter = "Press PgDn or PgUp for next screen, or ESCape to quit.";
constexpr const char* kQuitFooter = "Press ESCape to quit.";

// The two parts of the chart that the help screens cover, saved by the first screen and put
// back by the last.
struct SavedChart {
    std::vector<std::uint8_t> pane;   // the indicator pane with the date axis
    std::vector<std::uint8_t> lower;  // the lower text rows
    bool held = false;
};

// The rectangles the pager covers, corners inclusive.
struct PagerRect {
    int left, top, right, bottom;
};
PagerRect pagerPaneRect(const ChartLayout& l);
PagerRect pagerLowerRect(const ChartLayout& l);

// Where the footer of a list goes: "Press ESCape to quit." at column 20 for a list of fewer than
// two entries or the message that says no rule fired, else `footer` at column 5 (column 3 in
// the plain mode).
struct FooterPlace {
    std::string_view text;
    int column;
};
FooterPlace footerPlace(std::span<const int> list, int message, PagerMode mode,
                        std::string_view footer);

// The entry after (or before) `at`, round the list, over entries that are 0 or negative; −1
// when no entry is positive. `at` −1 starts before the first entry.
int nextEntry(std::span<const int> list, int at, bool forwards);

// Pages through `list` until Esc (or F1 in the first-screen mode). True when F1 ended it; then
// the chart stays covered and `saved` holds it for the second screen.
bool pageMessages(ChartSession& s, std::span<const int> list, PagerMode mode,
                  std::string_view footer, SavedChart& saved);

}  // namespace plotmod
