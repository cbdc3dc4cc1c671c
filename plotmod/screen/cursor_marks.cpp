#include <algorithm>

#include "graphics/drawing.h"
#include "plotmod/screen/chart_drawing.h"

namespace plotmod {

namespace {

constexpr int kShortStem = 2;  // arrow 1 above the crossover strip
constexpr int kArrowGap = 3;   // rows between a bar and the point of an arrow at it

int stemLength(const ChartLayout& l) {
    return l.screenClass == 1 ? 6 : 8;
}

// An arrow: its stem from the tip away from what it points at, and a head of two rows, 3 and 5
// pixels wide, at the tip.
void drawArrow(ChartScreen& s, const CursorArrow& a, int colour) {
    auto& g = s.graphics;
    auto& video = s.video();
    const int away = a.up ? 1 : -1;
    gfx::line(g, video, a.x, a.tipY, a.x, a.tipY + away * (a.stem - 1), colour);
    gfx::line(g, video, a.x - 1, a.tipY, a.x + 1, a.tipY, colour);
    gfx::line(g, video, a.x - 2, a.tipY + away, a.x + 2, a.tipY + away, colour);
}

CursorMarks cursorArrows(const ChartScreen& s, int x, int bottom, int top) {
    const ChartLayout& l = s.layout;
    const int stem = stemLength(l);
    CursorMarks m;
    m.x = x;
    m.bottom = bottom;
    m.top = top;
    // Arrow 1 points up at the bar from below, staying above the gap between the panes.
    CursorArrow below{x, std::min(bottom + kArrowGap, pricePaneBottom(l) + 2), stem, true};
    if (s.pane.stripShown && below.tipY + stem - 1 >= stripTop(l)) below.stem = kShortStem;
    m.arrows[static_cast<std::size_t>(m.arrowCount++)] = below;
    // Arrow 2 points down at the bar. It starts top − 9 (200 lines) or top − 11, so that with
    // its stem of 6 or 8 its point is 4 rows above the bar on every layout; it is left out when
    // that start would reach the top text row.
    const int upperEnd = top - (stem + kArrowGap);
    if (upperEnd > pricePaneTop(l) - 1) {
        m.arrows[static_cast<std::size_t>(m.arrowCount++)] =
            CursorArrow{x, upperEnd + stem - 1, stem, false};
    }
    // Arrow 3 points up at the indicator pane from below it.
    if (!s.pane.zoomShown) {
        m.arrows[static_cast<std::size_t>(m.arrowCount++)] =
            CursorArrow{x, indicatorPaneBottom(l) + 2, stem, true};
    }
    return m;
}

void drawMarks(ChartScreen& s, const CursorMarks& m, int colour) {
    for (int i = 0; i < m.arrowCount; ++i)
        drawArrow(s, m.arrows[static_cast<std::size_t>(i)], colour);
}

}  // namespace

void resetDayCursor(ChartScreen& screen) {
    screen.pane.cursor = CursorMarks{};
}

void eraseDayCursor(ChartScreen& screen) {
    drawMarks(screen, screen.pane.cursor, screen.colours.background);
    resetDayCursor(screen);
}

void drawDayCursor(ChartScreen& screen, int x, int bottom, int top) {
    if (x < 0) {
        resetDayCursor(screen);
        return;
    }
    drawMarks(screen, screen.pane.cursor, screen.colours.background);
    screen.pane.cursor = cursorArrows(screen, x, bottom, top);
    drawMarks(screen, screen.pane.cursor, screen.colours.value);
}

void drawCursorAtDay(ChartScreen& screen, int displayIndex) {
    if (displayIndex < kFirstVisible || displayIndex > kLastVisible) return;
    const auto i = static_cast<std::size_t>(displayIndex);
    const PaneState& p = screen.pane;
    if (p.zoomShown && p.zoomFirstDay >= 0 && displayIndex >= p.zoomFirstDay &&
        displayIndex <= p.zoomLastDay) {
        drawDayCursor(screen, p.zoomX0 + 15 * (displayIndex - p.zoomFirstDay) + 11,
                      p.zoomBottomY[i], p.zoomTopY[i]);
        return;
    }
    drawDayCursor(screen, screen.bars.barX[i], screen.bars.barBottomY[i], screen.bars.barTopY[i]);
}

void drawDirectionMarker(ChartScreen& screen, int direction) {
    const ChartLayout& l = screen.layout;
    auto& g = screen.graphics;
    auto& video = screen.video();
    const int y = textY(l, 22) - static_cast<int>(l.charCellHeight / 2);
    const int left = textX(l, 73) + 2;
    const int right = textX(l, 77) + 5;
    const int active = screen.colours.value;
    const int inactive = screen.colours.background;
    // Each head: a column of 3 at the point and a column of 5 behind it.
    auto head = [&](int tipX, int behind, int colour) {
        gfx::line(g, video, tipX, y - 1, tipX, y + 1, colour);
        gfx::line(g, video, tipX + behind, y - 2, tipX + behind, y + 2, colour);
    };
    head(left, 1, direction == 0 ? active : inactive);
    head(right, -1, direction == 0 ? inactive : active);
    gfx::line(g, video, left, y, right, y, active);
}

void drawBandArrows(ChartScreen& screen, const RatingSeries& rating, int displayIndex) {
    if (displayIndex < 1 || displayIndex >= kFrameDays) return;
    const ChartLayout& l = screen.layout;
    constexpr int kColumn = 70;
    const int stem = stemLength(l);
    const int x = textX(l, kColumn) + 3;
    const IndicatorSeries* bands[] = {&rating.esa18, &rating.esa07, &rating.esa04};
    for (int b = 0; b < 3; ++b) {
        const int row = 19 + b;
        const auto& band = *bands[b];
        const bool up = band[static_cast<std::size_t>(displayIndex)] >
                        band[static_cast<std::size_t>(displayIndex - 1)];
        clearCells(screen, row, kColumn, 1);
        const int upper = textY(l, row - 1) + 1 + (static_cast<int>(l.charCellHeight) - stem) / 2;
        const CursorArrow a{x, up ? upper : upper + stem - 1, stem, up};
        drawArrow(screen, a, screen.colours.value);
    }
}

}  // namespace plotmod
