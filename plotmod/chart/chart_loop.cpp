#include "plotmod/chart/chart_loop.h"

#include "analysis/parabolic_settings.h"
#include "analysis/plot_settings.h"
#include "analysis/series_loader.h"
#include "common/store/module_start.h"
#include "graphics/modes.h"
#include "platform/file_services.h"
#include "platform/key_codes.h"
#include "plotmod/chart/chart_redraw.h"
#include "plotmod/screen/chart_drawing.h"
#include "plotmod/session/chart_field.h"
#include "plotmod/session/help_lists.h"
#include "plotmod/session/menus.h"

namespace plotmod {

namespace {

constexpr int kTickerSize = 9;
using platform::keys::kEsc;
using store::kCgaAdapter;
using store::kEgaAdapter;
using store::kHerculesAdapter;
using store::kVgaAdapter;
constexpr int kColourTextMode = 3;
constexpr int kSettingsNoteColumn = 48;  // after the ticker prompt

// The ticker shown at the prompt's place and its window loaded: true when it loaded, else the
// loader's message is shown beside it.
bool loadTicker(ChartSession& s, const std::string& typed) {
    ChartScreen& screen = s.screen;
    clearCells(screen, 1, 0, 51);
    printAt(screen, 1, 0, screen.colours.value, typed);
    s.chart.ticker = typed;
    const LoadResult r = loadChartWindow(s);
    if (r.status != kLoaded) {
        printAt(screen, 1, 10, screen.colours.label, loadMessage(r));
        return false;
    }
    printAt(screen, 1, static_cast<int>(typed.size()) + 2, screen.colours.value, r.name);
    return true;
}

// The ticker prompt until a security loads (true) or Escape (false).
bool promptForTicker(ChartSession& s, std::string& typed) {
    for (;;) {
        int key = 0;
        const int extended =
            editFieldOnChart(s, key, 1, 0, false, kTickerSize, 'T', typed, kTickerHelp);
        if (!extended && key == kEsc) return false;
        if (typed.empty()) continue;
        if (loadTicker(s, typed)) return true;
    }
}

// One round of the prompt: false when the user left it, or left the chart of the ticker the
// launcher named (`named`, taken in the first round only).
bool chartRound(ChartSession& s, std::string& named) {
    ChartScreen& screen = s.screen;
    ChartState& c = s.chart;
    gfx::clearScreen(screen.graphics, screen.video(), screen.colours.background);
    resetDayCursor(screen);
    const bool saved = saveChangedSettings(s);
    c.constants = loadPlotSettings(s.dataDirectory());
    c.activeMenu = 1;
    c.activeItem = 1;
    drawMenu1Full(s);
    if (!saved) {
        const bool readOnly = !platform::folderWritable(s.dataDirectory());
        printAt(screen, 25, kSettingsNoteColumn, screen.colours.value,
                readOnly ? kSettingsReadOnlyText : kSettingsNotWrittenText);
    }
    // Each round starts from an empty field; after a ticker that did not load, the field keeps
    // it for correcting.
    std::string typed = std::move(named);
    named.clear();
    const bool charted = !typed.empty() && loadTicker(s, typed);
    if (!charted && !promptForTicker(s, typed)) return false;
    c.activeMenu = 1;
    markWindowChanged(c.stale);
    fullRedraw(s, RedrawCause::kNewTicker);
    runCommandLoop(s);
    c.chartEndDate = c.launchEndDate;
    // The chart the launcher opened was what it was started for: leaving it ends the program.
    if (charted) saveChangedSettings(s);
    return !charted;
}

}  // namespace

void takeLauncherArguments(const std::vector<std::string>& arguments, ChartState& c) {
    c.chartEndDate = static_cast<store::MarketDate>(store::launcherArgument(arguments, 2));
    c.textMode = store::launcherArgument(arguments, 5);
    c.adapterType = store::launcherArgument(arguments, 6);
    c.colourDisplay = store::launcherArgument(arguments, 7);
}

bool isChartAdapter(int adapterType) {
    return adapterType >= kHerculesAdapter && adapterType <= kVgaAdapter;
}

void applyCgaOverride(const std::string& parameterAdapter, int& adapterType, int& colourDisplay) {
    if (parameterAdapter == "CGA" && adapterType > kCgaAdapter) {
        adapterType = kCgaAdapter;
        colourDisplay = 0;
    }
}

bool keepsScreenColours(int adapterType, int colourDisplay) {
    return colourDisplay == 1 && (adapterType == kEgaAdapter || adapterType == kVgaAdapter);
}

bool saveChangedSettings(ChartSession& s) {
    ChartState& c = s.chart;
    if (!c.settingsChanged) return true;
    c.settingsChanged = false;
    const bool plot = savePlotSettings(s.dataDirectory(), c.constants);
    const bool parabolic = saveParabolicSettings(s.dataDirectory(), c.ticker, c.parabolic);
    return plot && parabolic;
}

std::string launcherTicker(const std::vector<std::string>& arguments) {
    if (arguments.size() < kTickerArgument) return {};
    const std::string& named = arguments[kTickerArgument - 1];
    // The prompt takes no more than its field holds; a longer text is no ticker to open.
    return named.size() < kTickerSize ? named : std::string();
}

void runChartLoop(ChartSession& s, std::string named) {
    ChartScreen& screen = s.screen;
    ChartState& c = s.chart;
    const int launcherAdapter = c.adapterType;
    const int launcherColour = c.colourDisplay;
    c.launchEndDate = c.chartEndDate;
    applyCgaOverride(s.store.parameters.adapterType, c.adapterType, c.colourDisplay);

    screen.colours = chartPalette(s.store.parameters.colours, s.store.parameters.chart);
    const ChartPalette screenColours = screen.colours;
    if (!keepsScreenColours(c.adapterType, c.colourDisplay)) {
        screen.colours.label = 7;
        screen.colours.background = 0;
    }
    c.screenClass = selectChartMode(screen, c.adapterType, c.colourDisplay == 1);

    while (chartRound(s, named)) {
    }

    screen.colours.label = screenColours.label;
    screen.colours.background = screenColours.background;
    if (c.adapterType == kHerculesAdapter) gfx::selectHerculesDriver(screen.graphics, 0);
    // A mode number that is no text mode would leave the screen in graphics: the colour text
    // mode stands in for it.
    const int textMode = gfx::isTextMode(c.textMode) ? c.textMode : kColourTextMode;
    gfx::setMode(screen.graphics, screen.video(), textMode, 0, screen.colours.background);
    c.adapterType = launcherAdapter;
    c.colourDisplay = launcherColour;
}

}  // namespace plotmod
