// The drawing styles of the indicator pane, each over the visible days of the window; a day
// without a close is left blank. Used by the pane driver.
#pragma once

#include "plotmod/screen/chart_drawing.h"

namespace plotmod {

// The pane's rows, from the layout.
struct PaneRows {
    int top = 0, middle = 0, bottom = 0;
};
PaneRows paneRows(const ChartLayout& l);

// The y of the line styles: the pane spans `lowest` to `highest`; y = bottom −
// (value − lowest)/scale + 0.5 − 1, truncated and clamped to the pane.
struct LineScale {
    PaneRows rows;
    double lowest = 0;
    double scale = 0;  // value per pixel; 0 for a flat range or a pane without height
    int y(double value) const;
};
LineScale lineScale(const ChartLayout& l, double lowest, double highest);

// A visible day with data: its close is greater than zero.
bool hasData(const SeriesWindow& w, int displayIndex);

// Points joined by vertical steps: each point draws a line in its own column from the last
// point's y to its own.
class StepLine {
  public:
    StepLine(ChartScreen& screen, int colour) : screen_(screen), colour_(colour) {}
    void point(int x, int y);

  private:
    ChartScreen& screen_;
    int colour_;
    bool started_ = false;
    int lastY_ = 0;
};

void drawHistogram(ChartScreen& screen, const SeriesWindow& w, const IndicatorSeries& values);
void drawVolumeBars(ChartScreen& screen, const SeriesWindow& w);
void drawUpDownVolume(ChartScreen& screen, const SeriesWindow& w);
void drawOscillator(ChartScreen& screen, const SeriesWindow& w, const IndicatorSeries& values,
                    bool wideBand);
void drawOneLine(ChartScreen& screen, const SeriesWindow& w, const IndicatorSeries& values);

struct TwoLineOptions {
    bool reference = false;  // the range includes 25, with a dotted line there
    bool swapped = false;    // the first series in the second colour and the other way round
};
// Draws both lines and the crossover strip; the caller sets the strip flag and moves the cursor.
void drawTwoLines(ChartScreen& screen, const SeriesWindow& w, const IndicatorSeries& first,
                  const IndicatorSeries& second, TwoLineOptions options);

// The price bars in small, with an overlay (its magnitude; 0 draws nothing) as two-pixel dots.
void drawMiniPriceBars(ChartScreen& screen, const SeriesWindow& w, const IndicatorSeries& overlay);

// The Zoom window around the cursor: redrawn when its first day changed, else only the cursor
// moves. Sets the zoom flag.
void drawZoom(ChartScreen& screen, const PaneInputs& in);

// The days the Zoom constant asks for, limited to 1..146 (the visible days).
int zoomDayCount(int zoomDays);

// The first and last display index of the zoom window for `zoomDays` days around the cursor.
struct ZoomWindow {
    int first = kFirstVisible, last = kFirstVisible;
};
ZoomWindow zoomWindow(int zoomDays, int cursor);

}  // namespace plotmod
