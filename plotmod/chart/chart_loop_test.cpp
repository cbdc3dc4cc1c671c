#include "plotmod/chart/chart_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/parabolic_settings.h"
#include "analysis/plot_settings.h"
#include "common/store/block_io.h"
#include "common/store/price_file.h"
#include "graphics/canvas.h"
#include "graphics/modes.h"
#include "platform/file_services.h"
#include "platform/key_codes.h"
#include "platform/testing/child_process.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/table_cases.h"
#include "plotmod/chart/chart_redraw.h"
#include "plotmod/chart/picture_save.h"
#include "plotmod/session/menus.h"
#include "plotmod/testing/chart_fixture.h"

namespace plotmod {
namespace {

using platform::testing::forEachCase;

using namespace testing;

constexpr store::MarketDate kEnd = 3819;  // Friday 06/15/90

// A suite directory with one security, ACME, trading every weekday of the year to kEnd.
struct LoopChart : ChartFixture {
    platform::testing::ScratchDir dir;
    std::filesystem::path trvPlt = std::filesystem::path("DATA") / kPlotSettingsFile;

    explicit LoopChart(int adapterType = 5) : ChartFixture(adapterType) {
        std::filesystem::create_directory("DATA");
        store.parameters.dataDirectory = "DATA\\";
        const store::MarketDate first = kEnd - 400;
        const int h = store::createPriceFile("DATA\\", "ACME", "ACME INDUSTRIES", first, "C", "NY",
                                             "01", "A");
        EXPECT_GE(h, 0);
        store::PriceFileCaches caches;
        for (int d = first; d <= kEnd; ++d) {
            const auto day = static_cast<store::MarketDate>(d);
            if (!store::isTradingDay(day, store.parameters.holidayTable)) continue;
            const float close = 20.0f + static_cast<float>(d % 17) * 0.25f;
            store::copyDailyRecord(caches, h, first, day, {close + 1, close - 1, close, 500});
        }
        store::copyDailyRecord(caches, h, 0, 0, {});
        chart->chartEndDate = kEnd;
    }

    // ACME's chart as the prompt leaves it: menu 1 drawn, the window loaded and drawn.
    void openChart() {
        chart->constants = loadPlotSettings("DATA\\");
        drawMenu1Full(session);
        chart->ticker = "ACME";
        ASSERT_EQ(loadChartWindow(session).status, kLoaded);
        markWindowChanged(chart->stale);
        fullRedraw(session, RedrawCause::kNewTicker);
    }

    // The pixels of the rows below the last label: the date axis band, the prompt row and the
    // rating box.
    std::vector<int> lowerRows() const {
        std::vector<int> out;
        const platform::VideoMemory& v = fake.console.video;
        for (int y = textY(screen.layout, 22) + 1; y < v.height; ++y)
            for (int x = 0; x < v.width; ++x)
                out.push_back(pixel(x, y));
        return out;
    }

    std::array<std::uint8_t, store::kBlockSize> header() {
        std::array<std::uint8_t, store::kBlockSize> block{};
        store::PriceFileHeader ignored;
        const int h = store::openPriceFile("DATA\\", "ACME", ignored);
        EXPECT_GE(h, 0);
        EXPECT_EQ(store::readBlock(h, 1, block), 512);
        store::closePriceFile(h);
        return block;
    }

    // The pixels of the marked item's frame that are not in the value colour (as the mode
    // stores it).
    int brokenFramePixels() {
        const ItemFrame f = itemFrame(screen.layout, chart->markedItem);
        const int value = gfx::canvasFor(graphics, fake.console.video, screen.colours.value).value;
        int broken = 0;
        for (int x = f.left; x <= f.right; ++x)
            broken += (pixel(x, f.top) != value) + (pixel(x, f.bottom) != value);
        for (int y = f.top; y <= f.bottom; ++y)
            broken += (pixel(f.left, y) != value) + (pixel(f.right, y) != value);
        return broken;
    }
};

struct LoopFixture : ::testing::Test, LoopChart {};

TEST(ChartStart, AdapterRules) {
    struct Row {
        const char* parameterAdapter;
        int adapter, colour;
        int adapterAfter, colourAfter;
        bool keepsColours;
    };
    const Row rows[] = {
        {"VGA", 5, 1, 5, 1, true},  {"EGA", 3, 1, 3, 1, true},  {"VGA", 5, 0, 5, 0, false},
        {"CGA", 5, 1, 2, 0, false}, {"CGA", 3, 1, 2, 0, false}, {"CGA", 2, 1, 2, 1, false},
        {"CGA", 1, 0, 1, 0, false}, {"", 4, 1, 4, 1, false},    {"cga", 5, 1, 5, 1, true},
    };
    forEachCase(rows, [](const Row& r) {
        int adapter = r.adapter, colour = r.colour;
        applyCgaOverride(r.parameterAdapter, adapter, colour);
        EXPECT_EQ(adapter, r.adapterAfter) << r.parameterAdapter << " " << r.adapter;
        EXPECT_EQ(colour, r.colourAfter) << r.parameterAdapter << " " << r.adapter;
        EXPECT_EQ(keepsScreenColours(adapter, colour), r.keepsColours) << r.adapter;
    });
    for (int type : {0, 6, -1})
        EXPECT_FALSE(isChartAdapter(type)) << type;
    for (int type = 1; type <= 5; ++type)
        EXPECT_TRUE(isChartAdapter(type)) << type;
}

TEST_F(LoopFixture, LeavingAnUnchangedChartWritesNothing) {
    const auto before = header();
    chart->textMode = 16;  // no text mode: the colour text mode stands in for it
    type("ACME");
    keys({kEnter, kEsc, kEsc});
    runChartLoop(session);
    EXPECT_TRUE(fake.backend->keys.empty());
    EXPECT_FALSE(std::filesystem::exists(trvPlt));
    EXPECT_EQ(header(), before);
    EXPECT_EQ(gfx::currentMode(graphics, fake.console.video), 3);
    EXPECT_EQ(chart->chartEndDate, kEnd);
}

TEST_F(LoopFixture, AChangeIsWrittenOnceForTheChartLeft) {
    chart->ticker = "ACME";
    chart->constants.stochDays = 5;
    chart->parabolic = {'S', 11, 12, 13, 14};
    saveChangedSettings(session);  // no change reported: nothing is written
    EXPECT_FALSE(std::filesystem::exists(trvPlt));
    EXPECT_EQ(header()[kParabolicSideAt], 0);

    chart->settingsChanged = true;
    saveChangedSettings(session);
    EXPECT_FALSE(chart->settingsChanged);
    EXPECT_EQ(loadPlotSettings("DATA\\").stochDays, 5);
    ParabolicSettings read;
    loadParabolicSettings("DATA\\", "ACME", kEnd, read);
    EXPECT_EQ(read.paraSide, 'S');
    EXPECT_EQ(read.paraLongEntryDate, 11);
    EXPECT_EQ(read.paraHighestHighDate, 14);
}

TEST_F(LoopFixture, TheNextPromptReadsTheSavedPeriods) {
    chart->ticker = "ACME";
    chart->constants.stochDays = 5;
    chart->settingsChanged = true;
    keys({kEsc});
    runChartLoop(session);
    // Saved on the way back to the prompt and read there again, not the default 21.
    EXPECT_EQ(chart->constants.stochDays, 5);
    EXPECT_TRUE(std::filesystem::exists(trvPlt));
}

// The texts on the chart screen whenever a key is asked for.
struct NotingBackend : tui::testing::TypingBackend {
    std::vector<std::string> seen;
    platform::Key readKey(const platform::VideoMemory& video) override {
        for (const platform::TextTrace& t : video.textTrace)
            seen.push_back(t.text);
        return TypingBackend::readKey(video);
    }
};

// Constants that cannot be saved are not lost without a word: the prompt row says so, and the
// chart goes on. A full disk and a read-only folder each have their line.
TEST_F(LoopFixture, ASaveThatFailsIsToldOnThePromptRow) {
    auto owned = std::make_unique<NotingBackend>();
    NotingBackend& noting = *owned;
    fake.backend = owned.get();
    fake.typing = owned.get();
    fake.console.backend = std::move(owned);
    auto told = [&](const char* line) {
        return std::find(noting.seen.begin(), noting.seen.end(), line) != noting.seen.end();
    };
    const auto before = header();
    chart->ticker = "ACME";
    chart->constants.stochDays = 5;
    chart->settingsChanged = true;
    keys({kEsc});
    platform::setDiskChangeHook([](platform::DiskChange change, std::string_view) {
        return change == platform::DiskChange::kWrite ? int{platform::kOtherFailure} : 0;
    });
    runChartLoop(session);
    platform::setDiskChangeHook({});
    EXPECT_TRUE(told(kSettingsNotWrittenText));
    EXPECT_FALSE(std::filesystem::exists(trvPlt));
    EXPECT_EQ(header(), before);

    platform::testing::ReadOnlyFolder readOnly("DATA");
    const int status = platform::testing::inChildWithoutPrivilege([&] {
        noting.seen.clear();
        chart->settingsChanged = true;
        keys({kEsc});
        runChartLoop(session);
        EXPECT_TRUE(told(kSettingsReadOnlyText));
        return 0;
    });
    if (status == platform::testing::kNoUnprivilegedUser)
        GTEST_SKIP() << "no user without privilege";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(header(), before);
}

constexpr platform::Key kCtrlEnter = platform::ordinaryKey(platform::keys::kCtrlEnter);

// MACDI's dialog runs into the rating box; after it the box is drawn again, and the date axis
// and the key-functions prompt that the dialog gave back stay.
TEST_F(LoopFixture, MacdDialogLeavesTheLowerRowsAsTheyWere) {
    openChart();
    keys({kEnter, kEsc});  // menu 2, its first item MACDI
    runCommandLoop(session);
    const std::vector<int> before = lowerRows();
    keys({kCtrlEnter, kEsc, kEsc});  // Escape in the first field: nothing changes
    runCommandLoop(session);
    EXPECT_TRUE(fake.backend->keys.empty());
    EXPECT_EQ(chart->constants.macdShortDays, 12);
    EXPECT_TRUE(lowerRows() == before);
}

// A Zoom change that keeps the zoom's days (21 and 20 both show 21) still brings back the
// zoom's day ticks and dates under the axis line, which the dialog cleared with the prompt area.
TEST_F(LoopFixture, ZoomChangeDrawsTheZoomAxisAgain) {
    const auto drawnIn = [this](int top, int bottom) {
        int count = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x <= 510; ++x)
                count += pixel(x, y) != screen.colours.background;
        return count;
    };
    const int axis = dateAxisY(screen.layout);
    openChart();
    std::vector<platform::Key> toZoom{kUp};
    toZoom.insert(toZoom.end(), 30, kLeft);
    toZoom.push_back(kEsc);
    keys(toZoom);
    runCommandLoop(session);
    ASSERT_TRUE(screen.pane.zoomShown);
    const int ticks = drawnIn(axis + 3, axis + 3);
    ASSERT_EQ(ticks, 21);
    type("\n20\r");  // Ctrl+Enter, 20, Enter
    keys({kEsc});
    runCommandLoop(session);
    EXPECT_TRUE(fake.backend->keys.empty());
    EXPECT_EQ(chart->constants.zoomDays, 20);
    EXPECT_EQ(drawnIn(axis + 3, axis + 3), ticks);
    EXPECT_GT(drawnIn(axis + 6, axis + 13), 0);  // the first and last dates
}

// The parabolic dialog draws its label again even when nothing changes; the frame around the
// item stays whole.
TEST_F(LoopFixture, ParabolicDialogLeavesTheItemFrameWhole) {
    openChart();
    keys({kEnter, kDown, kDown, kDown, kDown, kDown, kDown, kEsc});
    runCommandLoop(session);
    ASSERT_EQ(chart->activeItem, 7);
    keys({kCtrlEnter, kEnter, kEsc, kEsc});  // the side kept, Escape at the same extreme day
    runCommandLoop(session);
    EXPECT_TRUE(fake.backend->keys.empty());
    EXPECT_FALSE(chart->settingsChanged);
    const ItemFrame f = itemFrame(screen.layout, 7);
    for (int x = f.left; x <= f.right; ++x) {
        ASSERT_EQ(pixel(x, f.top), screen.colours.value) << x;
        ASSERT_EQ(pixel(x, f.bottom), screen.colours.value) << x;
    }
}

// The marked item's frame stays whole after every redraw, on every layout and on both menus:
// the cursor's moves redraw the values and the band arrows beside it (and with Zoom marked the
// zoom window), the shifts the whole chart.
// The width and height of a PNG file, from its header chunk.
std::pair<int, int> pngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    auto word = [&head](std::size_t at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    return {word(16), word(20)};
}

TEST_F(LoopFixture, SaveKeyWritesANewPictureEachTimeAndSaysWhere) {
    EXPECT_EQ(pictureFileName("ACME", kEnd, 1), "ACME-1990-06-15.png");
    EXPECT_EQ(pictureFileName("ACME", kEnd, 3), "ACME-1990-06-15-3.png");
    openChart();
    savePictureCommand(session);
    EXPECT_EQ(pngSize("ACME-1990-06-15.png"), (std::pair{640, 480}));
    const std::vector<std::string> drawn = texts();
    EXPECT_EQ(drawn.back(), "Saved ACME-1990-06-15.png in the suite folder.");
    // A second picture of the same chart keeps the first.
    const auto first = std::filesystem::file_size("ACME-1990-06-15.png");
    savePictureCommand(session);
    EXPECT_EQ(texts().back(), "Saved ACME-1990-06-15-2.png in the suite folder.");
    EXPECT_EQ(std::filesystem::file_size("ACME-1990-06-15.png"), first);
    EXPECT_EQ(beeps(), 0);
    // A ticker that makes no file name saves nothing and says so.
    chart->ticker = "../ACME";
    savePictureCommand(session);
    EXPECT_EQ(texts().back(), "The picture could not be saved in the suite folder.");
    EXPECT_EQ(beeps(), 1);
}

TEST_F(LoopFixture, TheNextKeyBringsThePromptBack) {
    openChart();
    keys({{false, 'p'}, kLeft, kEsc});
    runCommandLoop(session);
    EXPECT_TRUE(std::filesystem::exists("ACME-1990-06-15.png"));
    const std::vector<std::string> drawn = texts();
    const auto notice =
        std::find(drawn.begin(), drawn.end(), "Saved ACME-1990-06-15.png in the suite folder.");
    ASSERT_NE(notice, drawn.end());
    EXPECT_NE(std::find(notice, drawn.end(), "Press F1 for description of key functions."),
              drawn.end());
}

TEST(LoopFrame, TheMarkedItemsFrameStaysWholeAfterEveryRedraw) {
    struct Row {
        int adapter;
        std::vector<platform::Key> toItem;
        const char* item;
    };
    const Row rows[] = {
        {5, {kUp}, "VGA, Zoom"},           {3, {kUp}, "EGA, Zoom"},
        {2, {kUp}, "CGA, Zoom"},           {1, {kUp}, "Hercules, Zoom"},
        {5, {kEnter, kUp}, "VGA, ZigZag"}, {1, {kDown}, "Hercules, Volume"},
        {2, {kEnter, kUp}, "CGA, ZigZag"},
    };
    forEachCase(rows, &Row::item, [](const Row& r) {
        LoopChart c(r.adapter);
        c.openChart();
        const std::vector<platform::Key> moves[] = {r.toItem,       {kLeft},       {kLeft},
                                                    {kRight},       {kCtrlLeft},   {{false, '5'}},
                                                    {{false, 'L'}}, {{false, 'R'}}};
        for (const std::vector<platform::Key>& step : moves) {
            c.keys(step);
            c.keys({kEsc});
            runCommandLoop(c.session);
            ASSERT_TRUE(c.fake.backend->keys.empty());
            EXPECT_EQ(c.brokenFramePixels(), 0) << "after key " << int{step.front().code};
        }
    });
}

}  // namespace
}  // namespace plotmod

namespace plotmod {
namespace {

TEST(ChartStart, TheLaunchersTickerIsArgument8) {
    using Args = std::vector<std::string>;
    const struct {
        Args arguments;
        const char* ticker;
    } cases[] = {
        {{"S", "3819", "0", "0", "3", "5", "1"}, ""},
        {{"S", "3819", "0", "0", "3", "5", "1", "ACME"}, "ACME"},
        {{"S", "3819", "0", "0", "3", "5", "1", "ABCDEFGH"}, "ABCDEFGH"},
        {{"S", "3819", "0", "0", "3", "5", "1", "ABCDEFGHI"}, ""},  // more than the prompt takes
        {{"S", "3819", "0", "0", "3", "5", "1", "ACME", "more"}, "ACME"},
    };
    forEachCase(cases, [](const auto& c) { EXPECT_EQ(launcherTicker(c.arguments), c.ticker); });
}

// The named chart is drawn without the prompt, and leaving it ends the program, after writing
// the constant changed on it.
TEST_F(LoopFixture, ANamedTickerIsChartedAtOnceAndLeavingItEnds) {
    keys({kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kCtrlEnter,
          platform::ordinaryKey(platform::keys::kCtrlD)});
    type("9");
    keys({kEnter, kEsc});
    runChartLoop(session, "ACME");
    EXPECT_TRUE(fake.backend->keys.empty());
    EXPECT_EQ(chart->ticker, "ACME");
    EXPECT_EQ(chart->chartEndDate, kEnd);
    EXPECT_FALSE(chart->settingsChanged);
    EXPECT_EQ(loadPlotSettings("DATA\\").rsiDays, 9);
    EXPECT_EQ(fake.typing->readsPastEnd, 0);  // no prompt asked for a ticker afterwards
}

// A named ticker that does not load leaves the prompt as a typed one does: its message, the
// ticker in the field for correcting, and the prompt's ways after that.
TEST_F(LoopFixture, ANamedTickerThatDoesNotLoadLeavesThePrompt) {
    keys({{true, platform::keys::kEnd}});
    type("X");  // NONEX, which is not on file either
    keys({kEnter, kEsc});
    runChartLoop(session, "NONE");
    EXPECT_TRUE(fake.backend->keys.empty());
    EXPECT_EQ(fake.typing->readsPastEnd, 0);
    EXPECT_EQ(chart->ticker, "NONEX");
}

}  // namespace
}  // namespace plotmod
