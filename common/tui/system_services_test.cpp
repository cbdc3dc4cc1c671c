/*
 * Exercises the disk services on real files, checking return codes as well as the sizes handed
 * back. Each test sets up its own ScratchDir before it touches a file.
 */
#include "common/tui/system_services.h"

#include <gtest/gtest.h>

#include "platform/file_services.h"
#include "platform/testing/scratch_dir.h"

namespace tui {
namespace {

TEST(SystemServices, ExistenceAndSize) {
    platform::testing::ScratchDir dir;
    platform::testing::writeBytes("ABC.DAT", std::vector<std::uint8_t>(1234, 1));
    std::filesystem::create_directory("SUB");
    // The file was written in upper case, so this lookup must ignore case.
    EXPECT_EQ(fileExists("abc.dat"), 1);
    EXPECT_EQ(fileExists("C:\\ABC.DAT"), 1);
    EXPECT_EQ(fileExists("NONE.DAT"), 0);
    EXPECT_EQ(fileExists("SUB"), 0);  // a directory is not a file
    // 7 is no expected size, so it shows whether the call wrote to the reference.
    std::uint32_t bytes = 7;
    EXPECT_EQ(fileSize("ABC.DAT", bytes), 0);
    EXPECT_EQ(bytes, 1234u);
    bytes = 7;
    EXPECT_EQ(fileSize("NONE.DAT", bytes), platform::kFileNotFound);
    EXPECT_EQ(bytes, 7u);
}

TEST(SystemServices, RenameAndDeleteGiveErrorCodes) {
    platform::testing::ScratchDir dir;
    platform::testing::writeBytes("A.DAT", {1});
    platform::testing::writeBytes("B.DAT", {2});
    // The refusal must also leave A.DAT in place, because the next rename starts from it.
    EXPECT_NE(renameFile("A.DAT", "B.DAT"), 0);  // an existing target is never replaced
    EXPECT_EQ(renameFile("A.DAT", "C.DAT"), 0);
    EXPECT_EQ(fileExists("C.DAT"), 1);
    // A.DAT has become C.DAT by now, so the source is missing.
    EXPECT_EQ(renameFile("A.DAT", "D.DAT"), platform::kFileNotFound);
    EXPECT_EQ(deleteFile("C.DAT"), 0);
    EXPECT_EQ(deleteFile("C.DAT"), platform::kFileNotFound);
}

TEST(SystemServices, DiskFreeBytes) {
    platform::testing::ScratchDir dir;
    std::uint32_t bytes = 0;
    EXPECT_EQ(diskFreeBytes(0, bytes), 0);
    // Free space differs between machines, so only a lower bound can be checked.
    EXPECT_GT(bytes, 0u);
}

}  // namespace
}  // namespace tui
