/*
 * Checks the start sequence and the parameter load against real files in scratch directories.
 * Records are built with encodeSystemParameters, written under the name the load opens, and read
 * back through startModule or loadSystemParameters. The load tests pass the current day as a
 * number, so the holiday results do not depend on the clock. Each test that needs a file must
 * create its ScratchDir before it writes, because the files are named without a path.
 */
#include "common/store/module_start.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/testing/child_process.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/table_cases.h"

namespace store {
namespace {

using platform::testing::forEachCase;
using platform::testing::ScratchDir;
using platform::testing::writeBytes;

// Sets just the two holidays that holidayReminderDue looks at, plus a directory without a closing
// backslash and a screen colour of 2, by which a test can tell that the record was really decoded.
// The bytes are copied into a vector because writeBytes takes one.
std::vector<std::uint8_t> recordWithHolidays(int first, int eighth) {
    SystemParameters p;
    p.dataDirectory = "C:\\DATA";
    p.colours.screenFg = 2;
    p.holidayTable[0] = static_cast<MarketDate>(first);
    p.holidayTable[7] = static_cast<MarketDate>(eighth);
    auto block = encodeSystemParameters(p);
    return {block.begin(), block.end()};
}

TEST(ModuleStart, RefusesUnlessArgumentOneBeginsWithCapitalS) {
    ScratchDir dir;
    // The cases cover no argument at all, an empty first argument and a small s, then show that
    // only the first letter counts. No parameter file is written, so the started cases also prove
    // that a missing one prints nothing.
    struct Case {
        std::vector<std::string> args;
        bool started;
    } cases[] = {{{}, false},    {{""}, false}, {{"s", "100"}, false},
                 {{"X"}, false}, {{"S"}, true}, {{"Start", "100"}, true}};
    forEachCase(cases, [](const Case& c) {
        StoreState state;
        std::ostringstream out;
        EXPECT_EQ(startModule(c.args, "DATAMOD.MSG", state, out), c.started);
        EXPECT_EQ(out.str(), c.started ? "" : "Please type CTRV <CR> to Start OLM Vantrel\n");
    });
}

TEST(ModuleStart, TakesTheContextAndFixesTheSettings) {
    ScratchDir dir;
    StoreState state;
    std::ostringstream out;
    // Argument 4 has no leading digits on purpose; it is read as 0 further down.
    ASSERT_TRUE(startModule({"S", "9876", "2", "x7"}, "PLOTMOD.MSG", state, out));
    EXPECT_EQ(state.lastMarketDate, 9876);
    EXPECT_EQ(state.dateFormat, "MDY/");
    EXPECT_FALSE(state.decimalPrices);
    EXPECT_EQ(state.helpAutoClose, 0);
    EXPECT_EQ(state.catalogueName, "PLOTMOD.MSG");
    for (std::size_t k = 0; k < 22; ++k)
        EXPECT_EQ(state.fieldNumberList[k], static_cast<int>(k));
    EXPECT_EQ(launcherArgument(state.arguments, 3), 2);
    EXPECT_EQ(launcherArgument(state.arguments, 4), 0);  // non-numeric
    EXPECT_EQ(launcherArgument(state.arguments, 7), 0);  // missing
    // Leading blanks are skipped and the number ends at the first character that is no digit.
    EXPECT_EQ(launcherArgument({"S", " 12abc"}, 2), 12);
    EXPECT_EQ(launcherArgument({"S", "-5"}, 2), -5);
}

// A data directory outside the suite directory would send every change of both programs there:
// they say so and end before anything is opened.
TEST(ModuleStart, RefusesADataDirectoryOutsideTheSuite) {
    // An empty directory, a rooted path and a drive prefix are accepted. Refused are paths that
    // climb above their start, with either kind of slash, a control character, and a colon after
    // the first path part. In the control character case the hex escape ends at T; a letter from A
    // to F in that place would be taken into the escape.
    struct Case {
        const char* directory;
        bool inside;
    } cases[] = {
        {"C:\\DATA", true},
        {"DATA\\", true},
        {"", true},
        {"\\STOCKS\\DATA", true},
        {".\\DATA", true},
        {"A:DATA\\", true},
        {"..", false},
        {"..\\DATA", false},
        {"C:\\..\\..\\X", false},
        {"DATA\\..\\..", false},
        {"DATA/../..", false},
        {"D\x01TA", false},
        {"DATA\\C:X", false},
    };
    forEachCase(cases, &Case::directory, [](const Case& c) {
        // Tests the rule by itself first, then through a stored record and the whole start, so a
        // failure shows which of the two is at fault.
        EXPECT_EQ(dataDirectoryRefusal(c.directory).empty(), c.inside);
        ScratchDir dir;
        SystemParameters p;
        p.dataDirectory = c.directory;
        const auto block = encodeSystemParameters(p);
        writeBytes("SYSPARMS.IDX", {block.begin(), block.end()});
        StoreState state;
        std::ostringstream out;
        EXPECT_EQ(startModule({"S", "100"}, "PLOTMOD.MSG", state, out), c.inside);
        if (!c.inside) {
            // The message must quote the directory as it was stored, so that the user can
            // recognise the entry.
            EXPECT_NE(out.str().find("outside the suite directory"), std::string::npos);
            EXPECT_NE(out.str().find(c.directory), std::string::npos);
        }
    });
}

TEST(SystemParametersLoad, MissingFileLeavesThingsEmptyButLegible) {
    ScratchDir dir;
    StoreState state;
    loadSystemParameters(state, 9000);
    EXPECT_FALSE(state.parametersRead);
    EXPECT_EQ(state.parameters.dataDirectory, "");
    EXPECT_EQ(state.parameters.holidayTable, HolidayTable{});
    // Only the difference matters: equal colours would make the screen unreadable.
    EXPECT_NE(state.parameters.colours.screenFg, state.parameters.colours.screenBg);
    // The first holiday is 0 here, yet no reminder is due because no record was read.
    EXPECT_FALSE(holidayReminderDue(state));
}

TEST(SystemParametersLoad, ExistingFileIsTakenAsItStands) {
    ScratchDir dir;
    writeBytes("SYSPARMS.IDX", recordWithHolidays(8800, 9100));
    StoreState state;
    loadSystemParameters(state, 9000);
    EXPECT_TRUE(state.parametersRead);
    // The load has added the closing backslash to the stored C:\DATA.
    EXPECT_EQ(state.parameters.dataDirectory, "C:\\DATA\\");
    EXPECT_EQ(state.parameters.colours.screenFg, 2);
    EXPECT_EQ(state.parameters.colours.screenBg, 0);  // no default mixed in
}

// A suite that may only be read is still read: the record is opened for reading only.
TEST(SystemParametersLoad, AReadOnlySuiteIsRead) {
    ScratchDir dir;
    writeBytes("SYSPARMS.IDX", recordWithHolidays(8800, 9100));
    // Must come after the write, which needs a writable folder. Being declared after dir, it is
    // also destroyed before it.
    platform::testing::ReadOnlyFolder readOnly(dir.path());
    // The load runs in a child without privilege, since a privileged user could open the file for
    // writing despite the folder's protection and the test would prove nothing.
    const int status = platform::testing::inChildWithoutPrivilege([] {
        StoreState state;
        loadSystemParameters(state, 9000);
        EXPECT_TRUE(state.parametersRead);
        EXPECT_EQ(state.parameters.dataDirectory, "C:\\DATA\\");
        return 0;
    });
    // GTEST_SKIP leaves the test here, so the check below never sees this special status.
    if (status == platform::testing::kNoUnprivilegedUser)
        GTEST_SKIP() << "no user without privilege";
    EXPECT_EQ(status, 0);
}

TEST(SystemParametersLoad, HolidayReminder) {
    // With today at 9000, an eighth holiday on 9000 is not yet past while 8999 is. A first holiday
    // of 0 is enough by itself, but −5 is not, because the test is for exactly 0.
    struct Case {
        int first, eighth, today;
        bool due;
    } cases[] = {{0, 9100, 9000, true},
                 {8800, 9100, 9000, false},
                 {8800, 9000, 9000, false},
                 {8800, 8999, 9000, true},
                 {-5, 9100, 9000, false}};
    forEachCase(cases, [](const Case& c) {
        ScratchDir dir;
        // Written in small letters, so the cases that expect a reminder also need the load to find
        // the file under that spelling.
        writeBytes("sysparms.idx", recordWithHolidays(c.first, c.eighth));
        StoreState state;
        loadSystemParameters(state, static_cast<MarketDate>(c.today));
        EXPECT_EQ(holidayReminderDue(state), c.due) << c.first << " " << c.eighth;
    });
}

TEST(SystemParametersLoad, DamagedFilesNeverCrash) {
    ScratchDir dir;
    // No bytes, a single byte, a run of 0xFF and a file of 4096 bytes, of which the load asks for
    // one block only.
    std::vector<std::vector<std::uint8_t>> files = {
        {}, {0x41}, std::vector<std::uint8_t>(511, 0xFF), std::vector<std::uint8_t>(4096, 0x80)};
    forEachCase(files, [](const std::vector<std::uint8_t>& bytes) {
        writeBytes("SYSPARMS.IDX", bytes);
        StoreState state;
        loadSystemParameters(state, 9000);
        // Damage does not count as missing: a single byte read is enough to set the flag, and only
        // the empty file leaves it false.
        EXPECT_EQ(state.parametersRead, !bytes.empty());
        // The limit holds for the directory after the load has seen to its closing backslash.
        EXPECT_LE(state.parameters.dataDirectory.size(), 15u);
        EXPECT_LE(state.parameters.adapterType.size(), 3u);
    });
}

}  // namespace
}  // namespace store
