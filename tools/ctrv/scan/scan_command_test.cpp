// ctrv scan in a scratch suite: the demo's six securities, one without days, one whose price
// file is gone, one whose file lost its header and one whose name holds a comma, quotes and a
// control character.
#include "tools/ctrv/scan/scan_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "common/store/price_file.h"
#include "common/store/security_list.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/table_cases.h"
#include "tools/ctrv/command_table.h"
#include "tools/ctrv/scan/scan_suite.h"
#include "tools/ctrv/testing/text_lines.h"
#include "tools/ctrv/values/values_table.h"

namespace ctrv {
namespace {

using platform::testing::forEachCase;
namespace fs = std::filesystem;
using Cells = std::vector<std::string>;

constexpr const char* kToday = "--today=2027-01-06";  // the demo's data ends the day before
// Holds what an output form could trip over: a comma and quotes for CSV, and an escape character,
// which is printed as ^[.
constexpr const char* kOddName = "ODD, \"QUOTED\" \x1b[1m";

// The fields of one CSV line, quotes undone.
Cells csvCells(const std::string& line) {
    // Starts with one open cell, so a line with no comma still gives one field and an empty line
    // gives one empty field.
    Cells cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote stands for one quote, and the second is skipped. This test
        // must come before the next one, which would otherwise take the pair as an end and a new
        // start.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            cells.back() += '"';
            ++i;
        } else if (c == '"') {
            // The quote itself is dropped; it only switches whether a comma ends the cell.
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

using testing::lines;
using testing::split;

// A suite of ten securities in a scratch directory, built anew for each test. Seven can be rated,
// of which IDLE is inactive and appears only with --all; EMPT, GONE and HDRL cannot, so a scan of
// the whole suite ends with status 1 until they are removed. The tests use paths relative to that
// directory.
struct ScanFixture : ::testing::Test {
    platform::testing::ScratchDir dir;
    std::ostringstream out, err;

    ScanFixture() {
        fs::create_directory("share");
        for (const char* name : {"OLMLIB.MSG", "DATAMOD.MSG", "PLOTMOD.MSG"})
            platform::testing::writeBytes("share/" + std::string(name), {'M', 'S', 'G'});
        const std::string share = "--share=" + (dir.path() / "share").string();
        EXPECT_EQ(run({"demo", ".", share, kToday}), 0) << err.str();
        EXPECT_EQ(run({"add", "EMPT", "EMPTY CORP", kToday}), 0) << err.str();
        EXPECT_EQ(run({"add", "GONE", "GONE CORP", kToday}), 0) << err.str();
        EXPECT_EQ(run({"add", "HDRL", "HEADERLESS CORP", kToday}), 0) << err.str();
        // The file goes only after the add command has listed the security, which leaves an entry
        // in the list without prices.
        fs::remove("DATA/GONE.DAT");
        fs::resize_file("DATA/HDRL.DAT", 40);  // the dates of the header are lost
        // A name the add command refuses, as a file from elsewhere may hold it, with ORBX's
        // prices.
        store::KeyedFileState list;
        store::SecurityFieldTexts texts;
        EXPECT_GE(store::openSecurityList(list, "DATA\\", texts), 0);
        // A hit gives 1 and fills texts with ORBX's fields, so the new record differs from it only
        // in the ticker and the name set below.
        EXPECT_EQ(store::findSecurity(list, "ORBX", texts), 1);
        texts[store::kTickerField] = "ODD";
        texts[store::kNameField] = kOddName;
        EXPECT_EQ(store::storeSecurity(list, "ODD", texts), 0);
        // Closed before the tests run commands that open the same list.
        store::closeSecurityList(list);
        // With the same prices ODD and ORBX get equal ratings and changes, so they tie in the
        // sorted scans and show that ties keep the list's order.
        fs::copy_file("DATA/ORBX.DAT", "DATA/ODD.DAT");
    }

    // Both streams are emptied first, so they hold the text of the last run alone; a test that
    // compares two runs must copy the first one's output before the second.
    int run(const Arguments& a) {
        out.str("");
        err.str("");
        return runCtrv(a, out, err);
    }

    // The first cells of the rows of a CSV scan.
    std::vector<std::string> tickers(Arguments a) {
        // Put in front of the case's own options, so each case lists only what it is about.
        a.insert(a.begin(), {"scan", kToday, "--csv"});
        // The status is not looked at: the three securities that cannot be rated make it 1 even
        // when the rows are right.
        run(a);
        std::vector<std::string> found;
        const std::vector<std::string> rows = lines(out.str());
        // Row 0 is the header.
        for (std::size_t r = 1; r < rows.size(); ++r)
            found.push_back(csvCells(rows[r])[0]);
        return found;
    }
};

// Every column of ctrv values, as the scan prints it, is the cell values prints for the same
// day: the last day with data, of the active securities and of the inactive one.
TEST_F(ScanFixture, EveryNumberIsTheOneValuesPrintsForTheDay) {
    // The ticker comes first and the columns of ctrv values follow in their own order, so a
    // scanned row without its first cell can be compared whole with a line of values.
    std::string names = "ticker";
    for (const ValueColumn& c : valueColumns())
        names += "," + c.name;
    for (const char* date : {"2027-01-05", "2026-11-20"}) {
        // Status 1 is expected, because three securities stay unrated on either date.
        ASSERT_EQ(run({"scan", "--date", date, "--all", "--tsv", "--columns", names}), 1)
            << date << ": " << err.str();
        const std::vector<std::string> rows = lines(out.str());
        ASSERT_EQ(rows.size(), 8u) << date << "\n" << out.str();  // the header, 7 rated
        EXPECT_EQ(split(rows[0], '\t'), split(names, ','));
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const Cells scanned = split(rows[r], '\t');
            const std::string ticker = scanned[0];
            const Cells day(scanned.begin() + 1, scanned.end());
            std::ostringstream values, ignored;
            ASSERT_EQ(runCtrv({"values", ticker, "--date", date}, values, ignored), 0) << ticker;
            const std::vector<std::string> days = lines(values.str());
            // The rows are matched by their first cell, the date, starting after the header. The
            // scanned date may be earlier than the one asked for, when a security's data ends
            // before it.
            const auto same = std::find_if(days.begin() + 1, days.end(), [&](const std::string& d) {
                return split(d, '\t')[0] == day[0];
            });
            ASSERT_NE(same, days.end()) << ticker << " " << day[0];
            EXPECT_EQ(split(*same, '\t'), day) << date << " " << ticker;
            // It is the last day with data: no later row of values is rated.
            for (auto later = same + 1; later != days.end(); ++later)
                EXPECT_EQ(split(*later, '\t').back(), "") << ticker << ": " << *later;
        }
    }
}

// The expected lists follow from the ratings of the demo's prices. WAVE is missing with --min 60
// on the up side but present with --min 59. Without --side either rating is enough, so --min 80
// finds both PLTO, first by up, and SPLX, first by down. A minimum of 0 lets all rows pass and
// gives the same list as no option.
TEST_F(ScanFixture, FiltersAndSortsTheRows) {
    const struct {
        Arguments arguments;
        std::vector<std::string> tickers;
    } cases[] = {
        {{}, {"DWNR", "ODD", "ORBX", "PLTO", "SPLX", "WAVE"}},
        {{"--all"}, {"DWNR", "IDLE", "ODD", "ORBX", "PLTO", "SPLX", "WAVE"}},
        {{"--sort", "up"}, {"PLTO", "DWNR", "WAVE", "ODD", "ORBX", "SPLX"}},
        {{"--sort=down"}, {"SPLX", "ODD", "ORBX", "WAVE", "DWNR", "PLTO"}},
        {{"--sort", "change"}, {"PLTO", "ODD", "ORBX", "DWNR", "WAVE", "SPLX"}},
        {{"--sort", "ticker", "--all"}, {"DWNR", "IDLE", "ODD", "ORBX", "PLTO", "SPLX", "WAVE"}},
        {{"--min", "80"}, {"PLTO", "SPLX"}},
        {{"--min", "60", "--side", "up", "--sort", "up"}, {"PLTO", "DWNR"}},
        {{"--min", "35", "--side", "down"}, {"ODD", "ORBX", "SPLX"}},
        {{"--min", "59", "--side", "up", "--all"}, {"DWNR", "IDLE", "PLTO", "WAVE"}},
        {{"--min", "100"}, {}},
        {{"--min", "0", "--side", "both"}, {"DWNR", "ODD", "ORBX", "PLTO", "SPLX", "WAVE"}},
    };
    forEachCase(cases,
                [&](const auto& c) { EXPECT_EQ(tickers(c.arguments), c.tickers) << err.str(); });
}

TEST_F(ScanFixture, ListsTheSecuritiesNotRatedWithTheReason) {
    // The table is printed in full and the status is still 1, for the three securities under its
    // heading.
    EXPECT_EQ(run({"scan", kToday}), 1);
    // In the table form the failures belong to standard output, and a string stream gets no
    // progress line.
    EXPECT_EQ(err.str(), "");
    const std::string text = out.str();
    // If the heading were missing, find would give npos and substr would throw, which fails the
    // test as well.
    const std::string tail = text.substr(text.find("\nNot rated:\n"));
    EXPECT_EQ(tail,
              "\nNot rated:\n"
              "EMPT     EMPTY CORP                          its price file holds no days (its "
              "header's first and last dates agree)\n"
              "GONE     GONE CORP                           its price file is missing or cannot "
              "be opened\n"
              "HDRL     HEADERLESS CORP                     its price file's header is damaged "
              "(ctrv check tells more)\n");
    // Shows the widths at work: change is padded to 7, while upRating and the headings after it
    // take the length of their names.
    EXPECT_EQ(lines(text)[0],
              "ticker   name                                date          close  change "
              "upRating downRating marketPhase ruleMessages");
    EXPECT_NE(text.find("\nODD      ODD, \"QUOTED\" ^[[1m "), std::string::npos) << text;

    // With --csv the table stays a table; the complaints go to standard error.
    EXPECT_EQ(run({"scan", kToday, "--csv", "--min", "100"}), 1);
    // No rating reaches 100, so the header stands alone, yet the three failures below are still
    // reported: the minimum does not filter them.
    EXPECT_EQ(out.str(),
              "ticker,name,date,close,change,upRating,downRating,marketPhase,"
              "ruleMessages\n");
    EXPECT_EQ(lines(err.str()),
              (std::vector<std::string>{
                  "ctrv scan: EMPT (EMPTY CORP) not rated: its price file holds no days (its "
                  "header's first and last dates agree)",
                  "ctrv scan: GONE (GONE CORP) not rated: its price file is missing or cannot be "
                  "opened",
                  "ctrv scan: HDRL (HEADERLESS CORP) not rated: its price file's header is "
                  "damaged (ctrv check tells more)"}));

    // Before a security's first day there is no data; all rated is status 0.
    for (const char* ticker : {"EMPT", "GONE", "HDRL", "ODD"})
        ASSERT_EQ(run({"remove", ticker}), 0) << err.str();
    // The date lies before the first day of the securities that remain, so they turn into failures
    // with a reason of their own.
    EXPECT_EQ(run({"scan", kToday, "--all", "--date", "2022-01-03"}), 1);
    EXPECT_NE(out.str().find("no data on or before 01/03/22"), std::string::npos) << out.str();
    // The same suite without that date has nothing left that fails, which gives status 0.
    EXPECT_EQ(run({"scan", kToday, "--all"}), 0) << out.str();
}

// The CSV file reads back into the very fields of the tab-separated one, a name with a comma,
// quotes and an escape among them.
TEST_F(ScanFixture, CsvReadsBackAsTheFieldsOfTheTable) {
    run({"scan", kToday, "--all", "--tsv"});
    const std::vector<std::string> tsv = lines(out.str());
    run({"scan", kToday, "--all", "--csv"});
    const std::vector<std::string> csv = lines(out.str());
    ASSERT_EQ(csv.size(), tsv.size());
    // The header and the seven securities that can be rated.
    ASSERT_EQ(csv.size(), 8u);
    bool sawOdd = false;
    for (std::size_t r = 0; r < csv.size(); ++r) {
        // The tab-separated form has no quoting to undo, so it serves as the plain text that the
        // CSV fields are checked against.
        EXPECT_EQ(csvCells(csv[r]), split(tsv[r], '\t')) << csv[r];
        if (csvCells(csv[r])[0] == "ODD") {
            sawOdd = true;
            EXPECT_EQ(csvCells(csv[r])[1], "ODD, \"QUOTED\" ^[[1m");
            // Checks the raw line as well, since the comparison above would also pass if the
            // quoting were done in another way that csvCells can read.
            EXPECT_EQ(csv[r].rfind("ODD,\"ODD, \"\"QUOTED\"\" ^[[1m\",", 0), 0u) << csv[r];
        }
    }
    // Without this the test would pass even if ODD's row were missing from both forms.
    EXPECT_TRUE(sawOdd);
}

// Without --date the windows end on the last market date: a Saturday's scan is Friday's.
TEST_F(ScanFixture, EndsOnTheLastMarketDateByDefault) {
    // November 21, 2026 is a Saturday, so the scan has to step back one day to the Friday named in
    // the second run.
    ASSERT_EQ(run({"scan", "--today=2026-11-21", "--all", "--tsv"}), 1);
    const std::string saturday = out.str();
    ASSERT_EQ(run({"scan", kToday, "--date", "11/20/26", "--all", "--tsv"}), 1);
    EXPECT_EQ(out.str(), saturday);
    // Equal outputs alone could both be of a wrong day; this pins the date.
    EXPECT_NE(saturday.find("\t11/20/26\t"), std::string::npos) << saturday;
}

// The rows come in the list's order however many threads rate them.
TEST_F(ScanFixture, TheOrderDoesNotDependOnTheThreads) {
    const ChartSource source = loadChartSource();
    ScanSettings settings;
    settings.endDate = store::marketDateOf(2027, 1, 5);
    settings.all = true;
    for (const ScanColumn& c : scanColumns())
        settings.columns.push_back(&c);
    // Runs one scan and gives back what the sinks saw, in the order they saw it. Rated rows are
    // noted with a colon and failures with an exclamation mark, so a single list shows how the two
    // kinds follow each other.
    auto scan = [&](unsigned threads) {
        settings.threads = threads;
        std::vector<std::string> seen;
        std::size_t progressCalls = 0;
        ScanSinks sinks;
        sinks.row = [&](ScanRow&& row) { seen.push_back(row.ticker + ":" + row.cells.back()); };
        sinks.failure = [&](ScanFailure&& f) { seen.push_back(f.ticker + "!" + f.reason); };
        sinks.progress = [&](std::size_t rated, std::size_t total) {
            ++progressCalls;
            EXPECT_LE(rated, total);
            // The total counts the whole list, the securities that will fail included.
            EXPECT_EQ(total, 10u);
        };
        EXPECT_TRUE(scanSuite(source, settings, sinks));
        EXPECT_GE(progressCalls, 1u);
        return seen;
    };
    const std::vector<std::string> one = scan(1);
    ASSERT_EQ(one.size(), 10u);
    EXPECT_EQ(one.front().substr(0, 5), "DWNR:");
    // EMPT is second in the list and its failure arrives second: failures keep their place between
    // the rows and are not held back to the end.
    EXPECT_EQ(one[1].substr(0, 5), "EMPT!");
    // Sixteen is more threads than there are securities, so some of them find nothing to rate.
    for (unsigned threads : {2u, 3u, 16u})
        EXPECT_EQ(scan(threads), one) << threads;
}

TEST_F(ScanFixture, RefusesBadCommandLinesWithStatus2) {
    const struct {
        Arguments arguments;
        const char* complaint;
    } cases[] = {
        {{"ABC"}, "scan takes no ticker"},
        {{"--min", "101"}, "--min wants a whole percent from 0 to 100, not 101"},
        {{"--min=-1"}, "--min wants a whole percent"},
        {{"--min", "7x"}, "--min wants a whole percent"},
        {{"--min"}, "--min wants a value"},
        {{"--side", "left"}, "--side wants both, up or down, not left"},
        {{"--sort", "name\x1b"}, "--sort wants up, down, change or ticker, not name^["},
        {{"--date", "02/30/26"}, "--date wants a date (YYYY-MM-DD, MM/DD/YYYY or MM/DD/YY)"},
        {{"--csv", "--tsv"}, "--csv and --tsv exclude each other"},
        {{"--all=1"}, "--all takes no value"},
        {{"--columns", "ticker,,name"}, "--columns wants column names separated by commas"},
        {{"--columns", "ticker,bogus"}, "--columns names no column bogus"},
        {{"--bogus"}, "--bogus"},
    };
    // Each complaint is looked for as a part of the message, and standard output must stay empty:
    // the command line is refused before the header is written.
    forEachCase(cases, [&](const auto& c) {
        Arguments a{"scan"};
        a.insert(a.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(run(a), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(c.complaint), std::string::npos) << err.str();
    });
    // Asking for help is no error: status 0, with the text on standard output.
    EXPECT_EQ(run({"scan", "--help"}), 0);
    EXPECT_EQ(out.str().rfind("Usage: ctrv scan", 0), 0u);
}

TEST(ScanOutsideASuite, SaysWhatIsMissing) {
    platform::testing::ScratchDir dir;
    std::ostringstream out, err;
    EXPECT_EQ(runCtrv({"scan"}, out, err), 1);
    EXPECT_NE(err.str().find("ctrv init DIR"), std::string::npos) << err.str();
    // From here on the directory has a parameters file but no security list, so the command gets
    // one check further and complains about the list instead.
    fs::create_directory("DATA");
    store::SystemParameters p;
    p.dataDirectory = "DATA\\";
    const auto record = store::encodeSystemParameters(p);
    platform::testing::writeBytes(store::kSystemParametersFile, {record.begin(), record.end()});
    err.str("");
    EXPECT_EQ(runCtrv({"scan"}, out, err), 1);
    EXPECT_NE(err.str().find("holds no security list (SECLIST.IDX)"), std::string::npos);
    // The stream was not emptied between the two runs, so this covers both.
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace ctrv
