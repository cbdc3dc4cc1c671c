#include "platform/dos_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
    for (const char* p : same)
        EXPECT_EQ(hostPath(p), "data/AAPL.DAT") << p;
    EXPECT_EQ(hostPath(""), ".");
    EXPECT_EQ(hostPath("\\"), ".");
    EXPECT_EQ(hostPath("C:"), ".");
}

TEST(HostPath, NewNamesAreUpperCase) {
    ScratchDir dir;
    mkdir("Data", 0755);
    EXPECT_EQ(hostPath("data\\new.dat"), "Data/NEW.DAT");
    EXPECT_EQ(hostPath("nodir\\x.dat"), "NODIR/X.DAT");
}

TEST(HostPath, ExactSpellingWinsOverOtherCases) {
    ScratchDir dir;
    writeBytes("abc.dat", {1});
    writeBytes("ABC.DAT", {2});
    writeBytes("Abc.Dat", {3});
    EXPECT_EQ(hostPath("Abc.Dat"), "Abc.Dat");
    EXPECT_EQ(hostPath("aBC.dAT"), "ABC.DAT");  // first match in byte order
}

TEST(IsPlainFileName, RefusesAnythingThatLeavesTheDirectory) {
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {{"AAPL", true},  {"NULXX.DAT", true}, {"", false},     {".", false},
                 {"..", false},   {"A/B", false},      {"A\\B", false}, {"C:X", false},
                 {"A\tB", false}, {"...", true},       {"A B", true}};
    testing::forEachCase(
        cases, [](const Case& c) { EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name; });
}

}  // namespace
}  // namespace platform
