/*
 * Runs the headless backend through its factory with small key scripts and checks the keys
 * returned, the moment each snapshot is written, and the exit statuses. Snapshots due are written
 * by readKey or finish, so the tests change a cell between calls and look for the change in the
 * files. Scripts and snapshots use relative paths, so a ScratchDir must exist before the script is
 * written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/backends.h"
#include "platform/testing/scratch_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Writes the script to keys.txt in the current folder as binary, so line ends reach the parser
// unchanged. The default prefix ends in a slash and so puts the snapshots in a folder of their
// own.
Options scripted(const std::string& keys, const std::string& snap = "snap/") {
    std::ofstream("keys.txt", std::ios::binary) << keys;
    Options options;
    options.console = ConsoleKind::kHeadless;
    options.keysFile = "keys.txt";
    options.snapPrefix = snap;
    return options;
}

// A missing file gives an empty string, whose element 0 is the null character, so a comparison
// with it fails without reading out of range.
std::string firstRow(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

TEST(HeadlessBackend, DeliversKeysAndTakesSnapshotsWhenTheNextKeyIsAskedFor) {
    testing::ScratchDir dir;
    auto backend = makeHeadlessBackend(scripted("a<snap><F1><snap:mid><snap><C-C>"));
    ASSERT_TRUE(backend);
    VideoMemory video;
    EXPECT_EQ(backend->readKey(video), (Key{false, 'a'}));
    video.cell(0, 0).ch = '1';
    EXPECT_FALSE(backend->keyWaiting(video));  // keys are typed when asked for, never ahead
    EXPECT_FALSE(fs::exists("snap/001.txt"));  // a poll takes no snapshot
    // The script's steps are a, 001, F1, mid, 002, C-C. The second readKey first writes 001, while
    // the cell still shows '1', and then returns F1.
    EXPECT_EQ(backend->readKey(video), (Key{true, 59}));
    EXPECT_EQ(firstRow("snap/001.txt")[0], '1');
    video.cell(0, 0).ch = '2';
    backend->wait(video, 1e6, true);  // returns at once
    // Two snapshots stand before this key, so one call writes both mid and 002, each showing the
    // '2'.
    EXPECT_EQ(backend->readKey(video), (Key{false, 3}));
    EXPECT_EQ(firstRow("snap/mid.txt")[0], '2');
    EXPECT_EQ(firstRow("snap/002.txt")[0], '2');
    EXPECT_FALSE(backend->keyWaiting(video));
    backend->finish(video);
    EXPECT_TRUE(fs::exists("snap/end.txt"));
    EXPECT_TRUE(fs::exists("snap/end.attr"));
}

TEST(HeadlessBackend, FinishTakesTheSnapshotsStillDue) {
    testing::ScratchDir dir;
    auto backend = makeHeadlessBackend(scripted("x<snap:last>y"));
    VideoMemory video;
    backend->readKey(video);
    // The y is still unread. finish writes the snapshots up to the next key, here "last", and then
    // "end", without consuming the y.
    backend->finish(video);
    EXPECT_TRUE(fs::exists("snap/last.txt"));
    EXPECT_TRUE(fs::exists("snap/end.txt"));
}

TEST(HeadlessBackend, WithoutSnapPrefixNothingIsWritten) {
    testing::ScratchDir dir;
    auto backend = makeHeadlessBackend(scripted("<snap>a", ""));
    VideoMemory video;
    backend->readKey(video);
    backend->finish(video);
    // The listing must hold the script alone: with an empty prefix neither the numbered snapshot
    // nor the end one reaches the disk.
    std::vector<fs::path> files(fs::directory_iterator(dir.path()), fs::directory_iterator{});
    EXPECT_EQ(files, (std::vector<fs::path>{dir.path() / "keys.txt"}));
}

using HeadlessBackendDeathTest = ::testing::Test;

TEST_F(HeadlessBackendDeathTest, UsedUpScriptEndsWith124AfterTheEndSnapshot) {
    testing::ScratchDir dir;
    EXPECT_EXIT(
        {
            auto backend = makeHeadlessBackend(scripted("a"));
            VideoMemory video;
            backend->readKey(video);
            backend->readKey(video);
        },
        ::testing::ExitedWithCode(124), "used up");
    // The statement ran in a child process, but its files stay in the shared scratch folder, so
    // the parent can check them.
    EXPECT_TRUE(fs::exists("snap/end.txt"));
}

// Without a keys file the list of steps is empty, so the first readKey already exits with 124.
TEST_F(HeadlessBackendDeathTest, NoScriptMeansUsedUpAtTheFirstKey) {
    testing::ScratchDir dir;
    Options options;
    options.console = ConsoleKind::kHeadless;
    EXPECT_EXIT(
        {
            auto backend = makeHeadlessBackend(options);
            VideoMemory video;
            backend->readKey(video);
        },
        ::testing::ExitedWithCode(124), "");
}

TEST_F(HeadlessBackendDeathTest, FaultyScriptStopsWithStatus2NamingTheLine) {
    testing::ScratchDir dir;
    // The line end after "ab" moves the count to 2, which the message must show. The exit comes
    // from the factory itself, before a key is asked for.
    EXPECT_EXIT(makeHeadlessBackend(scripted("ab\n<Nope>")), ::testing::ExitedWithCode(2),
                "keys.txt:2: unknown key <Nope>");
    Options missing;
    missing.keysFile = "absent.txt";
    EXPECT_EXIT(makeHeadlessBackend(missing), ::testing::ExitedWithCode(2), "absent.txt");
}

}  // namespace
}  // namespace platform
