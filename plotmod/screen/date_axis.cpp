#include <string>

#include "common/store/market_date.h"
#include "graphics/drawing.h"
#include "plotmod/screen/chart_drawing.h"
#include "plotmod/screen/date_axis_text.h"
#include "plotmod/screen/small_digits.h"

namespace plotmod {

namespace {

constexpr int kWeekTicksPast = 15;  // pixels between weekly ticks: five trading days
constexpr int kWeekTickHeight = 2;
constexpr int kMonthTickHeight = 4;
constexpr int kMonthNumberTop = 3;  // below the weekly ticks, beside the month tick
constexpr int kDateTop = 9;
constexpr int kFirstDateX = 1;
constexpr int kLastDateX = 470;
constexpr int kMonthSlotsSkipped = 15;

// The first weekly tick stands on the first Monday of the visible days.
int firstWeekTickX(store::MarketDate firstDate) {
    const int d = ((firstDate % 7) + 7) % 7;  // 0 is a Monday
    return d >= 1 && d <= 4 ? 58 - kDayStep * d : kFirstBarX;
}

}  // namespace

std::string axisDateText(store::MarketDate date) {
    std::string text = store::formatDate(date);
    for (char& c : text) {
        if (c == '/') c = '-';
    }
    return text;
}

void drawAxisDate(ChartScreen& screen, int left, int top, store::MarketDate date) {
    drawSmallText(screen.graphics, screen.video(), left, top, axisDateText(date),
                  screen.colours.label);
}

void drawDateAxis(ChartScreen& screen, const SeriesWindow& w) {
    auto& g = screen.graphics;
    auto& video = screen.video();
    const int axis = dateAxisY(screen.layout);
    const int label = screen.colours.label;
    drawDateAxisLine(screen);

    const store::MarketDate firstDate = w.date[slotOf(kFirstVisible)];
    for (int x = firstWeekTickX(firstDate); x <= kPaneRight; x += kWeekTicksPast) {
        gfx::line(g, video, x, axis + 1, x, axis + kWeekTickHeight, label);
    }
    drawAxisDate(screen, kFirstDateX, axis + kDateTop, firstDate);
    drawAxisDate(screen, kLastDateX, axis + kDateTop, w.date[kLastSlot]);

    // Nothing is seen before the first visible day, so its month is marked too: the axis
    // then names the month it starts in.
    int lastMonth = 0;
    for (int slot = slotOf(kFirstVisible); slot <= kLastSlot;) {
        const int x = kDayStep * slot - 554;
        if (x >= kPaneRight) break;
        const int month = store::civilDate(w.date[static_cast<std::size_t>(slot)]).month;
        if (month == lastMonth) {
            ++slot;
            continue;
        }
        lastMonth = month;
        gfx::line(g, video, x, axis + 1, x, axis + kMonthTickHeight, label);
        drawSmallText(g, video, x + 2, axis + kMonthNumberTop, std::to_string(month), label);
        slot += kMonthSlotsSkipped + 1;
    }
}

}  // namespace plotmod
