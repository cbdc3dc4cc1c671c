// ctrv check on suites with one thing wrong each: what it says, the step it names, its status,
// and that it writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/store/binary_fields.h"
#include "common/store/price_file.h"
#include "common/store/security_list.h"
#include "platform/testing/child_process.h"
#include "platform/testing/table_cases.h"
#include "tools/ctrv/suite/suite_files.h"
#include "tools/ctrv/testing/command_fixture.h"

namespace ctrv {
namespace {

using namespace testing;  // the command fixture, its outcomes and byte helpers
using platform::testing::forEachCase;

// A Monday, and the first date of ABC and XYZ. Slots count weekdays from here: slot 1 is Tuesday
// 2027-01-05, slot 3 Thursday 2027-01-07, and slot 40, eight weeks of five days on, is Monday
// 2027-03-01.
const store::MarketDate kFirst = store::marketDateOf(2027, 1, 4);

// One record of ABC.DAT (first date 2027-01-04) written straight into the file's bytes.
void putDay(int slot, store::DailyRecord record) {
    Bytes file = readBytes("DATA/ABC.DAT");
    // Blocks are numbered from 1 and hold 512 bytes; the first is the header, so records start in
    // block 2. Slot 1 thus lies one record size past byte 512.
    const std::size_t block = static_cast<std::size_t>(slot / store::kRecordsPerBlock + 2);
    const std::size_t at =
        (block - 1) * 512 +
        static_cast<std::size_t>(slot % store::kRecordsPerBlock) * store::kDailyRecordSize;
    // Grows the file to the end of the record's block when it is shorter, since the encoder writes
    // in place; a longer file keeps its size.
    if (file.size() < block * 512) file.resize(block * 512);
    store::encodeDailyRecord(record, file, at);
    writeBytes("DATA/ABC.DAT", file);
}

// The header of a price file of `ticker` whose first and last date are `first`.
Bytes priceHeader(const std::string& ticker, store::MarketDate first) {
    Bytes block(512);
    store::encodePriceHeader(store::newPriceHeader(ticker, ticker, first, "", "", "", ""), block);
    return block;
}

// Builds suites with the real commands and runs the check between two snapshots of the files, so
// the tests using check() also prove that it writes nothing.
struct CheckFixture : CommandFixture {
    // A suite in `name` with ABC (first date 2027-01-04, no days) and XYZ, made current.
    void makeSuiteIn(const std::string& name) {
        ASSERT_EQ(call(runInit, {name}).status, 0);
        // The commands work on the current directory, so the change into the suite must come
        // before the adds; the relative DATA paths of the tests rely on it too.
        fs::current_path(name);
        ASSERT_EQ(call(runAdd, {"ABC", "ABC INC", "--first", "2027-01-04"}).status, 0);
        ASSERT_EQ(call(runAdd, {"XYZ", "XYZ LTD", "--first", "2027-01-04"}).status, 0);
    }

    // ctrv check, which must leave every file as it was.
    Outcome check() {
        const auto before = suiteFiles();
        Outcome r = call(runCheck, {});
        // EXPECT rather than ASSERT, because a fatal assertion of GoogleTest can stand only in a
        // function that returns void.
        EXPECT_EQ(suiteFiles(), before) << "ctrv check wrote";
        return r;
    }
};

TEST_F(CheckFixture, ASoundSuiteSaysSoAndEndsWithZero) {
    makeSuiteIn("suite");
    putDay(1, {10, 9, 9.5f, 12});  // Tuesday 2027-01-05
    // The day was written straight into the file, past the header; refresh moves the last date
    // onto it. Without this step the check would report a day after the last date, as one of the
    // cases below does.
    ASSERT_EQ(call(runRefresh, {}).status, 0);
    const Outcome r = check();
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "The suite is sound: 2 securities, 2 price files.\n");
}

TEST_F(CheckFixture, EachFindingNamesItsOneStep) {
    struct Case {
        const char* damage;
        std::function<void()> make;
        const char* what;
        const char* mend;
    };
    const Case cases[] = {
        {"entry without a file", [] { fs::remove("DATA/ABC.DAT"); },
         "ABC is in the list, but its price file DATA\\ABC.DAT is missing",
         "Restore DATA\\ABC.DAT from a backup; without one, ctrv remove ABC takes the entry out"},
        {"damaged header",
         [] {
             Bytes file = readBytes("DATA/ABC.DAT");
             file[51] = 'Q';  // the marker
             writeBytes("DATA/ABC.DAT", file);
         },
         "DATA\\ABC.DAT of ABC cannot be read or has no price file header",
         "Restore DATA\\ABC.DAT from a backup"},
        {"file without an entry", [this] { ASSERT_EQ(call(runRemove, {"ABC"}).status, 0); },
         "DATA\\ABC.DAT is a price file that no entry of the list names",
         "ctrv add ABC --existing lists it again"},
        {"stray file in the way",
         [] {
             writeBytes("DATA/NEW.DAT", {1, 2, 3});
         },
         "DATA\\NEW.DAT has no price file header and no entry names it",
         "Move it out of the data directory"},
        {"days after the last date",
         [] {
             putDay(1, {10, 9, 9.5f, 12});
         },
         "days with data lie after the header's last date 01/04/27 (up to 2027-01-05)",
         "ctrv refresh ABC."},
        {"junk after the last date",
         [] {
             // Slot 40 is 2027-03-01. Both records also lie after today, yet the message expected
             // gives a price as the reason for the first; the second has its high 5 below its low
             // 6.
             putDay(40, {-300, 1, 2, 5});  // a word the signed field rule reads back negative
             putDay(41, {5, 6, 5.5f, 5});
         },
         "2 day(s) after the header's last date cannot be days of the price data (the first "
         "2027-03-01: a negative price)",
         "The data file reduction (entry 3 of the ctrv menu"},
        {"a day after today",
         [] {
             // Good prices, but slot 3 is 2027-01-07, one day past the last market date the
             // message names, so the date alone condemns the day.
             putDay(3, {10, 9, 9.5f, 12});
         },
         "(the first 2027-01-07: a date after the last market date 01/06/27)",
         "The data file reduction"},
        {"work file left", [] { writeBytes("DATA/WORKFILE.TMP", Bytes(700, 1)); },
         "DATA\\WORKFILE.TMP is left by an interrupted change of a price file",
         "Delete it (rm DATA/WORKFILE.TMP)"},
        {"suite scratch left", [] { writeBytes("SUITE.TMP", Bytes(10, 1)); },
         "SUITE.TMP is left by an interrupted ctrv init", "Delete it (rm SUITE.TMP)"},
        {"partial reduction copy", [] { writeBytes("DATA/TEMP.DAT", {}); },
         "DATA\\TEMP.DAT is a partial copy left by an interrupted data file reduction",
         "Delete it (rm DATA/TEMP.DAT)"},
        {"prices in TEMP.DAT",
         [] {
             Bytes scratch = priceHeader("ABC", kFirst);
             scratch.resize(512 * 5);
             store::encodeDailyRecord({10, 9, 9.5f, 12}, scratch, 512 + 15);
             // The header was made with its last date equal to its first; this moves the date at
             // byte 49 on to 2027-01-05, just ahead of the marker at byte 51.
             store::writeSigned16(scratch, 49, kFirst + 1);
             writeBytes("DATA/TEMP.DAT", scratch);
         },
         "DATA\\TEMP.DAT holds prices of ABC from an interrupted reduction",
         "Rename it to DATA\\ABC.DAT"},
        {"damaged list",
         [] {
             Bytes index = readBytes("DATA/SECLIST.IDX");
             // Byte 249 of the second block is the node's key count; 200 is over the limit of 81,
             // and the message names block 2.
             index[512 + 249] = 200;  // a node of 200 keys
             writeBytes("DATA/SECLIST.IDX", index);
         },
         "The security list breaks the rules of its format: block 2: more than 81 keys",
         "Restore SECLIST.IDX and SECLIST.DAT from a backup"},
        {"no list", [] { fs::remove("DATA/SECLIST.IDX"); }, "holds no security list (SECLIST.IDX)",
         "Restore SECLIST.IDX and SECLIST.DAT"},
        {"no data directory", [] { fs::remove_all("DATA"); },
         "The data directory DATA\\ is missing", "Restore it from a backup"},
    };
    int n = 0;
    forEachCase(cases, &Case::damage, [&](const Case& c) {
        // Remembered and restored at the end of the case; otherwise the next suite would be made
        // inside this one.
        const fs::path home = fs::current_path();
        makeSuiteIn("suite" + std::to_string(++n));
        c.make();
        const Outcome r = check();
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find(c.what), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("  To mend: " + std::string(c.mend)), std::string::npos) << r.out;
        // Exactly one finding: the damage must not set off a second one, such as a missing list on
        // top of a missing data directory.
        EXPECT_NE(r.out.find("Found 1 thing(s) to mend.\n"), std::string::npos) << r.out;
        fs::current_path(home);
    });
}

// A list change cut short leaves its journal, which only an open to change the list undoes:
// check says which command does, and reads nothing of the list until then.
TEST_F(CheckFixture, AJournalLeftByAKillNamesTheCommandThatPutsItBack) {
    makeSuiteIn("suite");
    fs::copy("DATA", "PRISTINE", fs::copy_options::recursive);
    bool journalLeft = false;
    // Which change leaves the journal is not fixed here, so the add is stopped one change later
    // each round until opening the list reports a journal; the bound of 59 rounds ends the search
    // if none does.
    for (int at = 1; at < 60 && !journalLeft; ++at) {
        fs::remove_all("DATA");
        fs::copy("PRISTINE", "DATA", fs::copy_options::recursive);
        platform::testing::killedAtChange(at, [this] { call(runAdd, {"NEW", "NEW CO"}); });
        store::KeyedFileState list;
        const int opened = store::openSecurityListToRead(list, "DATA\\");
        journalLeft = opened == store::kJournalNeedsRecovery;
        // A list that did open must be closed before the next round removes its files.
        if (opened >= 0) static_cast<void>(store::closeSecurityList(list));
    }
    ASSERT_TRUE(journalLeft);
    Outcome r = check();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("DATA\\SECLIST.JNL holds a change of the security list that a stopped "
                         "program left unfinished"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("To mend: Run ctrv refresh here"), std::string::npos) << r.out;
    // The next command that changes the suite puts it back.
    ASSERT_EQ(call(runRefresh, {}).status, 0);
    // Only the journal is looked for now, since the stopped add may have left other things to
    // report.
    r = check();
    EXPECT_EQ(r.out.find("SECLIST.JNL"), std::string::npos) << r.out;
}

TEST_F(CheckFixture, ADataDirectoryOutsideTheSuiteIsRefused) {
    makeSuiteIn("suite");
    store::SystemParameters p = store::decodeSystemParameters(readBytes("SYSPARMS.IDX"));
    // Points the suite at a directory beside itself. Loading the parameters then fails, so the
    // message comes on the error stream and no finding is printed.
    p.dataDirectory = "..\\DATA\\";
    const auto record = store::encodeSystemParameters(p);
    writeBytes("SYSPARMS.IDX", {record.begin(), record.end()});
    const Outcome r = check();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("ctrv check: SYSPARMS.IDX names the data directory ..\\DATA\\, which "
                         "lies outside the suite directory"),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace ctrv
