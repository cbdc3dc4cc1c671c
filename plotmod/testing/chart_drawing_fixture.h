// A chart screen on the pixel array for the drawing tests, and a synthetic window to draw.
#pragma once

#include <cmath>
#include <cstdint>

#include "analysis/expert/rating_pass.h"
#include "analysis/series_loader.h"
#include "analysis/series_window.h"
#include "graphics/modes.h"
#include "plotmod/screen/chart_drawing.h"
#include "plotmod/screen/chart_screen.h"
#include "plotmod/screen/panes/indicator_styles.h"

namespace plotmod::testing {

// Distinct colours, so that a pixel tells what drew it on the 16-colour modes.
inline ChartPalette distinctPalette() {
    ChartPalette p;
    p.label = 7;
    p.background = 0;
    p.value = 15;
    p.helpText = 3;
    p.priceBar = 14;
    p.closeMark = 12;
    p.bandDot = 10;
    p.reference = 8;
    p.firstSeries = 11;
    p.secondSeries = 13;
    return p;
}

struct DrawingFixture {
    platform::Console console;
    gfx::GraphicsState graphics;
    ChartScreen screen{console, graphics};

    // Adapter 5 with a colour display: mode 16, class 2; adapter 3: mode 14, class 1.
    explicit DrawingFixture(int adapterType = 5, bool colourDisplay = true) {
        screen.colours = distinctPalette();
        selectChartMode(screen, adapterType, colourDisplay);
    }

    int at(int x, int y) const {
        const auto& v = console.video;
        if (x < 0 || y < 0 || x >= v.width || y >= v.height) return -1;
        return v.pixels[static_cast<std::size_t>(y * v.width + x)];
    }
    // The pixel a colour number gives in the current mode (every colour but 0 is 1 on the
    // two-colour modes).
    int lit(int colour) const {
        const auto mode = gfx::findMode(console.video.mode);
        return mode ? gfx::pixelValue(mode->colours, colour) : colour;
    }
    // Pixels of `colour` in the rectangle, corners inclusive.
    int count(int left, int top, int right, int bottom, int colour) const {
        int n = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x)
                n += at(x, y) == lit(colour) ? 1 : 0;
        }
        return n;
    }
    // Pixels that are not the background.
    int ink(int left, int top, int right, int bottom) const {
        int n = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x)
                n += at(x, y) > 0 ? 1 : 0;
        }
        return n;
    }
};

// 346 trading days from a Monday, prices on a slow wave, volume varying, with the price scale of
// a load.
inline SeriesWindow syntheticWindow(float paneUnit) {
    SeriesWindow w;
    store::MarketDate date = store::marketDateOf(2022, 1, 3);
    for (int s = 0; s < kWindowSlots; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const double wave = 20.0 + 5.0 * std::sin(s / 15.0) + 2.0 * std::sin(s / 4.0);
        w.date[i] = date;
        w.close[i] = static_cast<float>(wave);
        w.high[i] = static_cast<float>(wave + 0.75 + 0.25 * std::cos(s / 3.0));
        w.low[i] = static_cast<float>(wave - 0.75);
        w.volume[i] = 500 + (s * 37) % 900;
        date = static_cast<store::MarketDate>(date + (s % 5 == 4 ? 3 : 1));
    }
    derivePriceScale(w, paneUnit);
    return w;
}

// Empties one slot as the loader leaves a day without data.
inline void emptyDay(SeriesWindow& w, int slot, float paneUnit) {
    const auto i = static_cast<std::size_t>(slot);
    w.close[i] = w.high[i] = w.low[i] = 0;
    w.volume[i] = 0;
    derivePriceScale(w, paneUnit);
}

// Every series of the menus on a wave of its own; the oscillators run past 0 and 100.
inline IndicatorSet syntheticIndicators(const SeriesWindow& w) {
    IndicatorSet set;
    IndicatorSeries* waves[] = {&set.phaseOscillator,
                                &set.macdLine,
                                &set.macdSignal,
                                &set.macdHistogram,
                                &set.stochKD,
                                &set.adx,
                                &set.adxr,
                                &set.dmIndex,
                                &set.svma,
                                &set.volumeOscillator,
                                &set.volumeAccumPct,
                                &set.obvPct,
                                &set.volumeSlope,
                                &set.volumeSlopeWhole,
                                &set.equalVolume,
                                &set.pvi,
                                &set.nvi,
                                &set.pviAverage,
                                &set.nviAverage,
                                &set.zigzag};
    IndicatorSeries* oscillators[] = {&set.stochastic, &set.stochK, &set.stochD, &set.rsi,
                                      &set.moneyFlowIndex};
    for (int k = 0; k < kFrameDays; ++k) {
        const auto i = static_cast<std::size_t>(k);
        int n = 0;
        for (IndicatorSeries* s : waves)
            (*s)[i] = static_cast<float>(30 * std::sin(k / 9.0 + n++));
        for (IndicatorSeries* s : oscillators) {
            (*s)[i] = static_cast<float>(50 + 60 * std::sin(k / 11.0 + n++));
        }
        const auto slot = static_cast<std::size_t>(slotOf(k));
        set.movingAverage[i] = w.close[slot] + 0.5f;
        // A long stop from day 60, its exit (stored negated) on day 120, nothing after.
        set.paraLong[i] = k < 60 ? 0 : k < 120 ? w.low[slot] - 1 : k == 120 ? -w.close[slot] : 0;
        set.paraShort[i] = k < 100 ? 0 : w.high[slot] + 1;
    }
    return set;
}

// A chart on the fixture's screen: the synthetic window with one empty visible day, its frame,
// price bars with their dots and its date axis; `draw` adds an item of the menus and the cursor.
struct DrawnChart {
    static constexpr int kEmptyIndex = 90;

    DrawingFixture f;
    SeriesWindow window;
    IndicatorSet set;
    RatingSeries rating;
    BandSeries bands;
    IndicatorConstants constants;
    ParabolicSettings parabolic;

    explicit DrawnChart(int adapterType, bool colourDisplay = true)
        : f(adapterType, colourDisplay) {
        window = syntheticWindow(f.screen.layout.paneUnit);
        emptyDay(window, slotOf(kEmptyIndex), f.screen.layout.paneUnit);
        set = syntheticIndicators(window);
        drawChartFrame(f.screen);
        ChartPassDrawing drawing(f.screen, window);
        computeRatingPass(window, RatingParts::kAll, rating, &drawing);
        computeBands(window, rating, bands, &drawing);
        drawDateAxis(f.screen, window);
    }
    PaneInputs inputs(int cursor) const {
        return {window, set, rating, constants, parabolic, cursor};
    }
    void draw(int menu, int item, int cursor = 100) {
        drawIndicatorPane(f.screen, inputs(cursor), menu, item);
        drawCursorAtDay(f.screen, cursor);
    }
    PaneRows rows() const { return paneRows(f.screen.layout); }
};

}  // namespace plotmod::testing
