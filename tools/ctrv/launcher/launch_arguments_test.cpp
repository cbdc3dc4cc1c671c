/*
 * Pins the exact argument vectors, element by element, for the menu's programs and for a chart
 * opened on a ticker. Each test fills a LaunchSettings by hand and compares whole vectors, so a
 * changed order, count or number format fails. No program is started.
 */
#include "tools/ctrv/launcher/launch_arguments.h"

#include <gtest/gtest.h>

namespace ctrv {
namespace {

using Argv = std::vector<std::string>;

TEST(ChildArguments, AreTheLaunchersArgumentVector) {
    LaunchSettings s;
    s.programDir = "/suite/bin";
    s.marketDate = 17170;
    const Argv expected[] = {
        {"/suite/bin/datamod", "S", "17170", "2", "1"},
        {"/suite/bin/datamod", "S", "17170", "2", "2"},
        {"/suite/bin/datamod", "S", "17170", "2", "3"},
        {"/suite/bin/datamod", "S", "17170", "2", "4"},
        {"/suite/bin/datamod", "S", "17170", "2", "6"},
        {"/suite/bin/plotmod", "S", "17170", "0", "0", "3", "5", "1"},
    };
    // The programs' entries; the last, the scan, is a screen of the launcher's own.
    ASSERT_EQ(kMenuEntries.size(), std::size(expected) + 1);
    // Rows pair with menu entries by index, so reordering the menu means reordering the table. The
    // chart row's 5 and 1 come from the default adapter type and colour flag, which this test
    // leaves unset.
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(childArguments(kMenuEntries[i], s), expected[i]) << kMenuEntries[i].title;
    EXPECT_EQ(kMenuEntries.back().program, "");
    EXPECT_EQ(kMenuEntries.back().operation, kScanScreen);
    EXPECT_EQ(kMenuEntries[kChartEntry].program, "plotmod");
}

// The scan's chart: the ticker as one more argument after the chart's seven, all else kept.
TEST(ChildArguments, TheScansChartTakesTheTickerAfterTheSeven) {
    LaunchSettings s;
    s.programDir = "bin";
    s.marketDate = 17170;
    EXPECT_EQ(chartArguments(s, "ORBX"),
              (Argv{"bin/plotmod", "S", "17170", "0", "0", "3", "5", "1", "ORBX"}));
    s.adapterType = 3;
    s.colourFlag = 0;
    // With an option present, the ticker must land before it, not simply at the end.
    s.consoleOption = "--console=window";
    EXPECT_EQ(chartArguments(s, "AB-C"), (Argv{"bin/plotmod", "S", "17170", "0", "0", "3", "3", "0",
                                               "AB-C", "--console=window"}));
}

TEST(ChildArguments, CarryTheChartSettingsAndTheConsoleOption) {
    LaunchSettings s;
    s.programDir = "bin";
    // A negative date keeps its sign as plain decimal text, "-3".
    s.marketDate = -3;
    s.adapterType = 2;
    s.colourFlag = 0;
    s.consoleOption = "--console=window";
    EXPECT_EQ(childArguments(kMenuEntries[5], s),
              (Argv{"bin/plotmod", "S", "-3", "0", "0", "3", "2", "0", "--console=window"}));
    // The graphics option follows the console option.
    s.graphicsOption = "--graphics=kitty";
    EXPECT_EQ(childArguments(kMenuEntries[5], s),
              (Argv{"bin/plotmod", "S", "-3", "0", "0", "3", "2", "0", "--console=window",
                    "--graphics=kitty"}));
    // The graphics option is still set here, yet datamod's vector must leave it out and keep the
    // console option.
    EXPECT_EQ(childArguments(kMenuEntries[0], s),
              (Argv{"bin/datamod", "S", "-3", "2", "1", "--console=window"}));
}

}  // namespace
}  // namespace ctrv
