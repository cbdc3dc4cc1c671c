// Windows for the indicator tests: flat days, a wavy history, days set one by one.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "analysis/indicators/indicator_series.h"
#include "analysis/series_window.h"

namespace plotmod::fixtures {

constexpr std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

inline void setDay(SeriesWindow& w, int slot, float high, float low, float close, int volume) {
    w.high[at(slot)] = high;
    w.low[at(slot)] = low;
    w.close[at(slot)] = close;
    w.volume[at(slot)] = volume;
}

inline void emptyDay(SeriesWindow& w, int slot) {
    setDay(w, slot, 0, 0, 0, 0);
}

// Every slot the same day; dates run one per slot from 1000.
inline SeriesWindow flatWindow(float high, float low, float close, int volume) {
    SeriesWindow w;
    for (int i = 0; i < kWindowSlots; ++i) {
        setDay(w, i, high, low, close, volume);
        w.date[at(i)] = static_cast<store::MarketDate>(1000 + i);
    }
    return w;
}

// Closes that rise and fall in waves of different lengths, highs and lows around them, and a
// volume that swings; no two neighbouring days are alike.
inline SeriesWindow wavyWindow() {
    SeriesWindow w = flatWindow(0, 0, 0, 0);
    for (int i = 0; i < kWindowSlots; ++i) {
        const double c = 22.0 + 3.0 * std::sin(i * 0.21) + 1.2 * std::sin(i * 0.77) + i * 0.01;
        const float close = static_cast<float>(c);
        const float high = static_cast<float>(c + 0.4 + 0.3 * std::cos(i * 1.3));
        const float low = static_cast<float>(c - 0.5 - 0.25 * std::sin(i * 0.9));
        setDay(w, i, high, low, close, 300 + (i * 37) % 410);
    }
    return w;
}

// A wavy security whose history starts at slot 120 and with one interior empty day.
inline SeriesWindow shortWavyWindow() {
    SeriesWindow w = wavyWindow();
    for (int i = 0; i < 120; ++i)
        emptyDay(w, i);
    emptyDay(w, 260);
    return w;
}

inline double close(const SeriesWindow& w, int slot) {
    return w.close[at(slot)];
}
inline double high(const SeriesWindow& w, int slot) {
    return w.high[at(slot)];
}
inline double low(const SeriesWindow& w, int slot) {
    return w.low[at(slot)];
}
inline double volume(const SeriesWindow& w, int slot) {
    return w.volume[at(slot)];
}

// Close to the reference within float rounding of the running states.
inline bool near(double actual, double expected, double tolerance = 1e-4) {
    return std::fabs(actual - expected) <= tolerance * std::fmax(1.0, std::fabs(expected));
}

constexpr float kUnwritten = -7777.0f;

inline IndicatorSeries unwrittenSeries() {
    IndicatorSeries s;
    s.fill(kUnwritten);
    return s;
}

}  // namespace plotmod::fixtures
