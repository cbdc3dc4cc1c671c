/*
 * Checks how DOS names turn into host paths, using real files in a scratch folder. The mapping
 * keeps its folder listings in state that outlives a single call, so the later tests first map a
 * name to get a listing kept, then change the folder and map again. The last test checks single
 * names and touches no disk.
 */
#include "platform/dos_path.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/file_services.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/table_cases.h"

namespace platform {
namespace {

using testing::ScratchDir;
using testing::writeBytes;

TEST(HostPath, DrivesAndLeadingSeparatorsMeanTheSuiteDirectory) {
    ScratchDir dir;
    mkdir("data", 0755);
    writeBytes("data/AAPL.DAT", {1});
    const char* same[] = {"C:\\DATA\\AAPL.dat", "DATA/AAPL.DAT", "data\\aapl.dat",
                          "\\data/aapl.DAT", "c:data\\\\AAPL.DAT"};
    // The last spelling loses its drive, splits at data, and has its two backslashes skipped
    // together before AAPL.DAT.
    for (const char* p : same)
        EXPECT_EQ(hostPath(p), "data/AAPL.DAT") << p;
    EXPECT_EQ(hostPath(""), ".");
    EXPECT_EQ(hostPath("\\"), ".");
    EXPECT_EQ(hostPath("C:"), ".");
}

TEST(HostPath, NewNamesAreUpperCase) {
    ScratchDir dir;
    mkdir("Data", 0755);
    // Neither data nor DATA exists, so the folder's listing supplies Data; new.dat matches nothing
    // inside it and falls back to upper case.
    EXPECT_EQ(hostPath("data\\new.dat"), "Data/NEW.DAT");
    EXPECT_EQ(hostPath("nodir\\x.dat"), "NODIR/X.DAT");
}

TEST(HostPath, ExactSpellingWinsOverOtherCases) {
    ScratchDir dir;
    writeBytes("abc.dat", {1});
    writeBytes("ABC.DAT", {2});
    writeBytes("Abc.Dat", {3});
    EXPECT_EQ(hostPath("Abc.Dat"), "Abc.Dat");
    // Capitals sort first: B is 0x42 and b is 0x62, so ABC.DAT comes before Abc.Dat and abc.dat.
    EXPECT_EQ(hostPath("aBC.dAT"), "ABC.DAT");  // first match in byte order
}

// A name made by another program after a listing of its folder was kept: found at once, whether
// the folder had changed just before the listing was read or long before.
TEST(HostPath, ANameAnotherProgramMadeIsFound) {
    struct Case {
        const char* name;
        // A wait lets the clock pass the folder's last change, so the listing counts as settled
        // and is trusted until the folder's stamp differs. Without it the listing may be unsettled
        // and is then read again regardless.
        std::chrono::milliseconds settle;
    };
    testing::forEachCase({Case{"folder changed just before", std::chrono::milliseconds(0)},
                          Case{"folder settled", std::chrono::milliseconds(30)}},
                         &Case::name, [](const Case& c) {
                             ScratchDir dir;
                             writeBytes("OTHER.DAT", {1});
                             std::this_thread::sleep_for(c.settle);
                             EXPECT_EQ(hostPath("new.dat"),
                                       "NEW.DAT");  // the listing is read and kept
                             // The child creates the file with a bare open in its own process, so
                             // nothing updates the parent's kept listing directly.
                             const pid_t child = fork();
                             ASSERT_GE(child, 0);
                             if (child == 0)
                                 _exit(::open("new.dat", O_CREAT | O_WRONLY, 0644) >= 0 ? 0 : 1);
                             int status = 0;
                             ASSERT_EQ(waitpid(child, &status, 0), child);
                             ASSERT_EQ(status, 0);
                             EXPECT_EQ(hostPath("NEW.DAT"), "new.dat");
                             EXPECT_EQ(hostPath("New.Dat"), "new.dat");
                         });
}

// The program's own creates, renames and deletes keep the listing true without its being read
// again: a name in another case is found, and once deleted is gone.
TEST(HostPath, OwnChangesKeepTheListingTrue) {
    ScratchDir dir;
    writeBytes("low.dat", {1});
    EXPECT_EQ(hostPath("LOW.DAT"), "low.dat");
    const int created = createFile("NEW.DAT");
    ASSERT_GE(created, 0);
    EXPECT_EQ(closeFile(created), 0);
    EXPECT_EQ(hostPath("new.dat"), "NEW.DAT");
    EXPECT_EQ(renameFile("LOW.DAT", "Moved.dat"), 0);
    // The rename maps its target too, so Moved.dat, matching no entry, was created in upper case.
    EXPECT_EQ(hostPath("moved.DAT"), "MOVED.DAT");
    EXPECT_EQ(hostPath("low.dat"), "LOW.DAT");
    writeBytes("gone.dat", {2});
    EXPECT_EQ(hostPath("GONE.DAT"), "gone.dat");
    EXPECT_EQ(deleteFile("GONE.DAT"), 0);
    // No entry matches any more, so both spellings fall back to upper case; a stale listing would
    // still answer gone.dat.
    EXPECT_EQ(hostPath("GONE.DAT"), "GONE.DAT");
    EXPECT_EQ(hostPath("Gone.dat"), "GONE.DAT");
}

TEST(IsPlainFileName, RefusesAnythingThatLeavesTheDirectory) {
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {{"AAPL", true},  {"NULXX.DAT", true}, {"", false},     {".", false},
                 {"..", false},   {"A/B", false},      {"A\\B", false}, {"C:X", false},
                 {"A\tB", false}, {"...", true},       {"A B", true}};
    // Only the names of one and two dots are refused, so three dots pass; the tab fails as a
    // control character below 0x20.
    testing::forEachCase(
        cases, [](const Case& c) { EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name; });
}

}  // namespace
}  // namespace platform
