/*
 * Checks the ticker change from two sides: scripts of keys typed into runTickerChange, and direct
 * calls of changeTicker where a test needs a step to fail or a change to stop midway. A test
 * writes securities and their price files, makes the change, then judges it by the list's entries,
 * the bytes of the files in DATA and the screens recorded at each key. Refusals are held to
 * leaving entries and files as they were. The last test kills a long run at each disk change in
 * turn and repeats it, so it rests on the same change being repeatable from any halfway state.
 */
#include "datamod/operations/ticker_change.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "datamod/testing/kill_checks.h"
#include "datamod/testing/operation_fixture.h"
#include "platform/testing/child_process.h"
#include "platform/testing/table_cases.h"

namespace datamod {
namespace {

using platform::testing::forEachCase;
using testing::Bytes;
using testing::day;
using testing::entryLine;
using testing::hostExists;
using testing::hostFile;
using testing::readBytes;

// The four stand in ticker order, the order listEntries returns, so a test may pick an entry by
// index: 2 is BOLT, 3 is CONE. BOLT alone has status I, which shows up if its fields slip into
// another security's entry.
const testing::Security kAcme{"ACME", "ACME INDUSTRIES INC", day(1990, 1, 1), day(1990, 1, 31)};
const testing::Security kAux{"AUX", "AUXILIARY POWER", day(1990, 1, 1), day(1990, 1, 31)};
const testing::Security kBolt{"BOLT", "BOLT ELECTRIC CORP", day(1990, 1, 1), day(1990, 1, 31), "I"};
const testing::Security kCone{"CONE", "CONE PAPER CO", day(1990, 1, 1), day(1990, 1, 31)};

struct TickerChangeTest : ::testing::Test {
    testing::OperationFixture f;

    void SetUp() override { f.writeSecurities({kAcme, kAux, kBolt, kCone}); }

    // The script must lead the operation right to its end: a key asked for after the last one
    // counts as a failure, which catches a form that took a different path. A test may call this
    // more than once, and the recorded screens of all its runs add up in f.
    void run(std::string_view script) {
        f.keys(script);
        runTickerChange(*f.d);
        EXPECT_EQ(f.readsPastEnd(), 0);
    }

    std::vector<std::string> dataFiles() {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator("DATA"))
            out.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so two listings can be compared only once
        // sorted.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The header's ticker (8 bytes) and name (36) are rewritten; every other byte stays.
void expectRenamedFile(const Bytes& old, const Bytes& now, std::string_view ticker,
                       std::string_view name) {
    // A failure here leaves only this helper, not the calling test. It keeps the comparisons below
    // from running past the end of a renamed file that came out shorter than the old one.
    ASSERT_EQ(now.size(), old.size());
    // Zeros pad both fields: BOLX fills bytes 0 to 3, bytes 4 to 7 stay 0, and the name starts at
    // byte 8. A remnant of a longer old name therefore fails the comparison. The ticker may have
    // at most 8 characters and the name 36, or the copies would overrun.
    Bytes head(44, 0);
    std::copy(ticker.begin(), ticker.end(), head.begin());
    std::copy(name.begin(), name.end(), head.begin() + 8);
    EXPECT_EQ(Bytes(now.begin(), now.begin() + 44), head);
    EXPECT_EQ(Bytes(now.begin() + 44, now.end()), Bytes(old.begin() + 44, old.end()));
}

TEST_F(TickerChangeTest, TheFileFollowsTheTickerWithTheDeviceNameRule) {
    struct Case {
        const testing::Security& security;
        const char* newTicker;
        const char* oldFile;
        const char* newFile;
    };
    // AUX and CON are device names and get XX added to their file names. The first case moves off
    // such a name, AUXXX.DAT to AUXB.DAT, and the second moves onto one, CONE.DAT to CONXX.DAT.
    const Case cases[] = {{kAux, "AUXB", "AUXXX.DAT", "AUXB.DAT"},
                          {kCone, "CON", "CONE.DAT", "CONXX.DAT"}};
    forEachCase(cases, &Case::newTicker, [&](const Case& c) {
        // Read before the run, since afterwards no file of the old name is left to compare with.
        const Bytes old = readBytes(hostFile(c.oldFile));
        // The second Enter after the new ticker accepts the name offered, Y confirms the change,
        // and Esc leaves the form.
        run(c.security.ticker + "<Enter>" + c.newTicker + "<Enter><Enter>Y<Esc>");
        EXPECT_FALSE(hostExists(c.oldFile));
        expectRenamedFile(old, readBytes(hostFile(c.newFile)), c.newTicker, c.security.name);
    });
    // Both cases work on the same list, so this one check also shows that the second change left
    // the first intact.
    EXPECT_EQ(f.listEntries(),
              (std::vector<std::string>{
                  entryLine(kAcme, "ACME", kAcme.name), entryLine(kAux, "AUXB", kAux.name),
                  entryLine(kBolt, "BOLT", kBolt.name), entryLine(kCone, "CON", kCone.name)}));
}

TEST_F(TickerChangeTest, ANewNameReachesTheListAndTheHeader) {
    const Bytes old = readBytes(hostFile("BOLT.DAT"));
    // The name field opens with the old name in it, so Ctrl-D comes before the new one. Letters
    // left over from BOLT ELECTRIC CORP would show in the header and in the entry.
    run("BOLT<Enter>BOLX<Enter><C-D>BOLT INDUSTRIES<Enter>Y<Esc>");
    expectRenamedFile(old, readBytes(hostFile("BOLX.DAT")), "BOLX", "BOLT INDUSTRIES");
    EXPECT_EQ(f.listEntries()[2], entryLine(kBolt, "BOLX", "BOLT INDUSTRIES"));
}

// The refused BOLT read BOLT's entry; the change must still carry ACME's fields.
TEST_F(TickerChangeTest, ATakenTickerKeepsTheFieldAndTheOldEntry) {
    // ACME is typed once only: after BOLT is refused the form still asks for the new ticker, and
    // ACMX goes into that same field. Had the change carried BOLT's entry, ACMX would be listed
    // with status I.
    run("ACME<Enter>BOLT<Enter>ACMX<Enter><Enter>Y<Esc>");
    EXPECT_EQ(f.listEntries(),
              (std::vector<std::string>{
                  entryLine(kAcme, "ACMX", kAcme.name), entryLine(kAux, "AUX", kAux.name),
                  entryLine(kBolt, "BOLT", kBolt.name), entryLine(kCone, "CONE", kCone.name)}));
    EXPECT_TRUE(hostExists("ACMX.DAT"));
    EXPECT_TRUE(hostExists("BOLT.DAT"));
}

TEST_F(TickerChangeTest, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* script;
        const char* notice;
    };
    // A notice uses up one Enter of the script. The directory named ACMX.DAT gets past the check
    // for an existing price file and stops the change only at the rename, after Y. By then the new
    // entry has been stored, so the unchanged list shows that it was taken back.
    const Case cases[] = {
        {"answer N", [] {}, "ACME<Enter>ACMX<Enter><Enter>N<Esc>", ""},
        {"answer Esc", [] {}, "ACME<Enter>ACMX<Enter><Enter><Esc>", ""},
        {"a price file of the new name, refused in the field",
         [] {
             platform::testing::writeBytes(hostFile("ACMX.DAT"), {7, 7});
         },
         "ACME<Enter>ACMX<Enter><Enter><Esc>", "A price file DATA\\ACMX.DAT exists"},
        {"a rename the file system refuses",
         [] { std::filesystem::create_directory(hostFile("ACMX.DAT")); },
         "ACME<Enter>ACMX<Enter><Enter>Y<Enter><Esc>",
         "Cannot rename DATA\\ACME.DAT to DATA\\ACMX.DAT"},
    };
    forEachCase(cases, &Case::what, [](const Case& c) {
        // Each case gets its own fixture, because what arrange puts in the way would disturb the
        // next one.
        testing::OperationFixture g;
        g.writeSecurities({kAcme, kBolt});
        c.arrange();
        const auto entries = g.listEntries();
        const Bytes acme = readBytes(hostFile("ACME.DAT"));
        // Asks for a regular file because the rename case has a directory of this name, whose
        // bytes cannot be read. Only the case that plants two bytes there checks that they
        // survive.
        const bool stray = std::filesystem::is_regular_file(hostFile("ACMX.DAT"));
        g.keys(c.script);
        runTickerChange(*g.d);
        EXPECT_EQ(g.readsPastEnd(), 0);
        EXPECT_EQ(g.listEntries(), entries);
        EXPECT_EQ(readBytes(hostFile("ACME.DAT")), acme);
        if (stray) {
            EXPECT_EQ(readBytes(hostFile("ACMX.DAT")), (Bytes{7, 7}));
        }
        if (*c.notice != '\0') {
            // Stops the case when there is no notice, so that the next line does not index an
            // empty vector.
            ASSERT_EQ(g.notices().size(), 1u);
            EXPECT_NE(g.notices()[0].find(c.notice), std::string::npos) << g.notices()[0];
        } else {
            EXPECT_TRUE(g.notices().empty());
        }
    });
}

// A refused rename whose new entry the list will not take back either leaves a change begun:
// it is said so, and the same change finishes it.
TEST_F(TickerChangeTest, ARefusedRenameWhoseEntryStaysIsFinishedByTheSameChange) {
    store::KeyedFileState list;
    store::SecurityFieldTexts entry;
    ASSERT_GE(store::openSecurityList(list, "DATA\\", entry), 0);
    ASSERT_EQ(store::findSecurity(list, "ACME", entry), 1);
    DiskServices disk = machineDisk();
    disk.rename = [](std::string_view, std::string_view) {
        // The list's next write fails: its journal, before the list is touched.
        int writes = 0;
        // The counter is copied into the mutable lambda because the local one is gone once the
        // rename returns, while the hook is called later. The first write gets the failure and
        // later ones pass.
        platform::setDiskChangeHook([writes](platform::DiskChange change,
                                             std::string_view) mutable {
            return change == platform::DiskChange::kWrite && ++writes == 1 ? platform::kOtherFailure
                                                                           : 0;
        });
        return static_cast<int>(platform::kAccessDenied);
    };
    EXPECT_EQ(changeTicker(list, "DATA\\", entry, "ACME", "ACMX", kAcme.name, disk),
              TickerChangeOutcome::kUndoRefused);
    // The hook outlasts the call that set it, so it is removed before the change is tried again.
    platform::setDiskChangeHook({});
    EXPECT_EQ(store::findSecurity(list, "ACMX", entry), 1);
    EXPECT_EQ(changeStateOf(list, "DATA\\", entry, "ACME", "ACMX"), ChangeState::kHalfDone);
    // The entry is read again under ACME: changeTicker needs the old entry's fields, and the
    // lookup above filled it from ACMX.
    ASSERT_EQ(store::findSecurity(list, "ACME", entry), 1);
    EXPECT_EQ(changeTicker(list, "DATA\\", entry, "ACME", "ACMX", kAcme.name, machineDisk()),
              TickerChangeOutcome::kChanged);
    // Closed before expectSoundList opens the list through a state of its own.
    EXPECT_EQ(store::closeSecurityList(list), 0);
    EXPECT_FALSE(hostExists("ACME.DAT"));
    EXPECT_TRUE(hostExists("ACMX.DAT"));
    testing::expectSoundList();
}

TEST_F(TickerChangeTest, ASecurityWithoutAPriceFileHasOnlyItsEntryMoved) {
    std::filesystem::remove(hostFile("CONE.DAT"));
    // Listed after the removal, so a price file made for CONF or CONE would appear as an extra
    // name.
    const auto before = dataFiles();
    run("CONE<Enter>CONF<Enter><Enter>Y<Esc>");
    EXPECT_EQ(f.listEntries()[3], entryLine(kCone, "CONF", kCone.name));
    EXPECT_EQ(dataFiles(), before);
}

TEST_F(TickerChangeTest, AnUnknownOldTickerStaysAndUpErasesTheName) {
    run("NONE<Enter>ACME<Enter><Up><Esc>");
    // The name is 19 characters long, hence the width. This is the screen recorded when the new
    // ticker was first asked for, before Up was pressed.
    EXPECT_EQ(
        f.screenAfter("Enter ticker symbol to change", "Enter new ticker symbol")[5].substr(30, 19),
        kAcme.name);
    // Reads the screen as the run left it, unlike the recorded one above, over the full 36 columns
    // a name can take.
    EXPECT_EQ(f.row(5, 30, 36), std::string(36, ' '));
    EXPECT_EQ(f.screenAfter("Enter new security name", "Enter Y to continue")[11].substr(10, 42),
              std::string(42, ' '));
}

TEST_F(TickerChangeTest, TheNewNameStartsAsTheOldOne) {
    run("ACME<Enter>ACMX<Enter><Esc>");
    // Row 9 is the field for the new name; row 5 shows the old one.
    EXPECT_EQ(f.screenAfter("Enter new ticker symbol", "Enter new security name")[9].substr(30, 19),
              kAcme.name);
}

TEST_F(TickerChangeTest, NoSecurityListCreatesNothing) {
    std::filesystem::remove(hostFile("SECLIST.IDX"));
    std::filesystem::remove(hostFile("SECLIST.DAT"));
    // Taken after both list files are gone, so a list created by the operation would add names to
    // the second listing.
    const auto before = dataFiles();
    runTickerChange(*f.d);
    EXPECT_EQ(dataFiles(), before);
}

TEST_F(TickerChangeTest, ATickerThatNamesNoFileIsRefused) {
    store::SecurityFieldTexts entry;
    ASSERT_GE(store::openSecurityList(f.d->keyed, "DATA\\", entry), 0);
    ASSERT_EQ(store::findSecurity(f.d->keyed, "ACME", entry), 1);
    // The new name X would show in the entry if anything had been stored before the refusal.
    EXPECT_EQ(changeTicker(f.d->keyed, "DATA\\", entry, "ACME", "..", "X", machineDisk()),
              TickerChangeOutcome::kNoFileName);
    store::closeSecurityList(f.d->keyed);
    EXPECT_EQ(f.listEntries()[0], entryLine(kAcme, "ACME", kAcme.name));
}

// The steps a change had made when it was stopped: the new entry stored, then the price file
// renamed, then its header rewritten. Typing the same change again says so and finishes it.
TEST_F(TickerChangeTest, AHalfDoneChangeIsFinishedByTypingItAgain) {
    const Bytes acme = readBytes(hostFile("ACME.DAT"));
    struct Case {
        const char* what;
        int steps;
    };
    // The steps add up: case 3 has the entry stored, the file renamed and the header rewritten,
    // leaving only the old entry to delete.
    const Case cases[] = {{"the new entry stored", 1},
                          {"and the price file renamed", 2},
                          {"and its header rewritten", 3}};
    forEachCase(cases, &Case::what, [&](const Case& c) {
        testing::OperationFixture g;
        g.writeSecurities({kAcme, kBolt});
        {
            store::KeyedFileState list;
            store::SecurityFieldTexts entry = testing::listEntry(kAcme);
            ASSERT_GE(store::openSecurityList(list, "DATA\\", entry), 0);
            // Only the ticker differs from ACME's entry. Equal attributes are what mark the pair
            // as a half-done change and not as two securities.
            entry[store::kTickerField] = "ACMX";
            ASSERT_EQ(store::storeSecurity(list, "ACMX", entry), 0);
            store::closeSecurityList(list);
        }
        if (c.steps >= 2) std::filesystem::rename(hostFile("ACME.DAT"), hostFile("ACMX.DAT"));
        if (c.steps >= 3) {
            // The file is addressed by the new ticker, since the step before has already renamed
            // it.
            ASSERT_EQ(store::renamePriceHeader("DATA\\", "ACMX", kAcme.name), 0);
        }
        // One Enter more than an ordinary change takes: it answers the notice that the change was
        // left half done.
        g.keys("ACME<Enter>ACMX<Enter><Enter><Enter>Y<Esc>");
        runTickerChange(*g.d);
        EXPECT_EQ(g.readsPastEnd(), 0);
        ASSERT_EQ(g.notices().size(), 1u);
        EXPECT_NE(g.notices()[0].find("The change of ACME to ACMX was left half done."),
                  std::string::npos);
        EXPECT_EQ(g.listEntries(),
                  (std::vector<std::string>{entryLine(kAcme, "ACMX", kAcme.name),
                                            entryLine(kBolt, "BOLT", kBolt.name)}));
        EXPECT_FALSE(hostExists("ACME.DAT"));
        expectRenamedFile(acme, readBytes(hostFile("ACMX.DAT")), "ACMX", kAcme.name);
    });
}

// The list's own file and the scratch file are no price files: SECLIST is no ticker to change
// from or to. A security TEMP, whose file bears the scratch file's name, can be moved off it.
TEST_F(TickerChangeTest, TheSuitesOwnFilesAreNoTickersButTempCanMoveOffItsName) {
    const auto entries = f.listEntries();
    const Bytes list = readBytes(hostFile("SECLIST.DAT"));
    // The refusal as an old ticker raises no notice, while the one as a new ticker does, so the
    // two runs together leave exactly one.
    run("SECLIST<Enter><Esc>");
    run("ACME<Enter>SECLIST<Enter><Enter><Esc>");
    EXPECT_EQ(f.listEntries(), entries);
    EXPECT_EQ(readBytes(hostFile("SECLIST.DAT")), list);
    ASSERT_EQ(f.notices().size(), 1u);
    EXPECT_NE(f.notices()[0].find("SECLIST cannot name a price file"), std::string::npos);

    const testing::Security temp{"TEMP", "TEMPORARY HOLDINGS", day(1990, 1, 1), day(1990, 1, 31)};
    f.writeHistoryAs(temp, "TEMP.DAT");
    f.writeList({temp});
    const Bytes file = readBytes(hostFile("TEMP.DAT"));
    run("TEMP<Enter>TMPH<Enter><Enter>Y<Esc>");
    EXPECT_FALSE(hostExists("TEMP.DAT"));
    expectRenamedFile(file, readBytes(hostFile("TMPH.DAT")), "TMPH", temp.name);
    // TMPH sorts after the four securities written at the start, so its entry is the last.
    EXPECT_EQ(f.listEntries().back(), entryLine(temp, "TMPH", temp.name));
}

// While TEMP.DAT holds ACME's history, its recovery names ACME.DAT: ACME keeps its ticker.
TEST_F(TickerChangeTest, ASecurityWhoseHistoryIsInTheScratchFileKeepsItsTicker) {
    // The renamed file still names ACME in its header, which ties it to ACME and not to a security
    // TEMP. The history written next gives ACME a price file again, starting two weeks later.
    std::filesystem::rename(hostFile("ACME.DAT"), hostFile("TEMP.DAT"));
    f.writeHistory({"ACME", kAcme.name, day(1990, 1, 15), day(1990, 1, 31)});  // fewer days
    const auto entries = f.listEntries();
    run("ACME<Enter><Enter><Esc>");
    EXPECT_EQ(f.listEntries(), entries);
    ASSERT_EQ(f.notices().size(), 1u);
    EXPECT_NE(f.notices()[0].find("DATA\\TEMP.DAT holds prices of ACME"), std::string::npos);
}

// Thirteen changes in one run, killed at every change any of them makes to the disk. Whatever
// the point, the list stays sound, and the same changes typed again leave every security under
// its new ticker with its whole history: none is lost, none listed twice.
TEST(TickerChangeKilled, EveryChangeIsFinishedByTheNextRun) {
    testing::OperationFixture f;
    const std::vector<testing::Security> securities =
        testing::writeNumberedSecurities(f, "OLD", 13);
    std::vector<Bytes> histories;
    for (const testing::Security& s : securities)
        histories.push_back(readBytes(hostFile(s.ticker + ".DAT")));
    // Copied before changeAll first runs. Each kill starts from this same state, so change number
    // `at` falls at the same point of the work as in the counting run.
    const testing::PristineData pristine(f);
    // Keeps the number and swaps the prefix: OLD10 becomes NEW10, and OLD22 becomes NEW22.
    auto newTicker = [](const testing::Security& s) { return "NEW" + s.ticker.substr(3); };
    // Each change as the screen makes it, for every security still listed under its old ticker.
    auto changeAll = [&] {
        store::KeyedFileState list;
        store::SecurityFieldTexts entry;
        ASSERT_GE(store::openSecurityList(list, "DATA\\", entry), 0);
        for (const testing::Security& s : securities) {
            // A security already moved is no longer found under its old ticker and is passed over.
            // One stopped midway still has its old entry and is taken up again, which lets the
            // same function serve as first run and as repeat.
            if (store::findSecurity(list, s.ticker, entry) != 1) continue;
            EXPECT_NE(changeStateOf(list, "DATA\\", entry, s.ticker, newTicker(s)),
                      ChangeState::kNewTaken);
            EXPECT_EQ(
                changeTicker(list, "DATA\\", entry, s.ticker, newTicker(s), s.name, machineDisk()),
                TickerChangeOutcome::kChanged);
        }
        store::closeSecurityList(list);
    };
    const int changes = platform::testing::countDiskChanges(changeAll);
    // With no changes counted the loop below would try nothing and still pass.
    ASSERT_GE(changes, 100);
    std::vector<std::string> expected;
    for (const testing::Security& s : securities)
        expected.push_back(entryLine(s, newTicker(s), s.name));
    for (int at = 1; at <= changes; ++at) {
        SCOPED_TRACE("killed at change " + std::to_string(at) + " of " + std::to_string(changes));
        pristine.restore();
        // Confirms that the run was really cut short at this point and did not finish first.
        EXPECT_EQ(platform::testing::killedAtChange(at, changeAll), platform::testing::kKilled);
        // Comes before the repeat, so it judges the list as the kill left it, once opening has
        // played back its journal.
        testing::expectSoundList();
        changeAll();
        EXPECT_EQ(f.listEntries(), expected);
        // Histories were read in the order of the securities, so index k pairs each renamed file
        // with its original bytes.
        for (std::size_t k = 0; k < securities.size(); ++k) {
            EXPECT_FALSE(hostExists(securities[k].ticker + ".DAT"));
            expectRenamedFile(histories[k], readBytes(hostFile(newTicker(securities[k]) + ".DAT")),
                              newTicker(securities[k]), securities[k].name);
        }
        if (::testing::Test::HasFailure()) break;  // one point's story is enough
    }
}

}  // namespace
}  // namespace datamod
