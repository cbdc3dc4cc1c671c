/*
 * Draws the histogram, volume and oscillator styles, and supplies the row, scale and step-line
 * helpers for styles that plot lines. Each style walks the visible days from left to right, skips
 * days without data, turns a value into a row clamped to the pane and draws in that day's column.
 * Nothing is erased here, so the pane has to be cleared beforehand. Reference lines go down before
 * the data, which therefore covers them.
 */
#include "plotmod/screen/panes/indicator_styles.h"

#include <algorithm>
#include <cmath>

#include "graphics/drawing.h"

namespace plotmod {

namespace {

constexpr int kReferenceLeft = kFirstBarX;

// A pixel offset: the product rounded by adding 0.5 and truncating.
double roundedOffset(double v) {
    return std::trunc(v + 0.5);
}

void dottedReference(ChartScreen& s, int y) {
    gfx::dottedLine(s.graphics, s.video(), kReferenceLeft, y, kPaneRight, y, s.colours.reference);
}

void column(ChartScreen& s, int x, int y1, int y2, int colour) {
    gfx::line(s.graphics, s.video(), x, y1, x, y2, colour);
}

// Indicator series and dayX take the display index itself, while the window's own arrays need
// slotOf(displayIndex).
std::size_t at(int displayIndex) {
    return static_cast<std::size_t>(displayIndex);
}

}  // namespace

PaneRows paneRows(const ChartLayout& l) {
    return {indicatorPaneTop(l), indicatorPaneMiddle(l), indicatorPaneBottom(l)};
}

bool hasData(const SeriesWindow& w, int displayIndex) {
    return !w.isEmpty(slotOf(displayIndex));
}

LineScale lineScale(const ChartLayout& l, double lowest, double highest) {
    LineScale s;
    s.rows = paneRows(l);
    s.lowest = lowest;
    const double height = 2.0 * l.indicatorHalfHeight;
    s.scale = height > 0 ? (highest - lowest) / height : 0;
    return s;
}

// With rows 216 to 306 and a range of 0 to 100, 50 gives 306 - 45 - 0.5 = 260.5, so row 260. The
// lowest value lands on 305, one row above the bottom, and the highest on 215, which is clamped to
// 216. A flat range puts every value on 305.
int LineScale::y(double value) const {
    const double offset = scale > 0 ? (value - lowest) / scale : 0;
    return pixelWithin(std::trunc(rows.bottom - offset + 0.5 - 1), rows.top, rows.bottom);
}

// Points must come in from left to right. The first one draws a single pixel; after skipped days
// the next point's column still starts at the last drawn y, so the blank days stay blank.
void StepLine::point(int x, int y) {
    column(screen_, x, started_ ? lastY_ : y, y, colour_);
    started_ = true;
    lastY_ = y;
}

void drawHistogram(ChartScreen& screen, const SeriesWindow& w, const IndicatorSeries& values) {
    const PaneRows rows = paneRows(screen.layout);
    const double h = screen.layout.indicatorHalfHeight;
    double scale = 0;
    for (int k = kFirstVisible; k <= kLastVisible; ++k) {
        // Only visible days with data set the scale. The argument order matters: std::max keeps
        // its first argument when the second is NaN, so such a value can't spoil the scale.
        if (hasData(w, k)) scale = std::max(scale, std::fabs(static_cast<double>(values[at(k)])));
    }
    dottedReference(screen, rows.middle);
    for (int k = kFirstVisible; k <= kLastVisible; ++k) {
        if (!hasData(w, k)) continue;
        // Without any value off zero there is no scale; every bar then reaches the pane top.
        const int y = scale > 0
                          ? pixelWithin(rows.middle - roundedOffset(values[at(k)] / scale * h),
                                        rows.top, rows.bottom)
                          : rows.top;
        column(screen, dayX(k), rows.middle, y, screen.colours.firstSeries);
    }
}

void drawVolumeBars(ChartScreen& screen, const SeriesWindow& w) {
    const PaneRows rows = paneRows(screen.layout);
    if (w.maxVolume <= 0) return;
    const double height = 2.0 * screen.layout.indicatorHalfHeight;
    for (int k = kFirstVisible; k <= kLastVisible; ++k) {
        const std::int32_t volume = w.volume[static_cast<std::size_t>(slotOf(k))];
        if (!hasData(w, k) || volume <= 0) continue;
        int length = pixelWithin(height * volume / w.maxVolume, 0, rows.bottom - rows.top);
        // A share under one pixel, such as 1,000 of 1,000,000 on 90 rows, is left out except on
        // screen class 1. There length 0 still draws, since the column includes the bottom row.
        if (length < 1) {
            if (screen.layout.screenClass != 1) continue;
            length = 0;  // the one pixel of the 200-line screen
        }
        column(screen, dayX(k), rows.bottom, std::max(rows.top, rows.bottom - length),
               screen.colours.firstSeries);
    }
}

void drawUpDownVolume(ChartScreen& screen, const SeriesWindow& w) {
    const PaneRows rows = paneRows(screen.layout);
    const double h = screen.layout.indicatorHalfHeight;
    for (int k = kFirstVisible; k <= kLastVisible; ++k) {
        if (!hasData(w, k)) continue;
        const auto slot = static_cast<std::size_t>(slotOf(k));
        const int x = dayX(k);
        const double share =
            w.maxVolume > 0 ? static_cast<double>(w.volume[slot]) / w.maxVolume : 0;
        // The added 1 gives a day of zero volume a visible stub. At full volume it makes the bar
        // one pixel longer than the half height, and the min and max below cut it back to the
        // pane.
        const int length = pixelWithin(h * share + 1, 0, rows.bottom - rows.top);
        // An unchanged close counts as up, and so does a day whose predecessor has no close. The
        // slot of the first visible day must be at least 1, or this index wraps around.
        const bool fell = w.close[slot] < w.close[slot - 1];
        const int end = fell ? std::min(rows.bottom, rows.middle + length)
                             : std::max(rows.top, rows.middle - length);
        column(screen, x, rows.middle, end, screen.colours.firstSeries);
        gfx::pixel(screen.graphics, screen.video(), x + 1, rows.middle, screen.colours.reference);
    }
}

void drawOscillator(ChartScreen& screen, const SeriesWindow& w, const IndicatorSeries& values,
                    bool wideBand) {
    const ChartLayout& l = screen.layout;
    const PaneRows rows = paneRows(l);
    const double height = 2.0 * l.indicatorHalfHeight;
    // The scale is fixed at 0 to 100. With unit 18 and half height 45 the narrow band lies at rows
    // 234 and 288, the values 80 and 20.
    const double inset = (wideBand ? 1.5 : 1.0) * l.paneUnit;
    const double top = 12.0 * l.paneUnit;
    const int upper = static_cast<int>(top + inset);
    const int lower = static_cast<int>(top + height - inset);
    dottedReference(screen, upper);
    dottedReference(screen, lower);
    StepLine line(screen, screen.colours.firstSeries);
    for (int k = kFirstVisible; k <= kLastVisible; ++k) {
        if (!hasData(w, k)) continue;
        const int x = dayX(k);
        const int y = pixelWithin(rows.bottom - roundedOffset(values[at(k)] * height / 100.0),
                                  rows.top, rows.bottom);
        line.point(x, y);
        // Values exactly on a reference line are not marked. The mark follows line.point because
        // the step's column ends on this same pixel and would paint over it.
        if (y < upper || y > lower) {
            gfx::pixel(screen.graphics, screen.video(), x, y, screen.colours.secondSeries);
        }
    }
}

}  // namespace plotmod
