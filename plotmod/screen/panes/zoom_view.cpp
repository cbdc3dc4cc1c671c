/*
 * Draws the days around the cursor enlarged in the indicator pane, each as a bar 7 pixels wide
 * with its close marked across it. The day count and the cursor choose the window, and the pane is
 * cleared and redrawn only when that window differs from the one kept in the pane state. All days
 * of a window share one price scale, taken from their own lows and highs. The pane state also
 * receives the bar ends and the x of the first cell.
 */
#include <algorithm>
#include <limits>

#include "graphics/drawing.h"
#include "plotmod/screen/date_axis_text.h"
#include "plotmod/screen/panes/indicator_styles.h"

namespace plotmod {

namespace {

constexpr int kZoomDayWidth = 15;
// Where the middle day's cell starts: five days give x0 = 245 − (75 − 15) / 2 = 215, so the third
// cell starts at 245.
constexpr int kZoomCentre = 245;
constexpr int kZoomDateTop = 7;

struct ZoomDay {
    int x;  // the first of the day's 15 pixels
    int displayIndex;
};

void drawZoomWindow(ChartScreen& screen, const SeriesWindow& w, ZoomWindow z, int x0) {
    auto& g = screen.graphics;
    auto& video = screen.video();
    const int axis = dateAxisY(screen.layout);
    const int label = screen.colours.label;

    // The seeds lie beyond any price, so the first day with data replaces both. `lowest()` is the
    // most negative double; `min()` would be a tiny positive one.
    double lowest = std::numeric_limits<double>::max();
    double highest = std::numeric_limits<double>::lowest();
    for (int k = z.first; k <= z.last; ++k) {
        if (!hasData(w, k)) continue;
        const auto slot = static_cast<std::size_t>(slotOf(k));
        lowest = std::min(lowest, static_cast<double>(w.low[slot]));
        highest = std::max(highest, static_cast<double>(w.high[slot]));
    }
    // A window without any day of data draws its axis and dates only.
    if (lowest > highest) lowest = highest = 0;
    const LineScale scale = lineScale(screen.layout, lowest, highest);

    for (int k = z.first; k <= z.last; ++k) {
        const int bx = x0 + kZoomDayWidth * (k - z.first);
        // The axis piece ends at bx + 15 and the next cell's begins one pixel on, so the line has
        // no gaps. The tick at bx + 11 is the middle of bar columns 8 to 14.
        gfx::line(g, video, bx + 1, axis + 1, bx + 15, axis + 1, label);
        gfx::line(g, video, bx + 11, axis + 1, bx + 11, axis + 5, label);
        if (!hasData(w, k)) continue;
        const auto slot = static_cast<std::size_t>(slotOf(k));
        const int yHigh = scale.y(w.high[slot]);
        const int yLow = scale.y(w.low[slot]);
        for (int x = bx + 8; x <= bx + 14; ++x) {
            gfx::line(g, video, x, yHigh, x, yLow, screen.colours.firstSeries);
        }
        // Indexed by display index, not by slot; a day without data leaves its entries as they
        // were.
        screen.pane.zoomTopY[static_cast<std::size_t>(k)] = yHigh;
        screen.pane.zoomBottomY[static_cast<std::size_t>(k)] = yLow;
    }
    // The closes go over every bar, so that a neighbour's bar cannot hide one.
    for (int k = z.first; k <= z.last; ++k) {
        if (!hasData(w, k)) continue;
        const int bx = x0 + kZoomDayWidth * (k - z.first);
        const int y = scale.y(w.close[static_cast<std::size_t>(slotOf(k))]);
        gfx::line(g, video, bx + 6, y, bx + 16, y, screen.colours.secondSeries);
    }

    const int dateTop = axis + kZoomDateTop;
    const int lastK = z.last - z.first;
    if (lastK == 0) {
        drawAxisDate(screen, x0 - 2, dateTop, w.date[static_cast<std::size_t>(slotOf(z.first))]);
        gfx::line(g, video, x0 + 16, axis + 1, x0 + 23, axis + 1, label);
        return;
    }
    drawAxisDate(screen, x0 - 27, dateTop, w.date[static_cast<std::size_t>(slotOf(z.first))]);
    drawAxisDate(screen, x0 + kZoomDayWidth * lastK + 18, dateTop,
                 w.date[static_cast<std::size_t>(slotOf(z.last))]);
}

}  // namespace

int zoomDayCount(int zoomDays) {
    return std::clamp(zoomDays, 1, kLastVisible - kFirstVisible + 1);
}

ZoomWindow zoomWindow(int zoomDays, int cursor) {
    const int n = zoomDayCount(zoomDays);
    const int half = n / 2;
    ZoomWindow z;
    // Near either end the window stops at the edge instead of centring. With n = 5, a cursor at
    // kLastVisible − 1 gives the last five days, while kLastVisible − 2 is still centred.
    if (cursor + half >= kLastVisible + 1) {
        z = {kLastVisible + 1 - n, kLastVisible};
    } else if (cursor - half < kFirstVisible) {
        z = {kFirstVisible, kFirstVisible - 1 + n};
    } else {
        z = {cursor - half, cursor + half};
    }
    return z;
}

void drawZoom(ChartScreen& screen, const PaneInputs& in) {
    PaneState& pane = screen.pane;
    pane.zoomShown = true;
    const ZoomWindow z = zoomWindow(in.constants.zoomDays, in.cursor);
    // A changed Zoom constant can keep the first day and still change the window.
    if (z.first != pane.zoomFirstDay || z.last != pane.zoomLastDay) {
        const ChartLayout& l = screen.layout;
        const int n = zoomDayCount(in.constants.zoomDays);
        const int x0 = kZoomCentre - (kZoomDayWidth * n - kZoomDayWidth) / 2;
        // The old cursor goes first, so that drawing it dark cannot cut into the new window.
        eraseDayCursor(screen);
        clearRectangle(screen, kPaneLeft, indicatorPaneTop(l) - 1, kPaneRight,
                       indicatorPaneBottom(l));
        clearAxisBand(screen);
        drawZoomWindow(screen, in.window, z, x0);
        // Stored for the comparison on the next call: while both days stay the same, that call
        // only draws the cursor.
        pane.zoomFirstDay = z.first;
        pane.zoomLastDay = z.last;
        pane.zoomX0 = x0;
    }
    drawCursorAtDay(screen, in.cursor);
}

}  // namespace plotmod
