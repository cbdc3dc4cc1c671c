/*
 * Checks the plot settings file from both ends: bytes written by a save are inspected directly,
 * and hand-made files are given to the loader. The cases cover missing, empty, short and overlong
 * files, then saves that are refused. Each test that touches the disk makes its own scratch
 * directory first, because the file name is fixed and settings left by another test would change
 * the result.
 */
#include "analysis/plot_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "analysis/indicator_constants.h"
#include "platform/file_services.h"
#include "platform/testing/child_process.h"
#include "platform/testing/scratch_dir.h"

namespace plotmod {
namespace {

using platform::testing::readBytes;
using platform::testing::writeBytes;

TEST(PlotSettings, MissingFileGivesTheDefaults) {
    platform::testing::ScratchDir dir;
    const IndicatorConstants c = loadPlotSettings("");
    for (const ConstantRange& range : kConstantRanges) {
        EXPECT_EQ(c.*range.member, range.defaultValue) << range.name;
    }
}

TEST(PlotSettings, SaveWritesOneBlockOfWordsAndLoadReadsItBack) {
    platform::testing::ScratchDir dir;
    std::filesystem::create_directory("DATA");
    IndicatorConstants c;
    // Two different bytes show the order in the file: 0x02 comes first, then 0x01.
    c.macdShortDays = 0x0102;
    c.vaPctDays = 60;
    savePlotSettings("DATA\\", c);

    const std::vector<std::uint8_t> bytes = readBytes("DATA/TRV.PLT");
    ASSERT_EQ(bytes.size(), 512u);
    EXPECT_EQ(bytes[0], 0x02);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(bytes[2], 25);   // macdLongDays
    EXPECT_EQ(bytes[30], 49);  // phaseIntermediateDays
    EXPECT_EQ(bytes[42], 60);
    EXPECT_EQ(bytes[43], 0);
    for (std::size_t i = kPlotSettingsBytes; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], 0) << i;

    const IndicatorConstants back = loadPlotSettings("DATA\\");
    EXPECT_EQ(back.macdShortDays, 0x0102);
    EXPECT_EQ(back.vaPctDays, 60);
    // zoomDays was not changed before the save, so its default of 21 has to survive the round
    // trip.
    EXPECT_EQ(back.zoomDays, 21);
}

TEST(PlotSettings, SaveKeepsTheFileLengthAndRewritesBlockOne) {
    platform::testing::ScratchDir dir;
    // The 600 bytes reach 88 past the block. Bytes 0 to 511 are replaced, padding included, while
    // byte 512 must keep its 0xEE, so the save may not truncate the file.
    writeBytes("TRV.PLT", std::vector<std::uint8_t>(600, 0xEE));
    savePlotSettings("", IndicatorConstants{});
    const std::vector<std::uint8_t> bytes = readBytes("TRV.PLT");
    ASSERT_EQ(bytes.size(), 600u);
    EXPECT_EQ(bytes[0], 12);
    EXPECT_EQ(bytes[511], 0);
    EXPECT_EQ(bytes[512], 0xEE);
}

TEST(PlotSettings, ShortFileTakesTheDefaultForEveryWordItLacks) {
    platform::testing::ScratchDir dir;
    // Words 0..3 in full, half of word 4.
    writeBytes("TRV.PLT", {5, 0, 30, 0, 7, 0, 40, 0, 3});
    const IndicatorConstants c = loadPlotSettings("");
    EXPECT_EQ(c.macdShortDays, 5);
    EXPECT_EQ(c.macdLongDays, 30);
    EXPECT_EQ(c.macdSignalDays, 7);
    EXPECT_EQ(c.volOscPct1, 40);
    // The lone byte 3 is half a word, so the constant takes its default of 10 and not 3.
    EXPECT_EQ(c.volOscPct2, 10);
    EXPECT_EQ(c.vaPctDays, 21);

    writeBytes("TRV.PLT", {});
    EXPECT_EQ(loadPlotSettings("").stochDays, 21);
}

TEST(PlotSettings, WordsAreUnsigned) {
    std::array<std::uint8_t, 512> block{};
    // Bytes 18 and 19 are word 9, rsiDays. The value 0xFED4 has its top bit set, so this shows
    // that no bits are lost on the way in or out.
    block[18] = 0xD4;
    block[19] = 0xFE;
    const IndicatorConstants c = decodePlotSettings(block, 512);
    EXPECT_EQ(static_cast<std::uint16_t>(c.rsiDays), 0xFED4);
    const auto again = encodePlotSettings(c);
    EXPECT_EQ(again[18], 0xD4);
    EXPECT_EQ(again[19], 0xFE);
}

// A save that cannot be made says so and leaves no part of a file: a new file whose block was
// refused is deleted, a link's target is never written.
TEST(PlotSettings, ASaveThatFailsSaysSoAndLeavesNoPartOfAFile) {
    platform::testing::ScratchDir dir;
    // Only writes are made to fail. Creating the file still succeeds, which leads savePlotSettings
    // into the branch that deletes its own new file.
    platform::setDiskChangeHook([](platform::DiskChange change, std::string_view) {
        return change == platform::DiskChange::kWrite ? int{platform::kOtherFailure} : 0;
    });
    EXPECT_FALSE(savePlotSettings("", IndicatorConstants{}));
    // The hook must be removed here, or the later saves in this test would fail for the wrong
    // reason.
    platform::setDiskChangeHook({});
    EXPECT_FALSE(std::filesystem::exists("TRV.PLT"));

    writeBytes("ELSEWHERE", {1, 2, 3});
    std::filesystem::create_symlink("ELSEWHERE", "TRV.PLT");
    EXPECT_FALSE(savePlotSettings("", IndicatorConstants{}));
    EXPECT_EQ(readBytes("ELSEWHERE"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(std::filesystem::is_symlink("TRV.PLT"));

    std::filesystem::create_directory("DATA");
    // A good save comes first, so that there is a file whose bytes can be compared after the
    // refused one.
    EXPECT_TRUE(savePlotSettings("DATA\\", IndicatorConstants{}));
    const std::vector<std::uint8_t> saved = readBytes("DATA/TRV.PLT");
    platform::testing::ReadOnlyFolder readOnly("DATA");
    const int status = platform::testing::inChildWithoutPrivilege([] {
        IndicatorConstants c;
        // The saved file holds the default, so a 9 that got through would show up in the load
        // below.
        c.rsiDays = 9;
        EXPECT_FALSE(savePlotSettings("DATA\\", c));
        EXPECT_EQ(loadPlotSettings("DATA\\").rsiDays, IndicatorConstants{}.rsiDays);
        return 0;
    });
    // Without an unprivileged user the child proves nothing, so this is tested before the status
    // is compared with 0.
    if (status == platform::testing::kNoUnprivilegedUser)
        GTEST_SKIP() << "no user without privilege";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readBytes("DATA/TRV.PLT"), saved);
}

}  // namespace
}  // namespace plotmod
