#include "analysis/window_shift.h"

#include <algorithm>
#include <limits>

namespace plotmod {

namespace {

using Limits = std::numeric_limits<store::MarketDate>;

// Dates are 16-bit: a shift past either end of the calendar stops there.
store::MarketDate clampedDate(int d) {
    return static_cast<store::MarketDate>(std::clamp<int>(d, Limits::min(), Limits::max()));
}

// The weekend and the ten holidays can hold at most a dozen days in a row, so the walk ends
// well within this; it also stops at the calendar's ends.
constexpr int kLongestWalk = 32;

store::MarketDate walkToTradingDay(store::MarketDate d, int step,
                                   const store::HolidayTable& holidays) {
    for (int i = 0; i < kLongestWalk && !store::isTradingDay(d, holidays); ++i) {
        if ((step > 0 && d == Limits::max()) || (step < 0 && d == Limits::min())) break;
        d = static_cast<store::MarketDate>(d + step);
    }
    return d;
}

}  // namespace

store::MarketDate shiftBackDate(store::MarketDate chartEndDate, store::MarketDate lastSlotDate,
                                const store::HolidayTable& holidays) {
    const int from = std::min(chartEndDate, lastSlotDate);
    return walkToTradingDay(clampedDate(from - kShiftDays), 1, holidays);
}

std::optional<store::MarketDate> shiftForwardDate(store::MarketDate chartEndDate,
                                                  store::MarketDate launchEndDate,
                                                  const store::HolidayTable& holidays) {
    if (chartEndDate == launchEndDate) return std::nullopt;
    const int to = std::min<int>(chartEndDate + kShiftDays, launchEndDate);
    return walkToTradingDay(clampedDate(to), -1, holidays);
}

store::MarketDate enteredEndDate(store::MarketDate entered, store::MarketDate launchEndDate,
                                 const store::HolidayTable& holidays) {
    return walkToTradingDay(std::min(entered, launchEndDate), -1, holidays);
}

bool isCompleteDate(std::string_view text) {
    constexpr int kDigitPositions[] = {0, 1, 3, 4, 6, 7};
    for (const int at : kDigitPositions) {
        const auto k = static_cast<std::size_t>(at);
        if (k >= text.size() || text[k] < '0' || text[k] > '9') return false;
    }
    return true;
}

}  // namespace plotmod
