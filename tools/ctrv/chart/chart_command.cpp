/*
 * Turns a command line into a picture of the chart screen by running plotmod's own chart loop on
 * scripted keys. The arguments are first parsed into a request, with no file touched; the request
 * is then checked against the suite and a price window loaded just for that check. After that the
 * loop runs on a console whose driver takes its keys from a lambda and leaves the screen in a
 * variable the two share. The screen is encoded only once the loop has returned and the cursor is
 * known to have arrived. A refused command line ends in status 2, a failure to load, draw or write
 * in 1.
 */
#include "tools/ctrv/chart/chart_command.h"

#include <unistd.h>

#include <array>
#include <memory>
#include <ostream>
#include <sstream>
#include <string_view>

#include "analysis/series_loader.h"
#include "common/store/module_start.h"
#include "common/tui/messages/help_pager.h"
#include "graphics/graphics_state.h"
#include "platform/clock.h"
#include "platform/key_codes.h"
#include "platform/options.h"
#include "platform/pictures/graphics_query.h"
#include "platform/pictures/kitty_image.h"
#include "platform/pictures/sixel_image.h"
#include "platform/png_picture.h"
#include "platform/screen_frame.h"
#include "plotmod/chart/chart_loop.h"
#include "plotmod/screen/chart_screen.h"
#include "plotmod/session/chart_state.h"
#include "tools/ctrv/chart/chart_driver.h"
#include "tools/ctrv/suite/date_text.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/suite_files.h"
#include "tools/ctrv/suite/ticker_line.h"
#include "tools/ctrv/suite/ticker_rules.h"

namespace ctrv {

const char* const kChartHelp =
    "Usage: ctrv chart TICKER [--date DATE] [--menu 1|2] [--item K] [--cursor DATE]\n"
    "                  [--adapter hercules|cga|ega|vga] [--mono]\n"
    "                  (--png FILE [--raw] | --sixel | --kitty)\n"
    "The chart screen of TICKER as plotmod draws it, without a screen: the chart's own loop\n"
    "is typed the keys that reach the state asked for (the ticker, Enter for menu 2, Down to\n"
    "item K, Left to the cursor day), and the screen is taken there.\n"
    "Run it in the suite directory.\n"
    "  --date DATE     the day the chart ends on, as the launcher's market date (YYYY-MM-DD,\n"
    "                  MM/DD/YYYY or MM/DD/YY); without it the chart ends today\n"
    "  --menu 1|2      the indicator menu (1 by default)\n"
    "  --item K        the marked indicator of the menu, 1 to 12 (1 by default)\n"
    "  --cursor DATE   the cursor day: the last day with data on or before DATE among the\n"
    "                  days shown (the chart's last day by default)\n"
    "  --adapter NAME  the display adapter: hercules, cga, ega or vga (by default)\n"
    "  --mono          a monochrome display\n"
    "  --png FILE      write the screen as a PNG file, in the 4:3 shape of the screen on the\n"
    "                  glass (640 x 350 becomes 640 x 480); --raw keeps the mode's pixels\n"
    "  --sixel         write the screen as a sixel picture on standard output\n"
    "  --kitty         write it as a picture of the kitty graphics protocol\n"
    "Example: ctrv chart ORBX --item 10 --sixel\n";

namespace {

constexpr float kPaneUnit = 18;  // the 350-line screens' layout unit; dates need no other
// Passed to the chart as its fifth launcher argument whatever the adapter, with --mono too.
constexpr int kColourTextMode = 3;

// A name --adapter accepts and the number that stands for it in the launcher's arguments; the
// numbers are not consecutive, so they cannot be taken from the position in the table.
struct AdapterName {
    std::string_view name;
    int type;
};

// clang-format off
constexpr std::array<AdapterName, 4> kAdapters{{
    {"hercules", 1},
    {"cga",      2},
    {"ega",      3},
    {"vga",      5},
}};
// clang-format on

// One "--name VALUE" or "--name=VALUE" option: its value, or nothing when `a` is not it.
std::optional<std::string> optionValue(const std::vector<std::string>& arguments, std::size_t& i,
                                       std::string_view name, std::string& error) {
    const std::string_view a = arguments[i];
    const std::string flag = "--" + std::string(name);
    if (a == flag) {
        // The flag is the last argument. An empty string is returned rather than nothing, so the
        // caller counts the argument as taken and sees the error instead of trying other names.
        if (i + 1 == arguments.size()) {
            error = flag + " wants a value; see ctrv chart --help";
            return std::string();
        }
        // Moves the caller's index onto the value, so its loop goes on after it. The next argument
        // is taken whatever it looks like: "--png --raw" names a file "--raw".
        return arguments[++i];
    }
    // "--item=12" gives "12"; "--item=" gives an empty value, which takeValue then judges.
    if (a.starts_with(flag + "=")) return std::string(a.substr(flag.size() + 1));
    return std::nullopt;
}

// Digits only, with no sign or space, and at most two of them, so the sum cannot overflow: "07"
// gives 7, while "+7" and "007" give nothing.
std::optional<int> wholeNumber(std::string_view text, int least, int most) {
    if (text.empty() || text.size() > 2) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < least || value > most) return std::nullopt;
    return value;
}

// Applies a value option; false when `name` is none of them.
bool takeValue(std::string_view name, const std::string& value, ChartRequest& r,
               std::string& error) {
    if (name == "date" || name == "cursor") {
        // A refused date leaves the field empty, but the error it sets stops the parse before the
        // request is used.
        const std::optional<store::MarketDate> date = parseDateText(value);
        if (!date) error = dateOptionRefusal(name, "a date", value);
        (name == "date" ? r.date : r.cursor) = date;
    } else if (name == "menu" || name == "item") {
        const std::optional<int> n = wholeNumber(value, 1, name == "menu" ? 2 : 12);
        if (!n)
            error = "--" + std::string(name) + " wants " + (name == "menu" ? "1 or 2" : "1 to 12") +
                    ", not " + escaped(value);
        (name == "menu" ? r.menu : r.item) = n.value_or(1);
    } else if (name == "adapter") {
        // The refusal is written first and cleared by the matching name, so a name not in the
        // table needs no separate test.
        error = "--adapter wants hercules, cga, ega or vga, not " + escaped(value);
        for (const AdapterName& a : kAdapters)
            if (a.name == value) {
                r.adapterType = a.type;
                error.clear();
            }
    } else if (name == "png") {
        if (value.empty()) error = "--png wants a file name";
        // Only the name is stored here; the parser derives the PNG output from it once all
        // arguments are read.
        r.pngFile = value;
    } else {
        return false;
    }
    return true;
}

// The display index the cursor goes to: the last visible day with data on or before `date`.
std::optional<int> cursorIndex(const plotmod::SeriesWindow& w, store::MarketDate date) {
    // Walks the days from oldest to newest and lets each match replace the one before, which
    // relies on dates rising with the index. With data on Friday 12/18/26 and none on the
    // Saturday, a cursor of 12/19/26 lands on the Friday. Nothing is found when the date lies
    // before the first day with data.
    std::optional<int> found;
    for (int k = plotmod::kFirstVisible; k <= plotmod::kLastVisible; ++k) {
        const int slot = plotmod::slotOf(k);
        if (!w.isEmpty(slot) && w.date[static_cast<std::size_t>(slot)] <= date) found = k;
    }
    return found;
}

// The first and last visible days with data, for the refusal of a cursor outside them.
std::string shownDays(const plotmod::SeriesWindow& w) {
    std::optional<store::MarketDate> first, last;
    for (int k = plotmod::kFirstVisible; k <= plotmod::kLastVisible; ++k) {
        const int slot = plotmod::slotOf(k);
        // Empty slots are passed over, so both ends named in the message are days the cursor can
        // stand on.
        if (w.isEmpty(slot)) continue;
        const store::MarketDate d = w.date[static_cast<std::size_t>(slot)];
        if (!first) first = d;
        last = d;
    }
    if (!first) return "no day";
    return isoDate(*first) + " to " + isoDate(*last);
}

// A PNG goes to its file and leaves `out` untouched; the other two formats go to `out`. False
// means the write failed, and only the PNG branch says why on `err`.
bool writeOutput(const ChartRequest& r, const platform::VideoMemory& screen, std::ostream& out,
                 std::ostream& err) {
    const platform::IndexedFrame picture =
        r.raw ? platform::graphicsFrame(screen) : platform::shapedGraphicsFrame(screen);
    if (r.output == ChartOutput::kPng) {
        if (platform::writePngFile(r.pngFile, picture)) return true;
        err << "ctrv chart: cannot write " << escaped(r.pngFile) << '\n';
        return false;
    }
    std::string bytes = r.output == ChartOutput::kSixel ? platform::encodeSixel(picture)
                                                        : platform::encodeKitty(picture, {}) + "\n";
    // Inside tmux a picture for the terminal goes through to the terminal outside.
    if (platform::insideTmux() && isatty(STDOUT_FILENO)) bytes = platform::tmuxPassthrough(bytes);
    out << bytes;
    // Flushed before the state is tested, so that a failure held back by buffering still counts as
    // a failed write.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace

// The first error ends the loop and is the one reported. On an error the request may be half
// filled, so callers must look at `error` before using it.
ParsedChart parseChartArguments(const std::vector<std::string>& arguments) {
    ParsedChart parsed;
    ChartRequest& r = parsed.request;
    std::vector<std::string> rest;
    constexpr std::array<std::string_view, 6> kValueOptions{"date",   "menu",    "item",
                                                            "cursor", "adapter", "png"};
    for (std::size_t i = 0; i < arguments.size() && parsed.error.empty(); ++i) {
        const std::string_view a = arguments[i];
        bool taken = false;
        for (std::string_view name : kValueOptions) {
            if (std::optional<std::string> value = optionValue(arguments, i, name, parsed.error)) {
                // optionValue can return a value and set an error at once; applying that empty
                // value could replace its message with another.
                if (parsed.error.empty()) takeValue(name, *value, r, parsed.error);
                taken = true;
                break;
            }
        }
        if (taken) continue;
        if (a == "--mono") {
            r.mono = true;
        } else if (a == "--raw") {
            r.raw = true;
        } else if (a == "--sixel" || a == "--kitty") {
            const ChartOutput output = a == "--sixel" ? ChartOutput::kSixel : ChartOutput::kKitty;
            // The same format given twice is accepted; only two different ones clash.
            if (r.output != ChartOutput::kNone && r.output != output)
                parsed.error = "--png, --sixel and --kitty go one at a time";
            r.output = output;
        } else {
            // Whatever is no chart option, unknown flags included, is left for readTickerLine to
            // accept or refuse.
            rest.emplace_back(a);
        }
    }
    // Settled after the loop so that the order does not matter: "--png a.png --sixel" and "--sixel
    // --png a.png" are both refused.
    if (!r.pngFile.empty()) {
        if (r.output != ChartOutput::kNone && parsed.error.empty())
            parsed.error = "--png, --sixel and --kitty go one at a time";
        r.output = ChartOutput::kPng;
    }
    // Returns before help is looked at, so "--menu 3 --help" reports the menu and not the help
    // text.
    if (!parsed.error.empty()) return parsed;
    const TickerLine line = readTickerLine("chart", rest);
    r.help = line.help;
    if (!line.error.empty()) {
        parsed.error = line.error;
    } else if (r.help) {
        // Help needs neither a ticker nor an output format, so it leaves ahead of those checks.
        return parsed;
    } else if (r.output == ChartOutput::kNone) {
        parsed.error = "chart wants --png FILE, --sixel or --kitty; see ctrv chart --help";
    } else if (r.raw && r.output != ChartOutput::kPng) {
        parsed.error = "--raw goes with --png";
    } else {
        r.ticker = line.ticker;
    }
    return parsed;
}

int runChart(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const ParsedChart parsed = parseChartArguments(arguments);
    if (!parsed.error.empty()) {
        err << "ctrv chart: " << parsed.error << '\n';
        return 2;
    }
    const ChartRequest& r = parsed.request;
    if (r.help) {
        out << kChartHelp;
        return 0;
    }
    const std::optional<std::string> ticker = normalisedTicker(r.ticker);
    if (!ticker) {
        err << "ctrv chart: " << tickerRefusal(r.ticker) << '\n';
        return 2;
    }
    const std::optional<store::SystemParameters> suite = loadSuite("chart", err);
    if (!suite) return 1;
    const store::MarketDate endDate = r.date.value_or(store::todayOf(platform::currentDateTime()));

    // The window as the chart will load it, to refuse what it cannot show before it starts.
    auto window = std::make_unique<plotmod::SeriesWindow>();
    store::PriceFileCaches caches;
    const plotmod::LoadResult loaded = plotmod::loadSeriesWindow(
        caches, suite->dataDirectory, suite->holidayTable, *ticker, endDate, kPaneUnit, *window);
    if (loaded.status != plotmod::kLoaded) {
        err << "ctrv chart: " << plotmod::loadMessage(loaded.status) << '\n';
        return 1;
    }
    std::optional<int> cursor;
    if (r.cursor) {
        cursor = cursorIndex(*window, *r.cursor);
        // cursorIndex alone would put a date after the window on its last day, so that case is
        // refused here: with the chart ending 12/24/26, a cursor of 12/28/26 is an error and not
        // the 24th.
        if (!cursor || *r.cursor > window->date[plotmod::kLastSlot]) {
            err << "ctrv chart: --cursor " << isoDate(*r.cursor)
                << " is not among the days the chart shows, " << shownDays(*window) << '\n';
            return 2;
        }
    }

    // The chart program's start, with the arguments the launcher would pass.
    const std::vector<std::string> launcher{"S",
                                            std::to_string(endDate),
                                            "0",
                                            "0",
                                            std::to_string(kColourTextMode),
                                            std::to_string(r.adapterType),
                                            r.mono ? "0" : "1"};
    store::StoreState store;
    // Takes what the module's start prints, keeping it out of the picture bytes on `out`.
    std::ostringstream ignored;
    if (!store::startModule(launcher, "PLOTMOD.MSG", store, ignored)) return 1;
    auto chart = std::make_unique<plotmod::ChartState>();
    plotmod::takeLauncherArguments(store.arguments, *chart);

    // Menu 2, item 7 of WAVE becomes the four letters, two Enters and six Downs; item 1 is already
    // marked, so it needs no Down.
    std::vector<platform::Key> typed;
    for (char c : *ticker)
        typed.push_back(platform::ordinaryKey(c));
    typed.push_back(platform::ordinaryKey(platform::keys::kEnter));
    if (r.menu == 2) typed.push_back(platform::ordinaryKey(platform::keys::kEnter));
    for (int k = 1; k < r.item; ++k)
        typed.push_back(platform::extendedKey(platform::keys::kDown));
    std::size_t next = 0;
    int steps = 0;
    // The loop moves the cursor in `*chart` while it runs; the lambda reads it through this view
    // at every request for a key, and so knows when to stop.
    const plotmod::ChartState& state = *chart;
    auto nextKey = [&]() -> std::optional<platform::Key> {
        // The script goes first: the cursor is compared only once the ticker and the item have
        // been typed.
        if (next < typed.size()) return typed[next++];
        // Left until the cursor stands on its day; no more steps than there are days shown.
        if (cursor && state.cursor != *cursor && steps++ <= plotmod::kLastVisible)
            return platform::extendedKey(platform::keys::kLeft);
        return std::nullopt;
    };

    // Declared before the console, so it outlives the driver that the console owns and that fills
    // it.
    std::optional<platform::VideoMemory> picture;
    platform::Console console;
    console.backend = std::make_unique<ChartDriver>(nextKey, picture);
    gfx::GraphicsState graphics;
    plotmod::ChartScreen screen{console, graphics};
    tui::MessageCatalogue catalogue;
    plotmod::ChartSession session{screen, store, catalogue, *chart};
    plotmod::runChartLoop(session);
    // More than kLastVisible Lefts means the cursor did not reach its day, so a picture taken then
    // would show the wrong state and is refused like a missing one or one not in graphics mode.
    if (!picture || !picture->graphics || (cursor && steps > plotmod::kLastVisible)) {
        err << "ctrv chart: the chart of " << *ticker << " could not be drawn\n";
        return 1;
    }
    return writeOutput(r, *picture, out, err) ? 0 : 1;
}

}  // namespace ctrv
