// The open to read, and the journal beside the pair as each kind of open finds it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/store/keyed/keyed_journal.h"
#include "common/store/keyed/testing/keyed_file_fixture.h"
#include "platform/file_services.h"

namespace store {
namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::DiskChange;
using platform::testing::readBytes;
using platform::testing::ScratchDir;
using testing::KeyedFixture;
namespace fs = std::filesystem;

const std::vector<std::string> kKeys{"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"};

void writePair() {
    KeyedFixture f;
    ASSERT_GE(f.open(), 0);
    for (const std::string& key : kKeys)
        ASSERT_EQ(f.store(key, key + "!"), 0);
    f.close();
}

int openToRead(KeyedFixture& f) {
    return openKeyedFileToRead(f.state, "T");
}

// Every change the file services are asked for is counted and refused, as a read-only folder
// would refuse it; the folder and its files are made read-only too (which binds all but root).
class RefusedChanges {
  public:
    RefusedChanges() {
        for (const char* name : {"T.IDX", "T.DAT"})
            fs::permissions(name, fs::perms::owner_read | fs::perms::group_read);
        fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
        platform::setDiskChangeHook([this](DiskChange, std::string_view) {
            ++asked;
            return platform::kAccessDenied;
        });
    }
    ~RefusedChanges() {
        platform::setDiskChangeHook({});
        fs::permissions(".", fs::perms::owner_all);
        for (const char* name : {"T.IDX", "T.DAT"})
            fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write);
    }
    int asked = 0;
};

TEST(KeyedFileReader, AnOpenToReadWalksAndFindsAndWritesNothing) {
    ScratchDir dir;
    writePair();
    const Bytes index = readBytes("T.IDX"), data = readBytes("T.DAT");
    {
        RefusedChanges readOnly;
        KeyedFixture f;
        ASSERT_GE(openToRead(f), 0);
        EXPECT_EQ(f.forwardKeys(), kKeys);
        EXPECT_EQ(f.backwardKeys(), std::vector<std::string>(kKeys.rbegin(), kKeys.rend()));
        std::string text;
        EXPECT_EQ(f.get("CHARLIE", text), 1);
        EXPECT_EQ(text, "CHARLIE!");
        EXPECT_EQ(f.get("BETA", text), 0);
        EXPECT_EQ(f.store("BETA", "b"), kOpenedToRead);
        EXPECT_EQ(f.store("ALPHA", "a"), kOpenedToRead);
        EXPECT_EQ(f.erase("ALPHA"), kOpenedToRead);
        EXPECT_EQ(f.erase("ZULU"), kOpenedToRead);
        EXPECT_EQ(f.run('C', text), 0);
        EXPECT_EQ(readOnly.asked, 0);
    }
    EXPECT_EQ(readBytes("T.IDX"), index);  // not even the header's stamp
    EXPECT_EQ(readBytes("T.DAT"), data);
    EXPECT_FALSE(fs::exists("T.JNL"));
}

// A look-up in an empty index would lay a root block when the pair is open to change it.
TEST(KeyedFileReader, ALookUpInAnEmptyIndexOpenToReadLaysNoRoot) {
    ScratchDir dir;
    {
        KeyedFixture f;
        ASSERT_GE(f.open(), 0);
        f.close();
    }
    const Bytes index = readBytes("T.IDX");
    RefusedChanges readOnly;
    KeyedFixture f;
    ASSERT_GE(openToRead(f), 0);
    std::string text, key;
    EXPECT_EQ(f.get("A", text), 0);
    EXPECT_EQ(f.walk('F', key, text), 0);
    f.close();
    EXPECT_EQ(readOnly.asked, 0);
    EXPECT_EQ(readBytes("T.IDX"), index);
}

TEST(KeyedFileReader, AMissingFileFailsTheOpenToReadAndCreatesNothing) {
    ScratchDir dir;
    writePair();
    fs::remove("T.DAT");
    KeyedFixture f;
    EXPECT_EQ(openToRead(f), -platform::kFileNotFound);
    EXPECT_EQ(f.state.indexHandle, -1);
    EXPECT_FALSE(fs::exists("T.DAT"));
}

// Between changes the journal holds no valid journal, and the close removes it.
TEST(KeyedFileReader, TheJournalStandsOnlyWhileThePairIsOpenToChange) {
    ScratchDir dir;
    KeyedFixture f;
    ASSERT_GE(f.open(), 0);
    ASSERT_TRUE(fs::exists("T.JNL"));
    EXPECT_FALSE(decodeJournal(readBytes("T.JNL")));
    EXPECT_EQ(f.store("A", "a"), 0);
    EXPECT_FALSE(decodeJournal(readBytes("T.JNL")));
    f.close();
    EXPECT_FALSE(fs::exists("T.JNL"));
}

// A store cut short on a disk that refuses every write from its first block on: the journal
// stays beside the pair, valid, and only an open to change it puts the pair back.
TEST(KeyedFileReader, AnUnfinishedChangeNeedsAnOpenToChangeThePair) {
    ScratchDir dir;
    writePair();
    {
        KeyedFixture f;
        ASSERT_GE(f.open(), 0);
        int seen = 0;
        platform::setDiskChangeHook([&seen](DiskChange, std::string_view) {
            return ++seen > 2 ? platform::kOtherFailure : 0;  // the journal and its force pass
        });
        EXPECT_EQ(f.store("BETA", "b"), kWriteFailed);
        platform::setDiskChangeHook({});
        EXPECT_EQ(f.state.dataHandle, -1);  // torn: closed until the next open
        f.close();
    }
    ASSERT_TRUE(decodeJournal(readBytes("T.JNL")));
    const Bytes index = readBytes("T.IDX");
    {
        KeyedFixture f;
        EXPECT_EQ(openToRead(f), kJournalNeedsRecovery);
        EXPECT_EQ(f.state.dataHandle, -1);
        EXPECT_EQ(f.state.indexHandle, -1);
        EXPECT_EQ(readBytes("T.IDX"), index);
    }
    {
        KeyedFixture f;
        ASSERT_GE(f.open(), 0);
        EXPECT_EQ(f.forwardKeys(), kKeys);
        EXPECT_TRUE(f.check().sound()) << f.check().describe();
        f.close();
    }
    EXPECT_FALSE(fs::exists("T.JNL"));
    KeyedFixture f;
    EXPECT_GE(openToRead(f), 0);
    EXPECT_EQ(f.forwardKeys(), kKeys);
}

// A power loss after a store took only the journal's invalidation: the next boot finds the
// journal of a change the files hold whole. Both opens keep it.
TEST(KeyedFileReader, AJournalOfACompletedChangeFromAnEarlierBootIsLeftAlone) {
    ScratchDir dir;
    writePair();
    Bytes forced;
    {
        KeyedFixture f;
        ASSERT_GE(f.open(), 0);
        platform::setDiskChangeHook([&forced](DiskChange change, std::string_view path) {
            if (change == DiskChange::kFlush && path.ends_with("T.JNL"))
                forced = readBytes("T.JNL");
            return 0;
        });
        EXPECT_EQ(f.store("BETA", "b"), 0);
        platform::setDiskChangeHook({});
        f.close();
    }
    std::optional<Journal> journal = decodeJournal(forced);
    ASSERT_TRUE(journal);
    journal->boot ^= 1;
    std::vector<std::string> keys = kKeys;
    keys.insert(keys.begin() + 1, "BETA");
    for (bool toRead : {true, false}) {
        platform::testing::writeBytes("T.JNL", encodeJournal(*journal));
        KeyedFixture f;
        ASSERT_GE(toRead ? openToRead(f) : f.open(), 0);
        EXPECT_EQ(f.forwardKeys(), keys);
        f.close();
    }
    EXPECT_FALSE(fs::exists("T.JNL"));
}

}  // namespace
}  // namespace store
