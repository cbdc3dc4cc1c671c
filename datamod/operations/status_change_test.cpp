#include "datamod/operations/status_change.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "datamod/testing/kill_checks.h"
#include "datamod/testing/operation_fixture.h"
#include "platform/file_services.h"
#include "platform/testing/child_process.h"
#include "platform/testing/table_cases.h"

namespace datamod {
namespace {

using platform::testing::forEachCase;
using testing::Bytes;
using testing::day;
using testing::hostFile;
using testing::readBytes;

const testing::Security kAcme{"ACME", "ACME INDUSTRIES INC", day(1990, 1, 1), day(1990, 1, 31)};
const testing::Security kBolt{"BOLT", "BOLT ELECTRIC CORP", day(1990, 1, 1), day(1990, 1, 31), "I"};
const testing::Security kCon{"CON", "CONSOLIDATED FREIGHT", day(1990, 1, 1), day(1990, 1, 31)};
const char* const kFiles[] = {"ACME.DAT", "BOLT.DAT", "CONXX.DAT"};

struct StatusChangeTest : ::testing::Test {
    testing::OperationFixture f;
    std::vector<Bytes> before;

    void SetUp() override {
        f.writeSecurities({kAcme, kBolt, kCon});
        for (const char* name : kFiles)
            before.push_back(readBytes(hostFile(name)));
    }

    void run(std::string_view script) {
        f.keys(script);
        runStatusChange(*f.d);
        EXPECT_EQ(f.readsPastEnd(), 0);
    }

    std::vector<char> statuses() {
        std::vector<char> out;
        for (const std::string& line : f.listEntries())
            out.push_back(line[line.rfind('|') - 1]);
        return out;
    }

    // Every price file as before but for its status byte, which is `status` (the files were
    // made with "A", whatever the list said).
    void expectFileStatuses(char status) {
        for (std::size_t i = 0; i < std::size(kFiles); ++i) {
            SCOPED_TRACE(kFiles[i]);
            Bytes expected = before[i];
            expected[59] = static_cast<std::uint8_t>(status);
            EXPECT_EQ(readBytes(hostFile(kFiles[i])), expected);
        }
    }
};

TEST_F(StatusChangeTest, InactiveMakesEveryEntryAndEveryHeaderInactive) {
    run("IY");  // each answer fills its field
    EXPECT_EQ(statuses(), (std::vector<char>{'I', 'I', 'I'}));
    expectFileStatuses('I');
    EXPECT_EQ(f.row(3, 66, 8), "Inactive");
}

TEST_F(StatusChangeTest, ActiveIsTheAnswerOfferedFirst) {
    run("<Enter>Y");
    EXPECT_EQ(statuses(), (std::vector<char>{'A', 'A', 'A'}));
    expectFileStatuses('A');
    EXPECT_EQ(f.row(3, 66, 8), "Active  ");
}

TEST_F(StatusChangeTest, AnswersOtherThanYChangeNothing) {
    forEachCase({"IN", "I<Esc>", "<Esc>"}, [&](const char* script) {
        SCOPED_TRACE(script);
        run(script);
        EXPECT_EQ(statuses(), (std::vector<char>{'A', 'I', 'A'}));
        expectFileStatuses('A');
    });
}

TEST_F(StatusChangeTest, UpShowsTheLastAnswerAgain) {
    run("I<Up><Esc>");
    EXPECT_EQ(f.screenAfter("Enter 'Y' to continue", "Enter 'A' for ACTIVE")[3][66], 'I');
    EXPECT_EQ(statuses(), (std::vector<char>{'A', 'I', 'A'}));
}

TEST_F(StatusChangeTest, EscDuringThePassLeavesTheRestAsTheyWere) {
    f.keys("IY");
    f.typeAheadWhenLeft(0, "<Esc>");
    runStatusChange(*f.d);
    EXPECT_EQ(statuses(), (std::vector<char>{'I', 'I', 'A'}));
    EXPECT_EQ(readBytes(hostFile("ACME.DAT"))[59], 'I');
    EXPECT_EQ(readBytes(hostFile("CONXX.DAT")), before[2]);
}

// A ticker that is no plain file name has its entry changed, and no file is looked for.
TEST_F(StatusChangeTest, AnEntryWithoutAPriceFileHasOnlyItsEntryChanged) {
    testing::Security odd{"..", "DOTS", day(1990, 1, 1), day(1990, 1, 31)};
    testing::Security missing{"GONE", "GONE FOR GOOD", day(1990, 1, 1), day(1990, 1, 31)};
    f.writeList({kAcme, kBolt, kCon, odd, missing});
    run("IY");
    EXPECT_EQ(statuses(), (std::vector<char>{'I', 'I', 'I', 'I', 'I'}));
    expectFileStatuses('I');
    EXPECT_FALSE(testing::hostExists("GONE.DAT"));
}

// Enough entries for the index to hold them in several leaves: storing each one during the
// walk must not lose the walk's place.
TEST(StatusChangeLong, EveryEntryOfALongListIsChanged) {
    testing::OperationFixture f;
    std::vector<testing::Security> many;
    for (int k = 0; k < 300; ++k)
        many.push_back({"T" + std::to_string(1000 + k), "SECURITY " + std::to_string(k),
                        day(1990, 1, 1), day(1990, 1, 31)});
    f.writeList(many);
    f.keys("IY");
    runStatusChange(*f.d);
    const auto entries = f.listEntries();
    ASSERT_EQ(entries.size(), many.size());
    for (const std::string& line : entries)
        EXPECT_EQ(line[line.rfind('|') - 1], 'I') << line;
}

TEST(StatusChangeEmpty, AnEmptyListChangesNothing) {
    testing::OperationFixture f;
    f.writeList({});
    const Bytes list = readBytes(hostFile("SECLIST.DAT"));
    f.keys("IY");
    runStatusChange(*f.d);
    EXPECT_TRUE(f.listEntries().empty());
    EXPECT_EQ(readBytes(hostFile("SECLIST.DAT")), list);
}

TEST(StatusChangeEmpty, NoSecurityListCreatesNothing) {
    testing::OperationFixture f;
    runStatusChange(*f.d);
    EXPECT_TRUE(std::filesystem::is_empty("DATA"));
}

// An entry SECLIST names the list's own file, no price file: the list's first records are
// never written over as a header. A header that is no price file's is told of and kept.
TEST_F(StatusChangeTest, TheListItselfAndADamagedHeaderAreNotWrittenThrough) {
    testing::Security list{"SECLIST", "NOT A SECURITY", day(1990, 1, 1), day(1990, 1, 31)};
    f.writeList({kAcme, kBolt, kCon, list});
    Bytes damaged = before[0];
    damaged[51] = 'X';  // ACME's marker
    platform::testing::writeBytes(hostFile("ACME.DAT"), damaged);
    run("IY<Enter>");
    EXPECT_EQ(statuses(), (std::vector<char>{'I', 'I', 'I', 'I'}));
    EXPECT_EQ(readBytes(hostFile("ACME.DAT")), damaged);
    EXPECT_EQ(readBytes(hostFile("CONXX.DAT"))[59], 'I');
    ASSERT_EQ(f.notices().size(), 1u);
    EXPECT_NE(f.notices()[0].find("DATA\\ACME.DAT has no price file header"), std::string::npos);
    testing::expectSoundList();
}

// A price file that takes no change (here a link, never written through) stops the pass there
// with a notice; once it can be written, the same pass run again completes.
TEST_F(StatusChangeTest, AFileThatTakesNoChangeStopsThePassAndARerunCompletesIt) {
    platform::testing::writeBytes("ELSEWHERE", before[1]);
    std::filesystem::remove(hostFile("BOLT.DAT"));
    std::filesystem::create_symlink("../ELSEWHERE", hostFile("BOLT.DAT"));
    run("IY<Enter>");
    ASSERT_EQ(f.notices().size(), 1u);
    EXPECT_NE(f.notices()[0].find("The status of BOLT could not be written"), std::string::npos);
    EXPECT_EQ(readBytes("ELSEWHERE"), before[1]);
    EXPECT_EQ(readBytes(hostFile("ACME.DAT"))[59], 'I');
    EXPECT_EQ(readBytes(hostFile("CONXX.DAT")), before[2]);
    EXPECT_EQ(statuses(), (std::vector<char>{'I', 'I', 'A'}));

    std::filesystem::remove(hostFile("BOLT.DAT"));
    platform::testing::writeBytes(hostFile("BOLT.DAT"), before[1]);
    run("IY");
    EXPECT_EQ(statuses(), (std::vector<char>{'I', 'I', 'I'}));
    expectFileStatuses('I');
}

// Sixty securities made inactive, the pass killed at every change it makes: the entries before
// the one at hand are changed in the list and in their headers, the rest as they were; the same
// pass run again leaves every entry and every header inactive, and no other byte changed.
TEST(StatusChangeKilled, TheNextPassCompletesWhateverStoppedThisOne) {
    testing::OperationFixture f;
    const std::vector<testing::Security> securities = testing::writeNumberedSecurities(f, "S", 60);
    std::vector<Bytes> files;
    for (const testing::Security& s : securities)
        files.push_back(readBytes(hostFile(s.ticker + ".DAT")));
    const testing::PristineData pristine(f);
    auto pass = [&] {
        store::SecurityFieldTexts texts;
        store::KeyedFileState list;
        ASSERT_GE(store::openSecurityList(list, "DATA\\", texts), 0);
        const StatusPass done = setEverySecurityStatus(list, "DATA\\", 'I', {}, {});
        EXPECT_EQ(done.changed, 60);
        store::closeSecurityList(list);
    };
    const int changes = platform::testing::countDiskChanges(pass);
    ASSERT_GE(changes, 100);
    for (int at = 1; at <= changes; ++at) {
        SCOPED_TRACE("killed at change " + std::to_string(at) + " of " + std::to_string(changes));
        pristine.restore();
        EXPECT_EQ(platform::testing::killedAtChange(at, pass), platform::testing::kKilled);
        testing::expectSoundList();
        // A first run of entries changed in the list, each with its header changed but perhaps
        // the last; after it every entry and every header as it was.
        const std::vector<std::string> entries = f.listEntries();
        ASSERT_EQ(entries.size(), securities.size());
        auto listed = [&](std::size_t k) { return entries[k][entries[k].rfind('|') - 1]; };
        auto header = [&](std::size_t k) {
            return static_cast<char>(readBytes(hostFile(securities[k].ticker + ".DAT"))[59]);
        };
        std::size_t changed = 0;
        while (changed < entries.size() && listed(changed) == 'I')
            ++changed;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            SCOPED_TRACE(securities[k].ticker);
            if (k + 1 < changed) {
                EXPECT_EQ(header(k), 'I');
            } else if (k >= changed) {
                EXPECT_EQ(listed(k), 'A');
                EXPECT_EQ(header(k), 'A');
            }
        }
        pass();
        const std::vector<std::string> after = f.listEntries();
        ASSERT_EQ(after.size(), securities.size());
        for (std::size_t k = 0; k < securities.size(); ++k) {
            Bytes expected = files[k];
            expected[59] = 'I';
            EXPECT_EQ(readBytes(hostFile(securities[k].ticker + ".DAT")), expected) << k;
            EXPECT_EQ(after[k], testing::entryLine(securities[k], securities[k].ticker,
                                                   securities[k].name, "I"));
        }
        if (::testing::Test::HasFailure()) break;  // one point's story is enough
    }
}

}  // namespace
}  // namespace datamod
