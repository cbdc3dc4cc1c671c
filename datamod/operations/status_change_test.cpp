#include "datamod/operations/status_change.h"

#include <gtest/gtest.h>

#include "datamod/testing/operation_fixture.h"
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

}  // namespace
}  // namespace datamod
