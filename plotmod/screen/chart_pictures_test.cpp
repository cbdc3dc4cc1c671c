// Golden pictures of whole chart screens in every mode the adapters select: a mismatch keeps
// this run's picture beside the expected one, a missing one is written and fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/snapshot.h"
#include "plotmod/screen/chart_drawing.h"
#include "plotmod/testing/chart_drawing_fixture.h"
#include "tests/e2e/snapshot_compare.h"

namespace plotmod {
namespace {

namespace fs = std::filesystem;
using testing::DrawnChart;

struct Picture {
    const char* name;
    int adapterType;
    bool colourDisplay;
    int menu, item;
};

// The value display of the cursor day and the markers, as the chart loop draws them.
void drawValues(DrawnChart& c, int cursor) {
    ChartScreen& s = c.f.screen;
    const auto k = static_cast<std::size_t>(cursor);
    const auto slot = static_cast<std::size_t>(slotOf(cursor));
    const int value = s.colours.value;
    printDateBox(s, c.window.date[slot]);
    printPrice(s, 1, 69, 10, value, c.window.close[slot]);
    printFloatValue(s, 4, 70, 9, value, c.bands.upLimit[k]);
    printFloatValue(s, 5, 70, 9, value, -c.rating.closePct[k]);
    printWholeNumber(s, 8, 70, 9, value, -1234);
    drawPriceAxis(s, c.window.priceCeiling, c.window.priceFloor);
    drawBandArrows(s, c.rating, cursor);
    drawDirectionMarker(s, 0);
    printRatings(s, 0.91f, 0.125f);
}

TEST(ChartPictures, EveryModeOfTheAdapterTable) {
    const Picture pictures[] = {
        {"mode20_macdi", 1, false, 2, 1},       {"mode6_adx", 2, false, 1, 9},
        {"mode14_split_volume", 3, true, 1, 3}, {"mode15_rsi", 5, false, 1, 10},
        {"mode16_macdi", 5, true, 2, 1},        {"mode16_zoom", 5, true, 1, 12},
        {"mode16_para", 5, true, 2, 7},
    };
    const fs::path snaps = fs::path(::testing::TempDir()) / "chart_pictures";
    fs::remove_all(snaps);
    constexpr int kCursor = 100;
    for (const Picture& p : pictures) {
        DrawnChart c(p.adapterType, p.colourDisplay);
        c.draw(p.menu, p.item, kCursor);
        drawValues(c, kCursor);
        ASSERT_TRUE(platform::writeSnapshot(c.f.console.video, snaps.string() + "/", p.name));
    }
    // The expected pictures stand beside this source file.
    const fs::path expected = fs::path(__FILE__).parent_path() / "pictures";
    ASSERT_TRUE(expected.is_absolute()) << "built without the source's full path: " << expected;
    fs::create_directories(expected);
    std::vector<std::string> report;
    const bool same = e2e::compareSnapshots(expected, snaps, report);
    std::string text;
    for (const std::string& line : report)
        text += line + "\n";
    EXPECT_TRUE(same) << text;
}

}  // namespace
}  // namespace plotmod
