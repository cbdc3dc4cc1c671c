// Reading the window and storing results the way every indicator does: a step reads its
// inputs as the 32-bit values they are and works in double; a value is rounded to a 32-bit
// float once, when it is stored into a running state or a series entry.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "analysis/indicators/indicator_series.h"
#include "analysis/series_window.h"

namespace plotmod::arith {

template <typename T, std::size_t N>
constexpr T& at(std::array<T, N>& a, int i) {
    return a[static_cast<std::size_t>(i)];
}
template <typename T, std::size_t N>
constexpr const T& at(const std::array<T, N>& a, int i) {
    return a[static_cast<std::size_t>(i)];
}

inline float stored(double v) {
    return static_cast<float>(v);
}

inline double highOf(const SeriesWindow& w, int slot) {
    return at(w.high, slot);
}
inline double lowOf(const SeriesWindow& w, int slot) {
    return at(w.low, slot);
}
inline double closeOf(const SeriesWindow& w, int slot) {
    return at(w.close, slot);
}
// Volumes are added and subtracted as doubles, so that no window content overflows them.
inline double volumeOf(const SeriesWindow& w, int slot) {
    return at(w.volume, slot);
}

// Entry of a series by display index, read for a step.
inline double valueOf(const IndicatorSeries& s, int displayIndex) {
    return at(s, displayIndex);
}

// A constant from a settings file may lie outside what the constants dialogs accept; it is
// taken at the nearest accepted value, so that every period keeps its days inside the window
// and every weight and divisor stays away from zero.
inline int accepted(int value, int lowest, int highest) {
    return std::clamp(value, lowest, highest);
}

// The weight of an n-day exponential average.
inline double averageWeight(int days) {
    return 2.0 / (days + 1);
}

// The signed volume of a day: its volume when the close rose, negated when it fell, 0 when
// it is unchanged.
inline double signedVolume(const SeriesWindow& w, int slot) {
    const float today = at(w.close, slot);
    const float yesterday = at(w.close, slot - 1);
    if (today > yesterday) return volumeOf(w, slot);
    if (today < yesterday) return -volumeOf(w, slot);
    return 0.0;
}

}  // namespace plotmod::arith
