/*
 * Saves the chart screen as a PNG under the first free name built from the ticker and the window's
 * last day, then reports the result on the prompt row. The picture is taken before the notice is
 * printed, so the notice is not part of it.
 */
#include "plotmod/chart/picture_save.h"

#include <cstdio>
#include <filesystem>

#include "common/tui/keyboard.h"
#include "platform/dos_path.h"
#include "platform/png_picture.h"
#include "platform/screen_frame.h"
#include "plotmod/chart/chart_redraw.h"
#include "plotmod/screen/chart_drawing.h"

namespace plotmod {

namespace {

// Enough for a user who saves the same chart again and again; past it the key says no.
constexpr int kMostAttempts = 99;

}  // namespace

std::string pictureFileName(const std::string& ticker, store::MarketDate date, int attempt) {
    const store::CivilDate d = store::civilDate(date);
    char day[16];
    // Zero padding turns month 3 and day 7 into 03-07, so names sort by date.
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", d.year, d.month, d.day);
    std::string name = ticker + "-" + day;
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name + ".png";
}

std::optional<std::string> saveChartPicture(ChartSession& s) {
    const ChartState& c = s.chart;
    // The ticker becomes part of a file name, so it is checked before any name is built from it.
    if (!platform::isPlainFileName(c.ticker)) return std::nullopt;
    for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
        const std::string name = pictureFileName(c.ticker, c.window.date[kLastSlot], attempt);
        std::error_code error;
        // A name whose existence cannot be determined counts as taken, so it is never written
        // over.
        if (std::filesystem::exists(name, error) || error) continue;
        // A failed write ends the search at once; only taken names lead to another attempt.
        if (!platform::writePngFile(name, platform::shapedGraphicsFrame(s.screen.video())))
            return std::nullopt;
        return name;
    }
    return std::nullopt;
}

void savePictureCommand(ChartSession& s) {
    const std::optional<std::string> name = saveChartPicture(s);
    ChartScreen& screen = s.screen;
    if (name) {
        showPromptNotice(s, "Saved " + *name + " in the suite folder.");
    } else {
        showPromptNotice(s, "The picture could not be saved in the suite folder.");
        tui::beep(screen.console);
    }
}

}  // namespace plotmod
