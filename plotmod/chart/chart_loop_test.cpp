#include "plotmod/chart/chart_loop.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "common/store/block_io.h"
#include "common/store/price_file.h"
#include "graphics/modes.h"
#include "platform/testing/scratch_dir.h"
#include "plotmod/chart/chart_fixture.h"
#include "plotmod/chart/parabolic_settings.h"
#include "plotmod/chart/plot_settings.h"

namespace plotmod {
namespace {

using namespace testing;

constexpr store::MarketDate kEnd = 3819;  // Friday 06/15/90

// A suite directory with one security, ACME, trading every weekday of the year to kEnd.
struct LoopFixture : ::testing::Test, ChartFixture {
    platform::testing::ScratchDir dir;
    std::filesystem::path trvPlt = std::filesystem::path("DATA") / kPlotSettingsFile;

    LoopFixture() {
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

    std::array<std::uint8_t, store::kBlockSize> header() {
        std::array<std::uint8_t, store::kBlockSize> block{};
        store::PriceFileHeader ignored;
        const int h = store::openPriceFile("DATA\\", "ACME", ignored);
        EXPECT_GE(h, 0);
        store::readBlock(h, 1, block);
        store::closePriceFile(h);
        return block;
    }
};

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
    for (const Row& r : rows) {
        int adapter = r.adapter, colour = r.colour;
        applyCgaOverride(r.parameterAdapter, adapter, colour);
        EXPECT_EQ(adapter, r.adapterAfter) << r.parameterAdapter << " " << r.adapter;
        EXPECT_EQ(colour, r.colourAfter) << r.parameterAdapter << " " << r.adapter;
        EXPECT_EQ(keepsScreenColours(adapter, colour), r.keepsColours) << r.adapter;
    }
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

}  // namespace
}  // namespace plotmod
