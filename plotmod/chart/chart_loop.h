// The chart program after its start: the graphics mode for the adapter, then the ticker prompt
// and the chart of the chosen security in turn until Escape at the prompt, then the text mode.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plotmod/session/chart_state.h"

namespace plotmod {

constexpr const char* kTickerPromptText = "Enter ticker symbol for security to plot.";

// The launcher's arguments the chart takes: 2 the end date, 5 the text mode to restore, 6 the
// adapter type, 7 the colour display flag.
void takeLauncherArguments(const std::vector<std::string>& arguments, ChartState& c);

// The launcher's argument 8, the ticker to chart at once: the prompt is skipped for it and
// leaving its chart ends the program. Empty without it, or for a text longer than the prompt's
// 8 characters.
constexpr std::size_t kTickerArgument = 8;
std::string launcherTicker(const std::vector<std::string>& arguments);

// An adapter type of the mode table: 1 to 5.
bool isChartAdapter(int adapterType);

// The adapter and colour flag the chart draws for: a "CGA" in the system parameters makes an
// EGA or VGA type the CGA (2) on a monochrome display.
void applyCgaOverride(const std::string& parameterAdapter, int& adapterType, int& colourDisplay);

// Labels and background keep their colours only on a colour EGA or VGA.
bool keepsScreenColours(int adapterType, int colourDisplay);

// After a changed constant, the plot settings and the parabolic settings of the security just
// left are written and the flag cleared; without a change nothing is written. False when they
// could not be written (a read-only folder, a full disk): they are then tried no more.
bool saveChangedSettings(ChartSession& s);

// What the prompt row says after a save that failed, beside the ticker prompt.
constexpr const char* kSettingsReadOnlyText = "Constants not saved: read-only.";
constexpr const char* kSettingsNotWrittenText = "Constants not saved: disk error.";

// The whole chart loop; returns when the user leaves the ticker prompt with Escape. A `named`
// ticker is loaded first without the prompt; if it loads, leaving its chart ends the loop, and
// if it does not, the prompt shows the loader's message with the ticker in the field.
void runChartLoop(ChartSession& s, std::string named = {});

// The commands of one chart until Escape.
void runCommandLoop(ChartSession& s);

}  // namespace plotmod
