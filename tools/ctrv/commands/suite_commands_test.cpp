// The commands as a user runs them, each in a scratch suite directory.
#include "tools/ctrv/commands/suite_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "common/store/binary_fields.h"
#include "common/store/price_file.h"
#include "common/store/security_list.h"
#include "common/store/system_parameters.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/table_cases.h"
#include "tools/ctrv/suite/holiday_rules.h"
#include "tools/ctrv/suite/price_csv.h"
#include "tools/ctrv/suite/price_history.h"
#include "tools/ctrv/testing/command_fixture.h"

namespace ctrv {
namespace {

using platform::testing::forEachCase;

namespace fs = std::filesystem;
using testing::CommandFixture;
using testing::Outcome;
using Bytes = std::vector<std::uint8_t>;

// The data name is typed in lower case, yet the parameters must hold it in upper case with a
// closing backslash, so "prices" becomes "PRICES\". The expected record is built by hand and
// encoded, then compared byte for byte, so a field that init fills and this test leaves at its
// default would fail it too.
TEST_F(CommandFixture, InitMakesASuiteDirectory) {
    const Outcome r = call(runInit, {"suite", "--data", "prices"});
    ASSERT_EQ(r.status, 0) << r.err;
    store::SystemParameters want;
    want.dataDirectory = "PRICES\\";
    want.adapterType = "VGA";
    want.colours = store::defaultScreenColours();
    want.chart = store::defaultChartColours();
    // The table is that of 2027 because the fixture's commands run with 2027-01-06 as today; init
    // takes the year from there, not from an argument.
    want.holidayTable = exchangeHolidays(2027);
    const auto record = store::encodeSystemParameters(want);
    EXPECT_EQ(platform::testing::readBytes("suite/SYSPARMS.IDX"),
              Bytes(record.begin(), record.end()));
    // The message catalogues must arrive as exact copies of those in the share directory.
    for (const char* name : {"OLMLIB.MSG", "DATAMOD.MSG", "PLOTMOD.MSG"})
        EXPECT_EQ(platform::testing::readBytes("suite/" + std::string(name)),
                  platform::testing::readBytes("share/" + std::string(name)));
    // A security list is a pair of files, index and data, and init makes both even though no
    // security has been added.
    EXPECT_TRUE(fs::is_regular_file("suite/PRICES/SECLIST.IDX"));
    EXPECT_TRUE(fs::is_regular_file("suite/PRICES/SECLIST.DAT"));
    EXPECT_EQ(fs::current_path(), dir.path());
}

TEST_F(CommandFixture, InitRefusesAndChangesNothing) {
    makeSuite();
    const Bytes before = platform::testing::readBytes("SYSPARMS.IDX");
    // Without a directory argument init works on the current one, which makeSuite has just made a
    // suite, so the refusal comes from the SYSPARMS.IDX found there.
    Outcome r = call(runInit, {});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("suite directory already"), std::string::npos) << r.err;
    EXPECT_EQ(platform::testing::readBytes("SYSPARMS.IDX"), before);

    // Both data names are refused as bad input with status 2: one holds a path separator, the
    // other is fourteen letters long.
    EXPECT_EQ(call(runInit, {"other", "--data", "A/B"}).status, 2);
    EXPECT_EQ(call(runInit, {"other", "--data", "FOURTEENLETTER"}).status, 2);
    // Replacing the fixture's share option sends the following calls to a directory without
    // catalogues. That is a failure of the surroundings, not of the command line, hence status 1.
    share = "--share=" + (dir.path() / "nowhere").string();
    r = call(runInit, {"other"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("OLMLIB.MSG is missing"), std::string::npos) << r.err;
    // This covers the three calls above together: the catalogues have to be looked for before the
    // directory is created, or the last call would leave an empty "other" behind.
    EXPECT_FALSE(fs::exists("other"));
}

TEST_F(CommandFixture, HolidaysWritesTheTableAndKeepsTheOtherFields) {
    makeSuite();
    Bytes record = platform::testing::readBytes("SYSPARMS.IDX");
    // The marker byte lies outside the holiday table. Decoding the record and encoding it afresh
    // could lose such a byte; the comparison below shows whether it was carried over.
    record[17] = 'X';  // a text of another program of the suite
    platform::testing::writeBytes("SYSPARMS.IDX", record);

    const Outcome r = call(runHolidays, {"2022"});
    ASSERT_EQ(r.status, 0) << r.err;
    // January 1, 2022 was a Saturday, and the exchange did not move that holiday to another day.
    // The table keeps a place for it, shown as dashes, and the list goes on with the third Monday
    // of January.
    EXPECT_NE(r.out.find("--/--/--  New Year's Day (not kept in 2022)\n01/17/22  Martin Luther"),
              std::string::npos)
        << r.out;
    const Bytes after = platform::testing::readBytes("SYSPARMS.IDX");
    EXPECT_EQ(store::decodeSystemParameters(after).holidayTable, exchangeHolidays(2022));
    for (std::size_t i = 0; i < after.size(); ++i) {
        // The holiday table takes the 20 bytes 212 to 231. A byte outside that range must equal
        // the record as it was before the command, including the X put at 17.
        if (i < 212 || i >= 232) {
            EXPECT_EQ(after[i], record[i]) << "byte " << i;
        }
    }

    // A year out of range and a year with a letter in it are both refused before the write, so the
    // record still equals the one left by the 2022 run.
    EXPECT_EQ(call(runHolidays, {"1980"}).status, 2);
    EXPECT_EQ(call(runHolidays, {"20x7"}).status, 2);
    EXPECT_EQ(platform::testing::readBytes("SYSPARMS.IDX"), after);
}

TEST_F(CommandFixture, HolidaysOf2027) {
    makeSuite();
    const Outcome r = call(runHolidays, {"2027"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string dates;
    std::istringstream lines(r.out);
    // Each output line gives its first eight characters, the MM/DD/YY date. A heading or an extra
    // line in the output would therefore break the comparison as well as a wrong date.
    for (std::string line; std::getline(lines, line);)
        dates += line.substr(0, 8) + " ";
    // The year exercises the shifting rules: June 19 and December 25 fall on Saturdays and are
    // kept on the Fridays before, June 18 and December 24, while July 4 is a Sunday and is kept on
    // Monday July 5. March 26 is Good Friday, two days before Easter.
    EXPECT_EQ(dates,
              "01/01/27 01/18/27 02/15/27 03/26/27 05/31/27 06/18/27 07/05/27 09/06/27 11/25/27 "
              "12/24/27 ");
}

TEST_F(CommandFixture, CommandsOutsideASuiteSayHowToMakeOne) {
    using Command = int (*)(const Arguments&, std::ostream&, std::ostream&);
    // The arguments are well formed, so that the lack of a suite is what stops the command. For
    // the import this also fixes the order of the checks: x.csv does not exist either, but inside
    // a suite a missing input file gives status 2, not the 1 expected here.
    const std::pair<Command, Arguments> commands[] = {
        {runHolidays, {}}, {runAdd, {"ABC", "ABC INC"}},  {runRemove, {"ABC"}},
        {runList, {}},     {runImport, {"ABC", "x.csv"}}, {runExport, {"ABC"}},
        {runRefresh, {}},
    };
    for (const auto& [command, arguments] : commands) {
        const Outcome r = call(command, arguments);
        EXPECT_EQ(r.status, 1) << arguments.size();
        EXPECT_NE(r.err.find("ctrv init DIR"), std::string::npos) << r.err;
    }
}

TEST_F(CommandFixture, AddMakesTheEntryAndThePriceFile) {
    makeSuite();
    // The ticker is typed in lower case and looked up as "ABC" below; add has to turn it to upper
    // case before it stores the entry and names the file.
    Outcome r = call(runAdd, {"abc", "ABC INDUSTRIES", "--first", "2027-01-04"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = call(runAdd, {"NUL", "NULL CORP"});  // first date: today
    ASSERT_EQ(r.status, 0) << r.err;
    // NUL is a device name under DOS, so a file NUL.DAT could not be used there. The file name is
    // padded to NULXX while the security keeps its ticker NUL; the read at the end of the test has
    // to go through the same mapping to find the file.
    EXPECT_TRUE(fs::is_regular_file("DATA/NULXX.DAT"));

    store::KeyedFileState list;
    store::SecurityFieldTexts texts;
    // The entry is read back through the store functions instead of runList, so the stored field
    // texts are checked and not their printed form.
    ASSERT_GE(store::openSecurityList(list, "DATA\\", texts), 0);
    ASSERT_EQ(store::findSecurity(list, "ABC", texts), 1);
    store::closeSecurityList(list);
    EXPECT_EQ(texts[2], "ABC INDUSTRIES");
    // Joining the four texts checks them in one go: the sum is empty only if fields 3 to 6 are.
    EXPECT_EQ(texts[3] + texts[4] + texts[5] + texts[6], "");
    EXPECT_EQ(texts[7], "A");
    EXPECT_EQ(texts[8], "01/04/27");
    const std::optional<PriceFileContents> file = readPriceFile("DATA\\", "ABC");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->header.firstDate, store::marketDateOf(2027, 1, 4));
    // A price file without days has its last date equal to its first, which is the starting point
    // that import and refresh later move forward.
    EXPECT_EQ(file->header.lastDate, file->header.firstDate);
    EXPECT_EQ(file->header.name, "ABC INDUSTRIES");
    EXPECT_EQ(readPriceFile("DATA\\", "NUL")->header.firstDate, store::marketDateOf(2027, 1, 6));
}

TEST_F(CommandFixture, AddRefusesBadInputAndChangesNothing) {
    makeSuite();
    ASSERT_EQ(call(runAdd, {"ABC", "ABC INC"}).status, 0);
    // The snapshot is taken after ABC is added, because the first case needs a ticker that is
    // already listed.
    const auto before = dataFiles();
    const struct {
        Arguments arguments;
        const char* complaint;
    } cases[] = {
        {{"abc", "OTHER"}, "in the security list already"},
        {{"AB.C", "X"}, "is no ticker"},
        {{"ABCDEFGHI", "X"}, "is no ticker"},
        {{"-X", "X"}, "is no ticker"},
        {{"XYZ", std::string(36, 'N')}, "1 to 35 characters"},
        {{"XYZ", ""}, "1 to 35 characters"},
        {{"XYZ", "X", "--first", "2027-01-09"}, "trading day"},  // a Saturday
        {{"XYZ", "X", "--first", "2027-01-01"}, "trading day"},  // New Year's Day
        {{"XYZ", "X", "--first", "tomorrow"}, "trading day"},
        {{"XYZ"}, "too few"},
    };
    // The cases share one suite, so a case that wrongly added XYZ would also upset later cases and
    // the ticker list at the end. The limits are tested one past their end: nine characters for a
    // ticker, 36 for a name.
    forEachCase(cases, [&](const auto& c) {
        const Outcome r = call(runAdd, c.arguments);
        EXPECT_EQ(r.status, 2) << c.complaint;
        EXPECT_NE(r.err.find(c.complaint), std::string::npos) << r.err;
    });
    // A price file the list lacks is not overwritten.
    platform::testing::writeBytes("DATA/LOST.DAT", {1, 2, 3});
    EXPECT_EQ(call(runAdd, {"LOST", "X"}).status, 2);
    EXPECT_EQ(platform::testing::readBytes("DATA/LOST.DAT"), (Bytes{1, 2, 3}));
    // The stray file was put there by the test, so it has to go before the file counts are
    // compared.
    fs::remove("DATA/LOST.DAT");
    EXPECT_EQ(dataFiles().size(), before.size());
    EXPECT_EQ(tickers(), std::vector<std::string>{"ABC"});
}

TEST_F(CommandFixture, RemoveAndList) {
    makeSuite();
    ASSERT_EQ(call(runAdd, {"ABC", "ABC INC", "--first", "01/04/2027"}).status, 0);
    ASSERT_EQ(call(runAdd, {"XYZ", "XYZ LTD", "--first", "01/05/2027"}).status, 0);
    // The lambda keeps the header local, since the handle is what the test needs; the first date
    // is passed to the write by hand.
    const int h = [] {
        store::PriceFileHeader header;
        return store::openPriceFile("DATA\\", "ABC", header);
    }();
    // The record holds high, low, close and volume, and is placed by its distance from the first
    // date. Writing it leaves the header alone, so the list below shows one day for ABC while its
    // last date is still 01/04/27.
    store::writeDailyRecord(h, store::marketDateOf(2027, 1, 4), store::marketDateOf(2027, 1, 5),
                            {10, 9, 9.5f, 12});
    store::closePriceFile(h);

    Outcome r = call(runList, {});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "TICKER   NAME                                ST  FIRST     LAST      DAYS\n"
              "ABC      ABC INC                             A   01/04/27  01/04/27  1\n"
              "XYZ      XYZ LTD                             A   01/05/27  01/05/27  0\n");

    // A ticker that is not listed and one that is malformed both count as refused input.
    EXPECT_EQ(call(runRemove, {"QQQ"}).status, 2);
    EXPECT_EQ(call(runRemove, {"A.B"}).status, 2);
    // Removing takes the entry out of the list and leaves the price file, so that the prices can
    // be listed again later.
    ASSERT_EQ(call(runRemove, {"xyz"}).status, 0);
    EXPECT_TRUE(fs::exists("DATA/XYZ.DAT"));
    // The price file kept is not made afresh; the refusal names the way to list it again.
    const Bytes kept = platform::testing::readBytes("DATA/XYZ.DAT");
    r = call(runAdd, {"XYZ", "XYZ LTD"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("ctrv add XYZ --existing lists it again"), std::string::npos) << r.err;
    EXPECT_EQ(platform::testing::readBytes("DATA/XYZ.DAT"), kept);
    // With --delete-file the entry and the price file go together, leaving the list empty as XYZ
    // was removed before.
    r = call(runRemove, {"ABC", "--delete-file"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists("DATA/ABC.DAT"));
    EXPECT_TRUE(tickers().empty());
    EXPECT_EQ(call(runList, {}).out,
              "The security list is empty; ctrv add or ctrv import adds a security.\n");
}

// Whatever a damaged or foreign list holds, its control characters reach the terminal shown.
TEST_F(CommandFixture, ListAndMessagesShowControlCharacters) {
    makeSuite();
    store::KeyedFileState list;
    store::SecurityFieldTexts texts;
    // The entries are stored through the store functions, because add refuses a ticker with a
    // control character.
    ASSERT_GE(store::openSecurityList(list, "DATA\\", texts), 0);
    texts[store::kTickerField] = "E\x1b";
    // These are terminal sequences that would clear the screen and set the window title. They are
    // expected in caret form, where a control character is shown as the one 64 above it: 0x1b is
    // 27, and 27 + 64 = 91 is "[", so it prints as ^[; 0x07 prints as ^G and 0x08 as ^H.
    texts[store::kNameField] = "EVIL\x1b[2J\x1b]0;title\x07";
    texts[store::kStatusField] = "\x08";
    ASSERT_EQ(store::storeSecurity(list, "E\x1b", texts), 0);
    texts[store::kTickerField] = "ABC";
    texts[store::kNameField] = "ABC\x1b[31m";
    texts[store::kStatusField] = "A";
    ASSERT_EQ(store::storeSecurity(list, "ABC", texts), 0);
    // The list is closed before a command opens it itself. ABC was stored second but is printed
    // first below, since the list is read in ticker order.
    store::closeSecurityList(list);

    // The names are escaped before they are padded, so the columns stay in line.
    EXPECT_EQ(call(runList, {}).out,
              "TICKER   NAME                                ST  FIRST     LAST      DAYS\n"
              "ABC      ABC^[[31m                           A   (no price file)\n"
              "E^[      EVIL^[[2J^[]0;title^G               ^H  (no price file)\n");
    // The refusal quotes the name held in the list, so text from the file reaches the error stream
    // here, not what the user typed.
    Outcome r = call(runAdd, {"abc", "OTHER"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("(ABC^[[31m)"), std::string::npos) << r.err;
    const std::pair<int (*)(const Arguments&, std::ostream&, std::ostream&), Arguments> typed[] = {
        {runAdd, {"A\x1b[2J", "X"}}, {runImport, {"A\x1b[2J", "X"}}, {runExport, {"A\x1b[2J"}},
        {runRemove, {"A\x1b[2J"}},   {runRefresh, {"A\x1b[2J"}},
    };
    // Here the control characters come from the command line. The five commands must check the
    // ticker first: import is given a file X that does not exist, and still has to complain about
    // the ticker.
    for (const auto& [command, arguments] : typed) {
        r = call(command, arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("\"A^[[2J\" is no ticker"), std::string::npos) << r.err;
    }
    // The option is written as two adjacent literals because a hex escape takes in as many hex
    // digits as follow, and "c" is one; joined, it would no longer be an escape character followed
    // by a letter.
    r = call(runList, {"--b\x1b"
                       "c"});
    EXPECT_EQ(r.err, "ctrv list: unknown option --b^[c; see ctrv list --help\n");
    writeFile("e\x1b.csv", "Date,High,Low,Close,Volume\n2026-12-28,\x1b[2J,1,1,100\n");
    r = call(runImport, {"NEW", "e\x1b.csv"});
    EXPECT_EQ(r.status, 2);
    // Requiring position 0 means that the escaped file name, the line number and the escaped cell
    // open the error text, with nothing before them.
    EXPECT_EQ(r.err.find("e^[.csv:2: high is no number: \"^[[2J\"\n"), 0u) << r.err;
    for (const std::string& text : {r.err, r.out})
        EXPECT_EQ(std::count_if(text.begin(), text.end(),
                                [](char c) { return c != '\n' && (c < ' ' || c == 0x7f); }),
                  0)
            << text;
}

TEST_F(CommandFixture, ImportCreatesTheSecurityAndMovesTheLastDate) {
    makeSuite();
    // The rows are out of date order, mix two date forms and carry an Open column that the price
    // file has no place for. Columns are found by their heading, so the extra one does not shift
    // the others.
    writeFile("abc.csv",
              "Date,Open,High,Low,Close,Volume\n"
              "2026-12-30,1,10.5,10,10.25,120000\n"
              "2026-12-28,1,10,9.5,9.75,80000\n"
              "12/31/2026,1,11,10.125,10.875,99960\n");
    const Outcome r = call(runImport, {"ABC", "abc.csv", "--name", "ABC INC"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::optional<PriceFileContents> file = readPriceFile("DATA\\", "ABC");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->header.name, "ABC INC");
    // The header dates come from the earliest and latest rows, not from the first and last lines
    // of the file, which are December 30 and 31.
    EXPECT_EQ(file->header.firstDate, store::marketDateOf(2026, 12, 28));
    EXPECT_EQ(file->header.lastDate, store::marketDateOf(2026, 12, 31));
    ASSERT_EQ(file->days.size(), 3u);
    EXPECT_EQ(file->days[1].date, store::marketDateOf(2026, 12, 30));
    EXPECT_EQ(file->days[1].record.high, 10.5f);
    // Volume is held in hundreds of shares, so 120000 becomes 1200.
    EXPECT_EQ(file->days[1].record.volume, 1200);
    EXPECT_EQ(file->days[2].record.volume, 1000);  // 99960 shares to hundreds

    // More rows for the existing file: the last date moves on, never back; a day held with
    // other prices is replaced and said so, one held with the same prices is not; prices
    // rounded to ten-thousandths are counted.
    writeFile("more.csv",
              "date;high;low;close;volume\n2027-01-04;12;11;11,5;100\n2026-12-29;1;1;1;100\n"
              "2026-12-30;10,5;10;10,25;120000\n2026-12-31;11;10,125;10,900001;99960\n");
    // This file uses semicolons, decimal commas and lower-case headings. January 4 and December 29
    // are new days, December 30 matches what is held, and December 31 closes at 10.900001, which
    // rounds to 10.9 and replaces 10.875. That makes four days imported, one replaced and one
    // rounded.
    const Outcome more = call(runImport, {"ABC", "more.csv", "--name", "OTHER NAME"});
    ASSERT_EQ(more.status, 0) << more.err;
    EXPECT_EQ(more.out,
              "more.csv:5: replaced the prices held for 2026-12-31\n"
              "Imported 4 day(s) of ABC, 2026-12-29 to 2027-01-04; 1 replaced other prices; 1 "
              "had prices rounded to ten-thousandths.\n");
    // A name given for a security already listed is worth a warning on the error stream but does
    // not stop the import, so the status stays 0.
    EXPECT_NE(more.err.find("in the list already as \"ABC INC\"; --name is not used"),
              std::string::npos)
        << more.err;
    const std::optional<PriceFileContents> after = readPriceFile("DATA\\", "ABC");
    EXPECT_EQ(after->header.name, "ABC INC");
    EXPECT_EQ(after->header.lastDate, store::marketDateOf(2027, 1, 4));
    // Three days were held and two were new; the other two rows fell on days already there.
    EXPECT_EQ(after->days.size(), 5u);
    // The volume comes back as 100000, not the 99960 imported, because it was rounded to 1000
    // hundreds when it was stored.
    EXPECT_EQ(csvRowText(after->days[3]), "2026-12-31,11,10.125,10.9,100000");
}

TEST_F(CommandFixture, ImportListsBadRowsAndWritesNothing) {
    makeSuite();
    writeFile("bad.csv",
              "Date,High,Low,Close,Volume\n"
              "2026-12-28,10,9.5,9.75,80000\n"
              "2026-12-26,10,9.5,9.75,80000\n"
              "2026-12-29,9,9.5,9.25,80000\n"
              "2027-01-01,10,9.5,9.75,80000\n"
              "2026-12-30,10,9.5,9.75,-5\n"
              "2026-12-31,10,9.5,9.75,80000\n");
    Outcome r = call(runImport, {"ABC", "bad.csv"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "bad.csv:3: 2026-12-26 is a Saturday\n"
              "bad.csv:4: high 9 is below low 9.5\n"
              "bad.csv:5: 2027-01-01 is a holiday of the holiday table\n"
              "bad.csv:6: volume -5 is not above 0\n"
              "ctrv import: 4 bad row(s); nothing imported. Mend them, or import the good rows "
              "with --skip-bad\n");
    // The security is new, so a refused import must leave neither a list entry nor an empty price
    // file.
    EXPECT_TRUE(tickers().empty());
    EXPECT_FALSE(fs::exists("DATA/ABC.DAT"));

    // The same complaints are still printed, but the rows of December 28 and 31 go in. The new
    // file therefore starts on December 28, which the next import depends on.
    r = call(runImport, {"ABC", "bad.csv", "--skip-bad"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("bad.csv:3:"), std::string::npos);
    EXPECT_EQ(readPriceFile("DATA\\", "ABC")->days.size(), 2u);

    // Rows before the first date of an existing file are refused; so are bad files.
    writeFile("early.csv", "Date,High,Low,Close,Volume\n2026-12-24,1,1,1,100\n");
    const auto before = dataFiles();
    // December 24 is a Thursday and a trading day, so what rules it out is the file's first date.
    // Records are placed by their distance from that date, and there is no room in front of it.
    r = call(runImport, {"ABC", "early.csv"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(
        r.err.find("early.csv:2: 2026-12-24 is before the price file's first date 2026-12-28"),
        std::string::npos)
        << r.err;
    writeFile("nohead.csv", "2026-12-24,1,1,1,100\n");
    EXPECT_EQ(call(runImport, {"ABC", "nohead.csv"}).status, 2);
    // An input file that cannot be found counts as refused input, status 2, just like one without
    // a heading.
    EXPECT_EQ(call(runImport, {"ABC", "missing.csv"}).status, 2);
    EXPECT_EQ(call(runImport, {"A/B", "early.csv"}).status, 2);
    // The snapshots are compared as a whole and not just by their number, which covers the four
    // refused imports above.
    EXPECT_EQ(dataFiles(), before);
}

TEST_F(CommandFixture, DemoExportThenImportGivesTheSameRecords) {
    // Without a directory argument the demo suite is made in the current directory. The fixed end
    // date keeps the data from depending on the day of the run.
    Outcome r = call(runDemo, {"--end", "2027-01-06"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(tickers(),
              (std::vector<std::string>{"DWNR", "IDLE", "ORBX", "PLTO", "SPLX", "WAVE"}));
    r = call(runExport, {"SPLX"});
    ASSERT_EQ(r.status, 0) << r.err;
    writeFile("splx.csv", r.out);
    r = call(runImport, {"COPY", "splx.csv", "--name", "COPY OF SPLX"});
    ASSERT_EQ(r.status, 0) << r.err;

    const std::optional<PriceFileContents> original = readPriceFile("DATA\\", "SPLX");
    const std::optional<PriceFileContents> copy = readPriceFile("DATA\\", "COPY");
    ASSERT_TRUE(original && copy);
    EXPECT_EQ(original->header.firstDate, copy->header.firstDate);
    EXPECT_EQ(original->header.lastDate, copy->header.lastDate);
    // With January 6 as the end, the last day filled is January 5, the trading day before it.
    EXPECT_EQ(original->header.lastDate, store::marketDateOf(2027, 1, 5));
    ASSERT_EQ(original->days.size(), copy->days.size());
    // A lower bound on the number of days keeps the comparison from passing on two nearly empty
    // files.
    ASSERT_GT(original->days.size(), 700u);
    // The record blocks byte for byte.
    const Bytes a = platform::testing::readBytes("DATA/SPLX.DAT");
    const Bytes b = platform::testing::readBytes("DATA/COPY.DAT");
    ASSERT_EQ(a.size(), b.size());
    // The first 512 bytes are the header block, which holds the differing names. From there on the
    // files must agree exactly, so prices and volumes survive the way through the CSV text without
    // loss.
    EXPECT_TRUE(std::equal(a.begin() + 512, a.end(), b.begin() + 512));

    // --from and --to bound the rows.
    r = call(runExport, {"SPLX", "--from", "2027-01-04", "--to", "01/05/2027"});
    // Three line ends are the heading and two rows: both bounds are inclusive, and each may be
    // typed in its own date form.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3) << r.out;
    EXPECT_EQ(r.out.substr(0, 27), "Date,High,Low,Close,Volume\n");
    EXPECT_EQ(call(runExport, {"NONE"}).status, 2);
    EXPECT_EQ(call(runExport, {"SPLX", "--from", "soon"}).status, 2);
}

TEST_F(CommandFixture, DemoIsReproducible) {
    ASSERT_EQ(call(runDemo, {"one", "--end", "2027-01-06"}).status, 0);
    // Both suites are made with the same end date, so equal files show that the generated prices
    // and list depend on that date and not on the directory or on chance.
    ASSERT_EQ(call(runDemo, {"two", "--end", "2027-01-06"}).status, 0);
    for (const char* name : {"ORBX.DAT", "IDLE.DAT", "WAVE.DAT", "SECLIST.DAT"})
        EXPECT_EQ(platform::testing::readBytes("one/DATA/" + std::string(name)),
                  platform::testing::readBytes("two/DATA/" + std::string(name)))
            << name;
    // A suite already: the refusal goes under the name of the command typed.
    const Outcome again = call(runDemo, {"one"});
    EXPECT_EQ(again.status, 2);
    EXPECT_EQ(again.err,
              "ctrv demo: one is a suite directory already (it holds SYSPARMS.IDX); nothing "
              "changed. Give ctrv demo a directory that is no suite yet\n");
}

TEST_F(CommandFixture, DatePrintsTheDayNumberTheProgramsTake) {
    struct Case {
        Arguments arguments;
        int status;
        const char* out;
    };
    // Day 0 is December 31, 1979, and January 1, 1980 is 1. The ten years to the end of 1989 hold
    // 3653 days, and June 15 is the 166th day of 1990, which gives 3819. Dates before the start
    // are negative. No suite is made in this test, since the command needs none.
    const Case cases[] = {
        {{"1990-06-15"}, 0, "3819\n"},   {{"06/15/90"}, 0, "3819\n"}, {{"12/31/1979"}, 0, "0\n"},
        {{"1900-01-01"}, 0, "-29218\n"}, {{}, 0, "17173\n"},  // today, 2027-01-06
        {{"02/30/26"}, 2, ""},           {{"1", "2"}, 2, ""},
    };
    forEachCase(cases, [&](const Case& c) {
        const Outcome r = call(runDate, c.arguments);
        EXPECT_EQ(r.status, c.status) << r.err;
        // On a refusal the expected output is empty, so a caller that captures it gets no number
        // at all.
        EXPECT_EQ(r.out, c.out);
    });
    EXPECT_EQ(call(runDate, {"02/30/26"}).err,
              "ctrv date: 02/30/26 is no date (YYYY-MM-DD, MM/DD/YYYY or MM/DD/YY)\n");
}

TEST_F(CommandFixture, RefreshRaisesTheLastDateToTheLatestData) {
    makeSuite();
    ASSERT_EQ(call(runAdd, {"ABC", "ABC INC", "--first", "2026-11-02"}).status, 0);
    ASSERT_EQ(call(runAdd, {"XYZ", "XYZ LTD", "--first", "2026-11-02"}).status, 0);
    const store::MarketDate first = store::marketDateOf(2026, 11, 2);
    const store::MarketDate later = store::marketDateOf(2027, 1, 5);
    // The records are written past the command, which leaves the header's last date at November 2.
    // The third, a day after the latest, has a close of 0 and must not count as a day with prices;
    // otherwise refresh would stop at January 6 instead of January 5.
    store::PriceFileHeader header;
    int h = store::openPriceFile("DATA\\", "ABC", header);
    store::writeDailyRecord(h, first, store::marketDateOf(2026, 12, 1), {10, 9, 9.5f, 12});
    store::writeDailyRecord(h, first, later, {10, 9, 9.5f, 12});
    store::writeDailyRecord(h, first, static_cast<store::MarketDate>(later + 1), {10, 9, 0, 12});
    store::closePriceFile(h);

    Outcome r = call(runRefresh, {"abc"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readPriceFile("DATA\\", "ABC")->header.lastDate, later);
    // With a ticker given, refresh touches that security's file alone.
    EXPECT_EQ(readPriceFile("DATA\\", "XYZ")->header.lastDate, first);

    // Never lowered: an entry later than every record stays.
    ASSERT_EQ(raiseLastDate("DATA\\", "XYZ", store::marketDateOf(2027, 2, 1)).raised, 1);
    r = call(runRefresh, {});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readPriceFile("DATA\\", "XYZ")->header.lastDate, store::marketDateOf(2027, 2, 1));
    EXPECT_EQ(call(runRefresh, {"NONE"}).status, 2);
    EXPECT_EQ(call(runRefresh, {"A.B"}).status, 2);
}

// Damaged price files are read as far as they go: no command crashes or hangs on them.
TEST_F(CommandFixture, DamagedPriceFilesAreReadAsFarAsTheyGo) {
    makeSuite();
    ASSERT_EQ(call(runAdd, {"SHORT", "X", "--first", "2027-01-04"}).status, 0);
    ASSERT_EQ(call(runAdd, {"LATE", "X", "--first", "2027-01-04"}).status, 0);
    ASSERT_EQ(call(runAdd, {"EARLY", "X", "--first", "2027-01-04"}).status, 0);
    // These 100 bytes are less than the 512-byte header block, so not even the header can be read
    // in full.
    platform::testing::writeBytes("DATA/SHORT.DAT", Bytes(100, 0x41));
    // First dates at both ends of the range, record blocks full of 0xFF bytes (negative
    // prices) and 0x7F bytes (huge ones), and a torn last block.
    for (const auto& [name, first, fill] :
         {std::tuple{"DATA/LATE.DAT", 32767, 0x7F}, std::tuple{"DATA/EARLY.DAT", -32768, 0xFF}}) {
        // The file is a header block, 39 blocks of fill and 100 bytes of a block cut short.
        Bytes file(512 * 40 + 100, static_cast<std::uint8_t>(fill));
        std::fill(file.begin(), file.begin() + 512, 0);
        std::copy_n(store::kPriceFileMarker.begin(), 5, file.begin() + 51);  // a price header
        // The first date is at byte 47 and the last date at 49, both set to the same extreme of a
        // signed 16-bit number. Stepping on from 32767 would overflow such a number, so a reader
        // has to stop at the end of the range.
        store::writeSigned16(file, 47, first);
        store::writeSigned16(file, 49, first);
        platform::testing::writeBytes(name, file);
    }
    for (const char* ticker : {"SHORT", "LATE", "EARLY"}) {
        const Outcome e = call(runExport, {ticker});
        // Status 0 or 1 is accepted, as the file may turn out readable or not. Status 2 would mean
        // that the command line was refused, yet the ticker is listed and well formed.
        EXPECT_LE(e.status, 1) << ticker << e.err;
        const Outcome r = call(runRefresh, {ticker});
        EXPECT_LE(r.status, 1) << ticker << r.err;
    }
    // Going through the whole list, the commands must get past the damaged files and still end
    // with status 0.
    EXPECT_EQ(call(runList, {}).status, 0);
    EXPECT_EQ(call(runRefresh, {}).status, 0);
    // Importing into a file whose first date lies at the end of the range refuses every row.
    writeFile("late.csv", "Date,High,Low,Close,Volume\n2027-01-04,2,1,1,100\n");
    // January 4, 2027 is day 17171, far before a first date of 32767, so the row is refused like
    // others that lie before the start of a file.
    EXPECT_EQ(call(runImport, {"LATE", "late.csv"}).status, 2);
}

// A data directory that holds a security list already keeps it when its suite is made anew.
TEST_F(CommandFixture, InitKeepsASecurityListThatIsThere) {
    makeSuite();
    ASSERT_EQ(call(runAdd, {"ABC", "ABC INC"}).status, 0);
    // SYSPARMS.IDX is what marks a directory as a suite. Without it init no longer refuses, while
    // DATA and its security list are still there, much as after a run stopped before its last
    // step.
    fs::remove("SYSPARMS.IDX");
    const Outcome r = call(runInit, {});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("its security list kept"), std::string::npos) << r.out;
    // The message alone would not prove it: the entry added before has to be readable through the
    // new parameters, which name the same data directory by default.
    EXPECT_EQ(tickers(), std::vector<std::string>{"ABC"});
}

}  // namespace
}  // namespace ctrv
