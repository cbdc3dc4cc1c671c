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
    ASSERT_EQ(kMenuEntries.size(), std::size(expected));
    for (std::size_t i = 0; i < kMenuEntries.size(); ++i)
        EXPECT_EQ(childArguments(kMenuEntries[i], s), expected[i]) << kMenuEntries[i].title;
}

TEST(ChildArguments, CarryTheChartSettingsAndTheConsoleOption) {
    LaunchSettings s;
    s.programDir = "bin";
    s.marketDate = -3;
    s.adapterType = 2;
    s.colourFlag = 0;
    s.consoleOption = "--console=window";
    EXPECT_EQ(childArguments(kMenuEntries[5], s),
              (Argv{"bin/plotmod", "S", "-3", "0", "0", "3", "2", "0", "--console=window"}));
    s.graphicsOption = "--graphics=kitty";
    EXPECT_EQ(childArguments(kMenuEntries[5], s),
              (Argv{"bin/plotmod", "S", "-3", "0", "0", "3", "2", "0", "--console=window",
                    "--graphics=kitty"}));
    EXPECT_EQ(childArguments(kMenuEntries[0], s),
              (Argv{"bin/datamod", "S", "-3", "2", "1", "--console=window"}));
}

}  // namespace
}  // namespace ctrv
