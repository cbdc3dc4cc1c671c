/*
 * Checks the parabolic settings against real files in a scratch directory: the defaults, the exact
 * bytes on disk, and the cases where nothing may change. The fixture creates a new XYZ.DAT for
 * each test, and the tests pass an empty data directory so that file names stay relative. Saves
 * are judged by the raw bytes of the file, not only by loading them back.
 */
#include "analysis/parabolic_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "common/store/price_file.h"
#include "platform/testing/child_process.h"
#include "platform/testing/scratch_dir.h"

namespace plotmod {
namespace {

using platform::testing::readBytes;
using platform::testing::writeBytes;

struct ParabolicFixture : ::testing::Test {
    platform::testing::ScratchDir dir;
    // The body runs after dir has been constructed, so the scratch directory exists before XYZ.DAT
    // is created.
    ParabolicFixture() {
        const int h = store::createPriceFile("", "XYZ", "XYZ CORP", 3654, "", "", "", "");
        store::closePriceFile(h);
    }
};

TEST_F(ParabolicFixture, NeverSetSideGivesTheLongSideAtTheWindowEnd) {
    ParabolicSettings p;
    // Starting from 'S' shows that the load really sets the side; an 'L' could otherwise be left
    // over from before.
    p.paraSide = 'S';
    loadParabolicSettings("", "XYZ", 4000, p);
    EXPECT_EQ(p.paraSide, 'L');
    EXPECT_EQ(p.paraLongEntryDate, 4000);
    EXPECT_EQ(p.paraLowestLowDate, 4000);
    EXPECT_EQ(p.paraShortEntryDate, 4000);
    EXPECT_EQ(p.paraHighestHighDate, 4000);
}

TEST_F(ParabolicFixture, SaveWritesBytes91To99AndNothingElse) {
    std::vector<std::uint8_t> before = readBytes("XYZ.DAT");
    before[100] = 0x5A;  // a byte the chart does not own
    writeBytes("XYZ.DAT", before);

    // The initializer runs long entry, lowest low, short entry, highest high, but the file puts
    // short entry before lowest low. That is why 06 05 precedes 04 03 in the expected bytes. Two
    // different bytes per date also reveal a swapped byte order.
    const ParabolicSettings p{'S', 0x0102, 0x0304, 0x0506, 0x0708};
    saveParabolicSettings("", "XYZ", p);
    const std::vector<std::uint8_t> after = readBytes("XYZ.DAT");
    ASSERT_EQ(after.size(), before.size());
    const std::vector<std::uint8_t> expected{'S', 0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 0x08, 0x07};
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + 91, after.begin() + 100), expected);
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i < 91 || i > 99) {
            ASSERT_EQ(after[i], before[i]) << i;
        }
    }

    ParabolicSettings back;
    loadParabolicSettings("", "XYZ", 4000, back);
    EXPECT_EQ(back.paraSide, 'S');
    EXPECT_EQ(back.paraLongEntryDate, 0x0102);
    EXPECT_EQ(back.paraLowestLowDate, 0x0304);
    EXPECT_EQ(back.paraShortEntryDate, 0x0506);
    EXPECT_EQ(back.paraHighestHighDate, 0x0708);
}

TEST_F(ParabolicFixture, MissingFileLeavesTheSettingsAndWritesNothing) {
    const ParabolicSettings mine{'S', 1, 2, 3, 4};
    ParabolicSettings p = mine;
    loadParabolicSettings("", "NOPE", 4000, p);
    EXPECT_EQ(p.paraSide, 'S');
    EXPECT_EQ(p.paraHighestHighDate, 4);
    EXPECT_FALSE(saveParabolicSettings("", "NOPE", p));
    EXPECT_FALSE(std::filesystem::exists("NOPE.DAT"));
    // A ticker that cannot name a price file is refused just like a missing one.
    EXPECT_FALSE(saveParabolicSettings("", "..", p));
}

// A header that is no price file's is neither read as settings nor written.
TEST_F(ParabolicFixture, ADamagedHeaderIsNeitherReadNorWritten) {
    std::vector<std::uint8_t> damaged = readBytes("XYZ.DAT");
    damaged[51] = 0;  // no marker
    // With 'S' stored here, a load that ignored the missing marker would change the side from 'L'.
    damaged[91] = 'S';
    writeBytes("XYZ.DAT", damaged);
    ParabolicSettings p{'L', 1, 2, 3, 4};
    loadParabolicSettings("", "XYZ", 4000, p);
    EXPECT_EQ(p.paraSide, 'L');
    EXPECT_EQ(p.paraLongEntryDate, 1);
    EXPECT_FALSE(saveParabolicSettings("", "XYZ", {'S', 9, 9, 9, 9}));
    EXPECT_EQ(readBytes("XYZ.DAT"), damaged);
}

TEST_F(ParabolicFixture, AReadOnlyFolderIsReadAndNotWritten) {
    const std::vector<std::uint8_t> before = readBytes("XYZ.DAT");
    platform::testing::ReadOnlyFolder readOnly(dir.path());
    // A privileged user could write despite the folder's permissions, so the attempt runs in a
    // child without privilege.
    const int status = platform::testing::inChildWithoutPrivilege([] {
        ParabolicSettings p;
        loadParabolicSettings("", "XYZ", 4000, p);
        EXPECT_EQ(p.paraLongEntryDate, 4000);
        EXPECT_FALSE(saveParabolicSettings("", "XYZ", {'S', 9, 9, 9, 9}));
        return 0;
    });
    if (status == platform::testing::kNoUnprivilegedUser)
        GTEST_SKIP() << "no user without privilege";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readBytes("XYZ.DAT"), before);
}

}  // namespace
}  // namespace plotmod
