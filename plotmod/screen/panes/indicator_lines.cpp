/*
 * Draws indicator values as lines, or price bars with marks, in the indicator pane. Each drawing
 * first finds the lowest and highest value of the visible days, then goes over the days again and
 * maps values to rows with the scale made from that range. Whatever is to be drawn must enter the
 * range before lineScale is called, or it could fall outside the pane. Days without data are
 * skipped throughout, and when no visible day has data nothing is drawn.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/drawing.h"
#include "plotmod/screen/panes/indicator_styles.h"

namespace plotmod {

namespace {

constexpr double kReferenceLevel = 25.0;

// The lowest and highest values of the visible days with data.
struct Range {
    // The limits start crossed, so a range nothing was added to reads as empty, and the first
    // value sets both ends.
    double lowest = std::numeric_limits<double>::max();
    double highest = std::numeric_limits<double>::lowest();
    void include(double v) {
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    bool empty() const { return lowest > highest; }
};

Range seriesRange(const SeriesWindow& w, const IndicatorSeries& values) {
    Range r;
    for (int k = kFirstVisible; k <= kLastVisible; ++k) {
        if (hasData(w, k)) r.include(values[static_cast<std::size_t>(k)]);
    }
    return r;
}

void drawLine(ChartScreen& screen, const SeriesWindow& w, const IndicatorSeries& values,
              const LineScale& scale, int colour) {
    StepLine line(screen, colour);
    for (int k = kFirstVisible; k <= kLastVisible; ++k) {
        if (hasData(w, k)) line.point(dayX(k), scale.y(values[static_cast<std::size_t>(k)]));
    }
}

}  // namespace

void drawOneLine(ChartScreen& screen, const SeriesWindow& w, const IndicatorSeries& values) {
    const Range r = seriesRange(w, values);
    if (r.empty()) return;
    drawLine(screen, w, values, lineScale(screen.layout, r.lowest, r.highest),
             screen.colours.firstSeries);
}

void drawTwoLines(ChartScreen& screen, const SeriesWindow& w, const IndicatorSeries& first,
                  const IndicatorSeries& second, TwoLineOptions options) {
    Range r = seriesRange(w, first);
    const Range r2 = seriesRange(w, second);
    // Both ranges skip the same days, so testing the first covers the second. The test must come
    // before the merge, as an empty range's starting limits would stretch the scale to the ends of
    // double.
    if (r.empty()) return;
    r.include(r2.lowest);
    r.include(r2.highest);
    // Values from 5 to 20 give a range of 5 to 25 here, which keeps the reference line on the
    // scale.
    if (options.reference) r.include(kReferenceLevel);
    const LineScale scale = lineScale(screen.layout, r.lowest, r.highest);
    const int firstColour =
        options.swapped ? screen.colours.secondSeries : screen.colours.firstSeries;
    const int secondColour =
        options.swapped ? screen.colours.firstSeries : screen.colours.secondSeries;
    if (options.reference) {
        const int y = scale.y(kReferenceLevel);
        gfx::dottedLine(screen.graphics, screen.video(), kFirstBarX, y, kPaneRight, y,
                        screen.colours.reference);
    }
    drawLine(screen, w, first, scale, firstColour);
    drawLine(screen, w, second, scale, secondColour);

    // The crossover strip: which line is above, day by day. On the two-colour screens the
    // first line's days stay dark so the other's stand out.
    const int top = stripTop(screen.layout);
    const int aboveColour = screen.colourScreen ? firstColour : screen.colours.background;
    for (int k = kFirstVisible; k <= kLastVisible; ++k) {
        if (!hasData(w, k)) continue;
        const auto i = static_cast<std::size_t>(k);
        // Equal values take the second line's colour. The values are compared, not their rows, so
        // a difference too small to see in the pane still shows in the strip.
        const int colour = first[i] > second[i] ? aboveColour : secondColour;
        gfx::line(screen.graphics, screen.video(), dayX(k), top, dayX(k), top + 2, colour);
    }
}

void drawMiniPriceBars(ChartScreen& screen, const SeriesWindow& w, const IndicatorSeries& overlay) {
    Range r;
    for (int k = kFirstVisible; k <= kLastVisible; ++k) {
        if (!hasData(w, k)) continue;
        // Prices are stored by slot and the overlay by display index, so the same day needs both.
        const auto slot = static_cast<std::size_t>(slotOf(k));
        r.include(w.low[slot]);
        r.include(w.high[slot]);
        const double mark = std::fabs(overlay[static_cast<std::size_t>(k)]);
        // Zero means no mark that day. Counting it would put bars of 40 to 50 on a scale from 0 to
        // 50 and flatten them.
        if (mark > 0) r.include(mark);
    }
    if (r.empty()) return;
    const LineScale scale = lineScale(screen.layout, r.lowest, r.highest);
    auto& g = screen.graphics;
    auto& video = screen.video();
    for (int k = kFirstVisible; k <= kLastVisible; ++k) {
        if (!hasData(w, k)) continue;
        const auto slot = static_cast<std::size_t>(slotOf(k));
        const int x = dayX(k);
        gfx::line(g, video, x, scale.y(w.high[slot]), x, scale.y(w.low[slot]),
                  screen.colours.reference);
        // The stop of a parabolic exit day is stored negated; its magnitude is the price.
        const double mark = std::fabs(overlay[static_cast<std::size_t>(k)]);
        if (mark > 0) {
            const int y = scale.y(mark);
            // The mark covers the bar's column and the one to its left, and follows the bar so
            // that it stays visible on it.
            gfx::pixel(g, video, x - 1, y, screen.colours.firstSeries);
            gfx::pixel(g, video, x, y, screen.colours.firstSeries);
        }
    }
}

}  // namespace plotmod
