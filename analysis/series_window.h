// The chart's window of one security's daily history: 346 trading days by slot, slot 345 the
// latest. Slots 0..179 warm the averages up; slots 180..345 are the display frame, addressed
// by display index = slot − 180; display indexes 20..165 are the 146 visible days.
#pragma once

#include <array>
#include <cstdint>

#include "common/store/market_date.h"

namespace plotmod {

constexpr int kWindowSlots = 346;
constexpr int kLastSlot = 345;
constexpr int kFrameStart = 180;   // slot of display index 0
constexpr int kFrameDays = 166;    // display indexes 0..165
constexpr int kFirstVisible = 20;  // display index of the first visible day (slot 200)
constexpr int kLastVisible = 165;

constexpr int slotOf(int displayIndex) {
    return displayIndex + kFrameStart;
}
constexpr int displayIndexOf(int slot) {
    return slot - kFrameStart;
}

struct SeriesWindow {
    std::array<store::MarketDate, kWindowSlots> date{};
    std::array<float, kWindowSlots> high{};
    std::array<float, kWindowSlots> low{};
    std::array<float, kWindowSlots> close{};
    std::array<std::int32_t, kWindowSlots> volume{};  // hundreds of shares

    // Derived from the visible days by every load.
    float priceFloor = 0;    // lowest positive low
    float priceCeiling = 0;  // highest high plus headroom
    float priceStep = 0;     // dollars per layout unit of the price pane
    std::int32_t maxVolume = 0;

    // A day without data (before the security's history, never entered, or blank prices).
    bool isEmpty(int slot) const { return !(close[static_cast<std::size_t>(slot)] > 0); }
};

}  // namespace plotmod
