/*
 * Exercises the file services against real files in a scratch folder: byte helpers plant and check
 * the contents, and the services are called in between, often with names in another case than on
 * disk. Services that yield a handle report failure as a negated error code, while those that only
 * succeed or fail return 0 or the positive code. Relative names resolve inside the ScratchDir, so
 * it is constructed before a file is touched. The disk change hook outlives the call that sets it,
 * so tests that install one also clear it.
 */
#include "platform/file_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/child_process.h"
#include "platform/testing/scratch_dir.h"

namespace platform {
namespace {

using testing::readBytes;
using testing::ScratchDir;
using testing::writeBytes;

TEST(FileServices, CreateKeepsExistingContentsAndWritesWhereSought) {
    ScratchDir dir;
    // The name on disk is upper case and the service is given lower case, so the test also needs
    // names to match without regard to case.
    writeBytes("OLD.DAT", {1, 2, 3, 4});
    int h = createFile("old.dat");
    ASSERT_GE(h, 0);
    // With the position at 1, the single byte replaces the 2, turning 1 2 3 4 into 1 9 3 4. A
    // create that emptied the file would lose the 3 and 4.
    ASSERT_EQ(seekFile(h, 1), 1);
    std::array<std::uint8_t, 1> nine{9};
    EXPECT_EQ(writeFile(h, nine), 1);
    EXPECT_EQ(closeFile(h), 0);
    EXPECT_EQ(readBytes("OLD.DAT"), (std::vector<std::uint8_t>{1, 9, 3, 4}));
}

TEST(FileServices, ReadStopsAtTheEnd) {
    ScratchDir dir;
    writeBytes("A.DAT", {5, 6, 7});
    int h = openFile("a.dat", Access::kRead);
    ASSERT_GE(h, 0);
    std::array<std::uint8_t, 8> buf{};
    // The buffer holds 8 bytes but the file only 3, so the count comes back short. A further read
    // at the end gives 0, which is not an error.
    EXPECT_EQ(readFile(h, buf), 3);
    EXPECT_EQ(readFile(h, buf), 0);
    // The offset counts from the start of the file: 2 leaves one byte to read, the 7, which lands
    // at the front of the buffer.
    EXPECT_EQ(seekFile(h, 2), 2);
    EXPECT_EQ(readFile(h, buf), 1);
    EXPECT_EQ(buf[0], 7);
    EXPECT_EQ(closeFile(h), 0);
}

TEST(FileServices, FailuresAreDosErrors) {
    ScratchDir dir;
    // A missing last component and a missing folder on the way to it are told apart. The sign
    // differs too: open and create negate the code because a non-negative result is a handle,
    // while delete and rename return it as it is.
    EXPECT_EQ(openFile("MISSING.DAT"), -kFileNotFound);
    EXPECT_EQ(openFile("NODIR\\MISSING.DAT"), -kPathNotFound);
    EXPECT_EQ(createFile("NODIR\\NEW.DAT"), -kPathNotFound);
    mkdir("SUB", 0755);
    EXPECT_EQ(openFile("sub"), -kAccessDenied);  // a directory is no file
    EXPECT_EQ(deleteFile("MISSING.DAT"), kFileNotFound);
    EXPECT_EQ(renameFile("MISSING.DAT", "X.DAT"), kFileNotFound);
}

TEST(FileServices, RenameNeverReplacesAnExistingFile) {
    ScratchDir dir;
    writeBytes("A.DAT", {1});
    writeBytes("TEMP.DAT", {2});
    EXPECT_EQ(renameFile("a.dat", "temp.dat"), kAccessDenied);
    EXPECT_EQ(readBytes("TEMP.DAT"), std::vector<std::uint8_t>{2});
    // This rename succeeds only if the refused one left A.DAT in place.
    EXPECT_EQ(renameFile("a.dat", "b.dat"), 0);
    EXPECT_EQ(readBytes("B.DAT"), std::vector<std::uint8_t>{1});
    EXPECT_FALSE(findFile("A.DAT").found);
}

TEST(FileServices, FindDeleteAndFreeSpace) {
    ScratchDir dir;
    // Mixed case on disk is still found by the upper case name and deleted by the lower case one.
    writeBytes("Size.Dat", std::vector<std::uint8_t>(700));
    FileEntry e = findFile("SIZE.DAT");
    EXPECT_TRUE(e.found);
    EXPECT_EQ(e.size, 700);
    EXPECT_EQ(deleteFile("size.dat"), 0);
    EXPECT_FALSE(findFile("SIZE.DAT").found);
    EXPECT_GT(diskFreeBytes(0), 0);
    // Failure is -1, not 0, so it can't be confused with a full disk.
    EXPECT_EQ(diskFreeBytes(-1), -1);
}

TEST(FileServices, ReplaceTakesTheNameWholeAndNeverALink) {
    ScratchDir dir;
    writeBytes("NEW.TMP", {1, 2});
    writeBytes("OLD.DAT", {9});
    // Unlike renameFile, an existing target is overwritten. Afterwards the target holds exactly
    // the source's two bytes and the source name is gone.
    EXPECT_EQ(replaceFile("new.tmp", "old.dat"), 0);
    EXPECT_EQ(readBytes("OLD.DAT"), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_FALSE(findFile("NEW.TMP").found);
    writeBytes("NEW.TMP", {3});
    EXPECT_EQ(replaceFile("NEW.TMP", "FRESH.DAT"), 0);  // no target at all
    EXPECT_EQ(readBytes("FRESH.DAT"), std::vector<std::uint8_t>{3});
    EXPECT_EQ(replaceFile("MISSING.TMP", "FRESH.DAT"), kFileNotFound);

    writeBytes("ELSEWHERE", {7});
    std::filesystem::create_symlink("ELSEWHERE", "LINKED.DAT");
    writeBytes("NEW.TMP", {4});
    EXPECT_EQ(replaceFile("NEW.TMP", "LINKED.DAT"), kAccessDenied);
    // is_symlink looks at the link itself, so this proves that the refused call did not swap the
    // link for a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink("LINKED.DAT"));
    mkdir("SUB", 0755);
    EXPECT_EQ(replaceFile("NEW.TMP", "SUB"), kAccessDenied);
    EXPECT_EQ(readBytes("ELSEWHERE"), std::vector<std::uint8_t>{7});
}

// A link is read through, never written through: its target is some other file of the user's.
TEST(FileServices, ALinkOpensForReadingOnly) {
    ScratchDir dir;
    writeBytes("ELSEWHERE", {7});
    std::filesystem::create_symlink("ELSEWHERE", "LINKED.DAT");
    const int reading = openFile("LINKED.DAT", Access::kRead);
    ASSERT_GE(reading, 0);
    EXPECT_EQ(closeFile(reading), 0);
    EXPECT_EQ(openFile("LINKED.DAT", Access::kReadWrite), -kAccessDenied);
    EXPECT_EQ(createFile("LINKED.DAT"), -kAccessDenied);
    // The target of this link does not exist. Creating through the link would bring NOWHERE into
    // being, which the exists check below would notice.
    std::filesystem::create_symlink("NOWHERE", "DANGLING.DAT");
    EXPECT_EQ(createFile("DANGLING.DAT"), -kAccessDenied);
    EXPECT_FALSE(std::filesystem::exists("NOWHERE"));
    EXPECT_EQ(readBytes("ELSEWHERE"), std::vector<std::uint8_t>{7});
}

TEST(FileServices, AFolderWithoutWritePermissionTakesNoChange) {
    ScratchDir dir;
    mkdir("DATA", 0755);
    // Checked before the folder is made read-only, so the false result in the child comes from the
    // permission and not from the path.
    EXPECT_TRUE(folderWritable("DATA\\"));
    testing::ReadOnlyFolder readOnly("DATA");
    // Permission bits do not hold back a privileged user, so the checks run in a child without
    // privilege. The status is the lambda's 0, or kNoUnprivilegedUser when no such user can be
    // had, which skips the test.
    const int status = testing::inChildWithoutPrivilege([] {
        EXPECT_FALSE(folderWritable("DATA\\"));
        EXPECT_LT(createFile("DATA\\NEW.DAT"), 0);
        return 0;
    });
    if (status == testing::kNoUnprivilegedUser) GTEST_SKIP() << "no user without privilege";
    EXPECT_EQ(status, 0);
}

// The seam of the fault and kill tests: each change asks the hook first, and an error it gives
// fails the change before the disk is touched.
TEST(FileServices, TheDiskChangeHookSeesEveryChangeAndCanRefuseIt) {
    ScratchDir dir;
    std::vector<DiskChange> seen;
    // The hook captures `seen` by reference, so it has to be cleared before `seen` goes out of
    // scope. Only the rename is refused; the other changes are recorded and let through.
    setDiskChangeHook([&](DiskChange change, std::string_view) {
        seen.push_back(change);
        return change == DiskChange::kRename ? kAccessDenied : 0;
    });
    const int handle = createFile("A.DAT");
    ASSERT_GE(handle, 0);
    const std::uint8_t byte = 7;
    EXPECT_EQ(writeFile(handle, std::span(&byte, 1)), 1);
    EXPECT_EQ(closeFile(handle), 0);
    EXPECT_EQ(flushFile("A.DAT"), 0);
    EXPECT_EQ(renameFile("A.DAT", "B.DAT"), kAccessDenied);
    EXPECT_TRUE(findFile("A.DAT").found);
    EXPECT_EQ(deleteFile("A.DAT"), 0);
    setDiskChangeHook({});
    // The refused rename is listed because the hook records before it answers. Closing and finding
    // a file leave no entry, as they change nothing on the disk.
    EXPECT_EQ(seen,
              (std::vector<DiskChange>{DiskChange::kCreate, DiskChange::kWrite, DiskChange::kFlush,
                                       DiskChange::kRename, DiskChange::kDelete}));
    const int other = createFile("C.DAT");  // without a hook nothing is asked
    ASSERT_GE(other, 0);
    EXPECT_EQ(closeFile(other), 0);
    EXPECT_EQ(seen.size(), 5u);
}

// The services on an open handle: its length, a cut, and a force that names its file to the hook.
TEST(FileServices, AnOpenFileIsMeasuredCutAndForced) {
    ScratchDir dir;
    writeBytes("A.DAT", std::vector<std::uint8_t>(700, 1));
    const int handle = openFile("a.dat");
    ASSERT_GE(handle, 0);
    EXPECT_EQ(fileLength(handle), 700);
    std::vector<std::pair<DiskChange, std::string>> seen;
    setDiskChangeHook([&](DiskChange change, std::string_view path) {
        // The path arrives as a view, so it is copied to remain valid after the hook returns.
        seen.emplace_back(change, std::string(path));
        // The current change is already in `seen` here, so the third call is the one refused: the
        // cut to 512 is first, the flush second, the cut to 100 third.
        return seen.size() == 3 ? kAccessDenied : 0;
    });
    EXPECT_EQ(truncateFile(handle, 512), 0);
    EXPECT_EQ(flushHandle(handle), 0);
    EXPECT_EQ(truncateFile(handle, 100), kAccessDenied);  // refused before the disk is touched
    setDiskChangeHook({});
    EXPECT_EQ(fileLength(handle), 512);
    ASSERT_EQ(seen.size(), 3u);
    // A cut has no kind of its own and is announced as a write.
    EXPECT_EQ(seen[0].first, DiskChange::kWrite);
    EXPECT_EQ(seen[1].first, DiskChange::kFlush);
    // The file was opened as "a.dat", yet the hook is told a path ending in the name as it stands
    // on disk.
    EXPECT_TRUE(seen[1].second.ends_with("/A.DAT")) << seen[1].second;
    EXPECT_EQ(truncateFile(handle, -1), kOtherFailure);
    EXPECT_EQ(closeFile(handle), 0);
    EXPECT_EQ(readBytes("A.DAT"), std::vector<std::uint8_t>(512, 1));
    // The handle number is still known here but no longer open, so both services must report an
    // error.
    EXPECT_LT(fileLength(handle), 0);  // closed
    EXPECT_NE(flushHandle(handle), 0);
}

TEST(FileServices, TheBootIdentityStaysTheSameWhileTheMachineRuns) {
    const std::string boot = bootIdentity();
    if (boot.empty()) GTEST_SKIP() << "this system does not tell its boot identity";
    // Two calls must agree, since an identity that varied between calls could not tell one boot
    // from the next.
    EXPECT_EQ(bootIdentity(), boot);
    EXPECT_EQ(boot.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace platform
