#include "datamod/operations/file_reduction.h"

#include <gtest/gtest.h>

#include <map>

#include "datamod/testing/operation_fixture.h"
#include "platform/testing/table_cases.h"

namespace datamod {
namespace {

using platform::testing::forEachCase;
using testing::Bytes;
using testing::day;
using testing::hostExists;
using testing::hostFile;
using testing::readBytes;
using testing::word;

const testing::Security kAcme{"ACME", "ACME INDUSTRIES INC", day(1990, 1, 1), day(1990, 3, 30)};
const testing::Security kBolt{"BOLT", "BOLT ELECTRIC CORP", day(1990, 2, 1), day(1990, 2, 28)};
const testing::Security kCone{"CONE", "CONE PAPER CO", day(1990, 1, 1), day(1990, 1, 31)};
const testing::Security kDorm{"DORM", "DORMANT HOLDINGS", day(1990, 1, 1), day(1990, 3, 30), "I"};

struct FileReductionTest : ::testing::Test {
    testing::OperationFixture f;

    void SetUp() override { f.writeSecurities({kAcme, kBolt, kCone, kDorm}); }

    std::map<std::string, Bytes> files() {
        std::map<std::string, Bytes> out;
        for (const char* name : {"ACME.DAT", "BOLT.DAT", "CONE.DAT", "DORM.DAT"})
            out[name] = readBytes(hostFile(name));
        return out;
    }
    int firstDateOf(const char* name) { return word(readBytes(hostFile(name)), 47); }

    void run(std::string_view script) {
        f.keys(script);
        runFileReduction(*f.d);
        EXPECT_EQ(f.readsPastEnd(), 0);
    }
};

constexpr std::string_view kAnswerPrompt = "Enter Y to continue the file reduction";

// A date fills its field, which ends the edit: no Enter follows it.
TEST_F(FileReductionTest, ASaturdayBecomesTheFridayBefore) {
    run("NACME<Enter>02/03/90Y<Esc>");
    const auto screen = f.screenAsking(kAnswerPrompt);
    EXPECT_EQ(screen[7].substr(25, 8), "02/02/90");
    EXPECT_EQ(screen[5].substr(25, 4), "ACME");
    EXPECT_EQ(screen[5].substr(35, 19), "ACME INDUSTRIES INC");
    EXPECT_EQ(screen[9].substr(10, 44), "Do you want to continue to reduce files Y/N?");
    EXPECT_EQ(firstDateOf("ACME.DAT"), day(1990, 2, 2));
    EXPECT_FALSE(hostExists("TEMP.DAT"));
}

TEST_F(FileReductionTest, OneSecurityTakesOnlyADateWithinItsFile) {
    const auto before = files();
    // Before the first date and after the last, each refused; Esc then leaves from the field.
    run("NBOLT<Enter>01/31/9003/01/90<Esc>");
    EXPECT_EQ(files(), before);
    run("NBOLT<Enter>01/31/9002/28/90Y<Esc>");
    EXPECT_EQ(firstDateOf("BOLT.DAT"), day(1990, 2, 28));
}

// The ticker field takes the next ticker when a price file is missing.
TEST_F(FileReductionTest, AnUnknownTickerStaysInTheField) {
    run("NNONE<Enter>ACME<Enter>02/01/90Y<Esc>");
    EXPECT_EQ(firstDateOf("ACME.DAT"), day(1990, 2, 1));
}

TEST_F(FileReductionTest, AnInactiveSecurityIsNeverReduced) {
    const auto before = files();
    run("NDORM<Enter>02/01/90Y<Esc>");
    EXPECT_EQ(files(), before);
}

// All securities: the active ones whose files reach over the date; the inactive DORM and CONE,
// whose file ends before it, stay as they are; an entry whose ticker names no file is passed.
TEST_F(FileReductionTest, AllSecuritiesReducesEveryActiveFileThatReachesTheDate) {
    f.writeList({{"..", "DOTS", day(1990, 1, 1), day(1990, 3, 30)}});
    const auto before = files();
    run("Y02/01/90Y<Esc>");
    EXPECT_EQ(firstDateOf("ACME.DAT"), day(1990, 2, 1));
    EXPECT_EQ(firstDateOf("BOLT.DAT"), day(1990, 2, 1));
    const auto after = files();
    EXPECT_EQ(after.at("CONE.DAT"), before.at("CONE.DAT"));
    EXPECT_EQ(after.at("DORM.DAT"), before.at("DORM.DAT"));
    EXPECT_FALSE(hostExists("TEMP.DAT"));
}

TEST_F(FileReductionTest, AllSecuritiesRefusesADateAfterTheLastMarketDate) {
    const auto before = files();
    run("Y04/02/90<Esc>");
    EXPECT_EQ(files(), before);
}

TEST_F(FileReductionTest, EscDuringTheWalkStopsAfterTheSecurityBeingCopied) {
    const auto before = files();
    f.keys("Y02/01/90Y<Esc>");
    f.typeAheadWhenLeft(1, "<Esc>");
    runFileReduction(*f.d);
    EXPECT_EQ(f.readsPastEnd(), 0);
    EXPECT_EQ(firstDateOf("ACME.DAT"), day(1990, 2, 1));
    EXPECT_EQ(files().at("BOLT.DAT"), before.at("BOLT.DAT"));
}

TEST_F(FileReductionTest, UpGoesBackAndAnswersOtherThanYChangeNothing) {
    const auto before = files();
    // Up from the date to the ticker erases the name; Up from the answer to the date erases
    // row 9 from column 25 (the answer and the question's end); the date then keeps its
    // text; N at the answer changes nothing.
    run("NACME<Enter><Up>BOLT<Enter>02/05/90<Up><Enter>N<Esc>");
    EXPECT_EQ(files(), before);
    EXPECT_EQ(f.screenAfter("Enter first date", "Enter ticker symbol")[5].substr(35, 36),
              std::string(36, ' '));
    const auto date = f.screenAfter(kAnswerPrompt, "Enter first date");
    EXPECT_EQ(date[9].substr(10, 15), "Do you want to ");
    EXPECT_EQ(date[9].substr(25, 46), std::string(46, ' '));
    EXPECT_EQ(date[7].substr(25, 8), "02/05/90");
    EXPECT_EQ(f.row(5, 25, 46), std::string(46, ' '));  // the form began afresh
}

// Missing digits of a date read as 0 and two-digit years from 00 mean 20xx, so an empty or
// half-typed field would name a day around 2000. A history reaching over those days is never
// cut by one: the field stays, in either mode.
TEST(FileReductionDates, OnlyAWholeDateIsTaken) {
    const testing::Security late{"LATE", "LATE COMERS INC", day(1999, 11, 1), day(2000, 3, 31)};
    for (const char* mode : {"Y", "NLATE<Enter>"}) {
        for (const char* typed : {"", "0", "02", "02/03", "02/03/0"}) {
            SCOPED_TRACE(std::string(mode) + " then " + typed);
            testing::OperationFixture g;
            g.store.lastMarketDate = late.last;
            g.writeSecurities({late});
            const Bytes before = readBytes(hostFile("LATE.DAT"));
            g.keys(std::string(mode) + typed + "<Enter>Y<Esc>");
            runFileReduction(*g.d);
            EXPECT_EQ(g.readsPastEnd(), 0);
            EXPECT_EQ(readBytes(hostFile("LATE.DAT")), before);
        }
    }
}

TEST_F(FileReductionTest, UpFromTheDateInAllSecuritiesGoesBackToTheFirstQuestion) {
    run("Y<Up><Esc>");
    EXPECT_NE(f.screenAsking("Enter Y to reduce all", 1)[24].find("reduce all"), std::string::npos);
}

TEST_F(FileReductionTest, NoSecurityListCreatesNothing) {
    std::filesystem::remove(hostFile("SECLIST.IDX"));
    std::filesystem::remove(hostFile("SECLIST.DAT"));
    runFileReduction(*f.d);
    EXPECT_FALSE(hostExists("SECLIST.IDX"));
    EXPECT_FALSE(hostExists("SECLIST.DAT"));
}

TEST_F(FileReductionTest, AScratchFileLeftOverIsReportedAndKept) {
    const auto before = files();
    platform::testing::writeBytes(hostFile("TEMP.DAT"), {1, 2, 3});
    // The notice at the start and the one of the skipped security each take a key.
    run("<Enter>NACME<Enter>02/01/90Y<Enter><Esc>");
    EXPECT_EQ(files(), before);
    ASSERT_EQ(f.notices().size(), 2u);
    EXPECT_NE(f.notices()[0].find("DATA\\TEMP.DAT may hold prices left by an interrupted"),
              std::string::npos);
    EXPECT_NE(f.notices()[1].find("ACME was not reduced: DATA\\TEMP.DAT"), std::string::npos);
    EXPECT_EQ(readBytes(hostFile("TEMP.DAT")), (Bytes{1, 2, 3}));
}

// The price file of a security TEMP has the scratch file's name: no file can be reduced while
// it is there, and nothing may call it a leftover that could be deleted. Its ticker names no
// price file, so it is never reduced itself.
TEST_F(FileReductionTest, TheSecurityTempIsNoLeftOver) {
    const testing::Security temp{"TEMP", "TEMPORARY HOLDINGS", day(1990, 1, 1), day(1990, 3, 30)};
    f.writeHistoryAs(temp, "TEMP.DAT");
    f.writeList({kAcme, kBolt, kCone, kDorm, temp});
    const auto before = files();
    const Bytes ownFile = readBytes(hostFile("TEMP.DAT"));
    run("<Enter>Y02/01/90Y<Enter><Enter><Esc>");
    EXPECT_EQ(files(), before);
    EXPECT_EQ(readBytes(hostFile("TEMP.DAT")), ownFile);
    // The start, then ACME and BOLT, the active ones that reach over the date.
    ASSERT_EQ(f.notices().size(), 3u);
    EXPECT_NE(f.notices()[0].find("DATA\\TEMP.DAT is the price file of TEMP"), std::string::npos);
    EXPECT_NE(f.notices()[1].find("ACME not reduced: DATA\\TEMP.DAT is the price file of TEMP"),
              std::string::npos);
    for (const std::string& notice : f.notices())
        EXPECT_EQ(notice.find("interrupted"), std::string::npos) << notice;
    for (const auto& screen : f.typing.typing->screens)
        EXPECT_EQ(screen[24].find("delete"), std::string::npos) << screen[24];
}

TEST(ReductionNotices, NameTheSecurityAndTheScratchFileWithinARow) {
    const ReductionOutcome outcomes[] = {
        ReductionOutcome::kScratchLeftOver, ReductionOutcome::kDamagedFile,
        ReductionOutcome::kNotRewritten, ReductionOutcome::kNotReplaced};
    forEachCase(outcomes, [](ReductionOutcome outcome) {
        // The longest data directory: 14 characters and the backslash.
        ReductionNotice notice = reductionNotice(outcome, "ABCDEFGH", "C:\\STOCKS\\DATA\\");
        SCOPED_TRACE(notice.what);
        EXPECT_NE(notice.what.find("ABCDEFGH"), std::string::npos);
        EXPECT_LE(notice.what.size(), 80u);
        EXPECT_LE(notice.todo.size(), 80u);
        EXPECT_NE(notice.todo.find("Press a key."), std::string::npos);
    });
    EXPECT_TRUE(reductionNotice(ReductionOutcome::kReduced, "A", "DATA\\").what.empty());
    EXPECT_TRUE(reductionNotice(ReductionOutcome::kNoPriceFile, "A", "DATA\\").what.empty());
}

}  // namespace
}  // namespace datamod
