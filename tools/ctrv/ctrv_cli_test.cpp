// The built ctrv as a user runs it, in a scratch directory: exit statuses, the streams its
// texts go to, and the argument vectors the launcher gives the programs it starts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "common/store/price_file.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/table_cases.h"
#include "tools/ctrv/suite/date_text.h"
#include "tools/ctrv/suite/price_history.h"

namespace ctrv {
namespace {

using platform::testing::forEachCase;

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct CtrvCli : ::testing::Test {
    platform::testing::ScratchDir scratch;

    // Runs ctrv in `dir` with `arguments` (test-made, so plain shell words), standard input
    // from `input` when given.
    Outcome ctrv(const std::string& arguments, const fs::path& dir = ".",
                 const std::string& input = "") {
        writeText(scratch.path() / "stdin.txt", input);
        const std::string command = "cd '" + fs::absolute(dir).string() +
                                    "' && '" CTRV_BINARY "' " + arguments + " <'" +
                                    (scratch.path() / "stdin.txt").string() + "' >'" +
                                    (scratch.path() / "stdout.txt").string() + "' 2>'" +
                                    (scratch.path() / "stderr.txt").string() + "'";
        const int raw = std::system(command.c_str());
        Outcome o;
        o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        o.out = fileText(scratch.path() / "stdout.txt");
        o.err = fileText(scratch.path() / "stderr.txt");
        return o;
    }
};

TEST_F(CtrvCli, HelpNamesEveryCommandAndEachCommandHasItsOwn) {
    const Outcome help = ctrv("--help");
    ASSERT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.err, "");
    for (const char* command : {"init", "demo", "add", "remove", "list", "import", "export",
                                "refresh", "holidays", "values", "scan", "date"}) {
        EXPECT_NE(help.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
        const Outcome own = ctrv(std::string(command) + " --help");
        EXPECT_EQ(own.status, 0) << command;
        EXPECT_EQ(own.out.rfind(std::string("Usage: ctrv ") + command, 0), 0u)
            << command << ": " << own.out;
    }
    EXPECT_NE(help.out.find("ctrv demo demo"), std::string::npos) << help.out;
}

TEST_F(CtrvCli, RefusesBadCommandLinesWithStatus2) {
    const struct {
        const char* arguments;
        const char* complaint;
    } cases[] = {
        {"bogus", "unknown command bogus"},  {"list --bogus", "unknown option --bogus"},
        {"add ABC", "too few arguments"},    {"holidays 2027 2028", "too many arguments"},
        {"--console=sideways", "--console"}, {"add ../ETC NAME", "is no ticker"},
    };
    forEachCase(cases, [&](const auto& c) {
        const Outcome o = ctrv(c.arguments);
        EXPECT_EQ(o.status, 2) << c.arguments;
        EXPECT_EQ(o.out, "") << c.arguments;
        EXPECT_NE(o.err.find(c.complaint), std::string::npos) << c.arguments << ": " << o.err;
    });
}

// Every date option is read alike: a day the calendar lacks is refused, naming the forms.
TEST_F(CtrvCli, RefusesADayTheCalendarLacksInEveryDateOption) {
    for (const char* arguments :
         {"export ABC --from 02/30/26", "export ABC --to 2026-02-29", "holidays --today=13/45/25",
          "values ABC --date 13/45/25", "add ABC NAME --first 13/45/25", "demo x --end 02/30/26"}) {
        const Outcome o = ctrv(arguments);
        EXPECT_EQ(o.status, 2) << arguments;
        EXPECT_EQ(o.out, "") << arguments;
        EXPECT_NE(o.err.find(" (YYYY-MM-DD, MM/DD/YYYY or MM/DD/YY), not "), std::string::npos)
            << arguments << ": " << o.err;
    }
    EXPECT_FALSE(fs::exists("x"));
}

TEST_F(CtrvCli, OutsideASuiteSaysHowToMakeOne) {
    for (const char* arguments : {"", "--console=headless", "list", "refresh"}) {
        const Outcome o = ctrv(arguments);
        EXPECT_EQ(o.status, 1) << arguments;
        EXPECT_NE(o.err.find("ctrv init DIR"), std::string::npos) << arguments << ": " << o.err;
        EXPECT_NE(o.err.find("ctrv demo DIR"), std::string::npos) << arguments << ": " << o.err;
    }
    EXPECT_FALSE(fs::exists("SYSPARMS.IDX"));
}

TEST_F(CtrvCli, InitCopiesTheBuiltCataloguesAndImportReadsStandardInput) {
    const Outcome init = ctrv("init suite --today=2027-01-06");
    ASSERT_EQ(init.status, 0) << init.err;
    for (const char* name : {"OLMLIB.MSG", "DATAMOD.MSG", "PLOTMOD.MSG"})
        EXPECT_EQ(fileText(fs::path("suite") / name),
                  fileText(fs::path(CTRV_BINARY).parent_path().parent_path() / "share" / name))
            << name;

    const std::string csv =
        "Date,Open,High,Low,Close,Volume\n2027-01-04,1,10.5,10,10.25,120000\n"
        "2027-01-05,1,10.75,10.25,10.5,98000\n";
    Outcome o = ctrv("import abc - --name 'ABC INC' --today=2027-01-06", "suite", csv);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "Imported 2 day(s) of ABC, 2027-01-04 to 2027-01-05.\n");
    o = ctrv("export ABC --today=2027-01-06", "suite");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out,
              "Date,High,Low,Close,Volume\n2027-01-04,10.5,10,10.25,120000\n"
              "2027-01-05,10.75,10.25,10.5,98000\n");

    // A bad row: listed with its line, status 2, and the file as it was.
    const std::vector<std::uint8_t> before = platform::testing::readBytes("suite/DATA/ABC.DAT");
    o = ctrv("import ABC - --today=2027-01-06", "suite",
             "Date,High,Low,Close,Volume\n2027-01-06,1,2,1,100\n");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("-:2: high 1 is below low 2"), std::string::npos) << o.err;
    EXPECT_EQ(platform::testing::readBytes("suite/DATA/ABC.DAT"), before);
}

// The built ctrv importing a long history for a new security, killed from outside at random
// moments: each time ctrv check finds nothing lost, and the same import run again finishes it.
TEST_F(CtrvCli, AnImportKilledFromOutsideIsFinishedByRunningItAgain) {
    ASSERT_EQ(ctrv("init suite --today=2027-01-06").status, 0);
    std::string csv = "Date,High,Low,Close,Volume\n";
    for (store::MarketDate d = store::marketDateOf(2014, 1, 6);
         d <= store::marketDateOf(2026, 12, 31); ++d)
        if (d % 7 < 5) csv += isoDate(d) + ",11,10,10.5," + std::to_string(1000 + d % 97) + "\n";
    writeText("long.csv", csv);
    const std::string import = "import NEW ../long.csv --today=2027-01-06";
    fs::copy("suite", "pristine", fs::copy_options::recursive);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(ctrv(import, "suite").status, 0);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    const std::vector<std::uint8_t> whole = platform::testing::readBytes("suite/DATA/NEW.DAT");

    std::mt19937 random(2027);
    int killed = 0;
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        fs::remove_all("suite");
        fs::copy("pristine", "suite", fs::copy_options::recursive);
        const pid_t child = fork();
        if (child == 0) {
            if (chdir("suite") != 0 || !freopen("/dev/null", "w", stdout) ||
                !freopen("/dev/null", "w", stderr))
                _exit(127);
            execl(CTRV_BINARY, CTRV_BINARY, "import", "NEW", "../long.csv", "--today=2027-01-06",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(random() % static_cast<std::uint64_t>(took.count() + 1)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) ++killed;
        const Outcome checked = ctrv("check --today=2027-01-06", "suite");
        for (const char* loss : {"is missing", "breaks the rules", "cannot be read", "header"})
            EXPECT_EQ(checked.out.find(loss), std::string::npos) << checked.out;
        EXPECT_EQ(ctrv(import, "suite").status, 0);
        EXPECT_EQ(platform::testing::readBytes("suite/DATA/NEW.DAT"), whole);
        EXPECT_EQ(ctrv("check --today=2027-01-06", "suite").status, 0);
        if (HasFailure()) break;
    }
    EXPECT_GT(killed, 0);
}

// A suite made in December holds the next year's holidays; a new price file still starts on a
// trading day of this year.
TEST_F(CtrvCli, AddsOnThisYearsTradingDaysOnceTheTableHasTurned) {
    ASSERT_EQ(ctrv("init suite --today=2026-12-25").status, 0);
    Outcome o = ctrv("add ABC 'ABC INC' --today=2026-12-25", "suite");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "Added ABC (ABC INC), first date 12/24/26.\n");
    for (const char* first : {"2026-11-26", "2026-12-25"}) {
        o = ctrv("add XYZ NAME --today=2026-12-25 --first " + std::string(first), "suite");
        EXPECT_EQ(o.status, 2) << first;
        EXPECT_NE(o.err.find("--first wants a trading day"), std::string::npos) << o.err;
    }
    EXPECT_EQ(ctrv("add XYZ NAME --today=2026-12-25 --first 2026-11-27", "suite").status, 0);
}

// The launcher through the headless console, with stand-ins for the two programs that write
// down the argument vector they were given.
struct LauncherCli : CtrvCli {
    fs::path programs = scratch.path() / "programs";
    fs::path suite = scratch.path() / "demo";

    void SetUp() override {
        ASSERT_EQ(ctrv("demo demo --today=2027-01-06").status, 0);
        fs::create_directory(programs);
        for (const char* name : {"datamod", "plotmod"}) {
            const fs::path script = programs / name;
            writeText(script,
                      "#!/bin/sh\nprintf '%s|' \"$0\" \"$@\" >> calls.txt\necho >> calls.txt\n");
            fs::permissions(script, fs::perms::owner_all);
        }
    }

    Outcome launch(const std::string& keys, const std::string& today = "2027-01-06") {
        writeText(suite / "keys.txt", keys);
        return ctrv("--console=headless --keys=keys.txt --snap=snap_ --today=" + today +
                        " --programs=" + programs.string(),
                    suite);
    }
};

TEST_F(LauncherCli, StartsEachProgramWithTheLaunchersArgumentVector) {
    // Every entry by its digit, then the chart again after the date (01/04/27), the adapter
    // (A: 5 becomes 1) and the colour flag (C) were changed, and the stock split by the arrows
    // (from the chart Down passes the scan and wraps round to the first entry).
    const Outcome o = launch("123456D010427AC6<Down><Down><Down><Enter><snap:menu><Esc>");
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string datamod = (programs / "datamod").string();
    const std::string plotmod = (programs / "plotmod").string();
    const std::string today = std::to_string(store::marketDateOf(2027, 1, 6));
    const std::string monday = std::to_string(store::marketDateOf(2027, 1, 4));
    EXPECT_EQ(fileText(suite / "calls.txt"),
              datamod + "|S|" + today + "|2|1|--console=headless|\n" +  //
                  datamod + "|S|" + today + "|2|2|--console=headless|\n" + datamod + "|S|" + today +
                  "|2|3|--console=headless|\n" + datamod + "|S|" + today +
                  "|2|4|--console=headless|\n" + datamod + "|S|" + today +
                  "|2|6|--console=headless|\n" + plotmod + "|S|" + today +
                  "|0|0|3|5|1|--console=headless|\n" + plotmod + "|S|" + monday +
                  "|0|0|3|1|0|--console=headless|\n" + datamod + "|S|" + monday +
                  "|2|2|--console=headless|\n");
    const std::string menu = fileText(suite / "snap_menu.txt");
    for (const char* text :
         {"Daily Price Entry", "Stock Split", "Data File Reduction", "Ticker Symbol Change",
          "Security Status Change", "Chart", "Scan", "01/04/27", "1  Hercules", "0  monochrome"})
        EXPECT_NE(menu.find(text), std::string::npos) << text << "\n" << menu;
}

// On Christmas the suite's table holds the next year's holidays; the market date is still the
// day before, and a typed Thanksgiving becomes the Wednesday before it.
TEST_F(LauncherCli, TheMarketDateSkipsThisYearsHolidaysOnceTheTableHasTurned) {
    ASSERT_EQ(ctrv("holidays 2027", suite).status, 0);
    const Outcome o = launch("6D1126266<Esc>", "2026-12-25");
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string plotmod = (programs / "plotmod").string();
    EXPECT_EQ(fileText(suite / "calls.txt"),
              plotmod + "|S|" + std::to_string(store::marketDateOf(2026, 12, 24)) +
                  "|0|0|3|5|1|--console=headless|\n" + plotmod + "|S|" +
                  std::to_string(store::marketDateOf(2026, 11, 25)) +
                  "|0|0|3|5|1|--console=headless|\n");
}

// F1 on the menu and in the market date field: the menu's help in the help colours, and after
// Esc the menu (or the field being edited) exactly as it was.
TEST_F(LauncherCli, F1ShowsTheMenusHelpAndEscBringsTheMenuBack) {
    const Outcome o = launch(
        "<snap:menu><F1><snap:help><Esc><snap:back>D<snap:field><F1><snap:field_help><Esc>"
        "<snap:field_back><Esc><Esc>");
    ASSERT_EQ(o.status, 0) << o.err;
    for (const char* name : {"help", "field_help"}) {
        const std::string help = fileText(suite / ("snap_" + std::string(name) + ".txt"));
        for (const char* text : {"The Launcher Menu", "1 to 7, or Up/Down and Enter",
                                 "Type it as MM/DD/YY", "Press any key to exit help message."})
            EXPECT_NE(help.find(text), std::string::npos) << name << ": " << text << "\n" << help;
    }
    for (const char* ext : {".txt", ".attr"}) {
        EXPECT_EQ(fileText(suite / ("snap_back" + std::string(ext))),
                  fileText(suite / ("snap_menu" + std::string(ext))));
        EXPECT_EQ(fileText(suite / ("snap_field_back" + std::string(ext))),
                  fileText(suite / ("snap_field" + std::string(ext))));
    }
    EXPECT_NE(fileText(suite / "snap_back.txt").find("beeps: 0"), std::string::npos);
}

// The scan: the list in the list's order, sorted by a column's key (the selection staying on
// its security), held to a minimum on either and then the up side, Enter charting the selected
// security with the ticker after the chart's seven arguments, a security not rated at the end
// with its reason, F1, and Esc back to the menu.
TEST_F(LauncherCli, TheScanSortsFiltersAndChartsTheSelectedSecurity) {
    ASSERT_EQ(ctrv("add EMPT 'EMPTY CORP' --today=2027-01-06", suite).status, 0);
    const Outcome o = launch(
        "7<snap:list>6<snap:by_up><Down><snap:moved><Enter>M70<Enter><snap:min>S<snap:side>"
        "<End><Enter><snap:failure><F1><snap:help><Esc><Esc><snap:menu><Esc>");
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string plotmod = (programs / "plotmod").string();
    EXPECT_EQ(fileText(suite / "calls.txt"), plotmod + "|S|" +
                                                 std::to_string(store::marketDateOf(2027, 1, 6)) +
                                                 "|0|0|3|5|1|WAVE|--console=headless|\n");

    // The tickers of a snapshot's lines, from the screen's third row on.
    auto tickers = [&](const char* snap) {
        std::istringstream text(fileText(suite / ("snap_" + std::string(snap) + ".txt")));
        std::vector<std::string> found;
        std::string row;
        for (int r = 0; std::getline(text, row) && r < 23; ++r)
            if (r >= 2 && row.substr(0, 8).find_first_not_of(' ') != std::string::npos)
                found.push_back(row.substr(0, row.find(' ')));
        return found;
    };
    using Tickers = std::vector<std::string>;
    EXPECT_EQ(tickers("list"), (Tickers{"DWNR", "ORBX", "PLTO", "SPLX", "WAVE", "EMPT"}));
    EXPECT_EQ(tickers("by_up"), (Tickers{"PLTO", "DWNR", "WAVE", "ORBX", "SPLX", "EMPT"}));
    EXPECT_EQ(tickers("min"), (Tickers{"PLTO", "DWNR", "SPLX", "EMPT"}));
    EXPECT_EQ(tickers("side"), (Tickers{"PLTO", "DWNR", "EMPT"}));

    const std::string list = fileText(suite / "snap_list.txt");
    EXPECT_NE(list.find(" Scan of 01/06/27: 5 rated, 1 not rated"), std::string::npos) << list;
    EXPECT_NE(list.find("PLTO     PLATEAU UTILITIES    01/05/27     24.375    0.78  84   2  1 "
                        "151+157+179"),
              std::string::npos)
        << list;
    EXPECT_NE(list.find("EMPT     EMPTY CORP           its price file holds no days"),
              std::string::npos)
        << list;
    EXPECT_NE(fileText(suite / "snap_by_up.txt").find("  Up\u25bc Dn"), std::string::npos);
    EXPECT_NE(fileText(suite / "snap_side.txt").find("; 2 with up at 70 or more"),
              std::string::npos);
    // The selection is marked: DWNR's row before the move, WAVE's after it.
    std::istringstream before(fileText(suite / "snap_by_up.attr"));
    std::istringstream after(fileText(suite / "snap_moved.attr"));
    std::vector<std::string> a, b;
    for (std::string line; std::getline(before, line);)
        a.push_back(line);
    for (std::string line; std::getline(after, line);)
        b.push_back(line);
    ASSERT_EQ(a.size(), 25u);
    ASSERT_EQ(b.size(), 25u);
    EXPECT_NE(a[3], a[2]);  // DWNR, on screen row 3
    EXPECT_EQ(b[3], a[2]);
    EXPECT_EQ(b[4], a[3]);  // WAVE now

    const std::string failure = fileText(suite / "snap_failure.txt");
    EXPECT_NE(failure.find("EMPT: its price file holds no days"), std::string::npos) << failure;
    EXPECT_NE(failure.find("beeps: 1"), std::string::npos) << failure;
    EXPECT_NE(fileText(suite / "snap_help.txt").find("The Scan"), std::string::npos);
    EXPECT_NE(fileText(suite / "snap_menu.txt").find("7   Scan"), std::string::npos);
}

TEST_F(LauncherCli, BringsTheLastDatesUpAfterThePriceEntryAndBeforeAReduction) {
    // A day typed after the header's last date, as the daily price entry leaves it.
    const store::MarketDate typed = store::marketDateOf(2027, 1, 6);
    store::PriceFileHeader header;
    const fs::path previous = fs::current_path();
    fs::current_path(suite);
    const int handle = store::openPriceFile("DATA\\", "ORBX", header);
    ASSERT_GE(handle, 0);
    store::writeDailyRecord(handle, header.firstDate, typed, {20, 19, 19.5f, 100});
    store::closePriceFile(handle);
    const store::MarketDate stale = header.lastDate;
    ASSERT_LT(stale, typed);

    ASSERT_EQ(launch("2<Esc>").status, 0);
    EXPECT_EQ(readPriceFile("DATA\\", "ORBX")->header.lastDate, stale);
    ASSERT_EQ(launch("1<Esc>").status, 0);
    EXPECT_EQ(readPriceFile("DATA\\", "ORBX")->header.lastDate, typed);
    // A day typed without the refresh after it is brought in before a reduction starts.
    const int again = store::openPriceFile("DATA\\", "ORBX", header);
    ASSERT_GE(again, 0);
    store::writeDailyRecord(again, header.firstDate, typed + 1, {21, 20, 20.5f, 100});
    store::closePriceFile(again);
    // It lies after today: the market date set to it lets it count (a later day could hold no
    // prices yet).
    ASSERT_EQ(launch("D010727<Enter>3<Esc>").status, 0);
    EXPECT_EQ(readPriceFile("DATA\\", "ORBX")->header.lastDate, typed + 1);
    fs::current_path(previous);
}

TEST_F(LauncherCli, SaysSoWhenAProgramIsMissingAndKeepsTheMenu) {
    fs::remove(programs / "plotmod");
    const Outcome o = launch("6<snap:after><Esc>");
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string after = fileText(suite / "snap_after.txt");
    EXPECT_NE(after.find("plotmod is not in " + programs.string()), std::string::npos) << after;
    EXPECT_NE(after.find("beeps: 1"), std::string::npos) << after;
}

TEST_F(LauncherCli, TellsWhyTheChartFoundNoDisplay) {
    writeText(programs / "plotmod", "#!/bin/sh\nexit 1\n");
    fs::permissions(programs / "plotmod", fs::perms::owner_all);
    ASSERT_EQ(launch("6<snap:after><Esc>").status, 0);
    const std::string after = fileText(suite / "snap_after.txt");
    EXPECT_NE(after.find("The chart needs a graphical display"), std::string::npos) << after;
}

// A day typed in the real daily price entry reaches the export at once and the header's last
// date once refresh has run.
TEST_F(LauncherCli, ADayTypedInTheDailyPriceEntryIsExportedAndRefreshed) {
    const fs::path datamod = fs::path(CTRV_BINARY).parent_path() / "datamod";
    if (!fs::exists(datamod)) GTEST_SKIP() << "no datamod beside ctrv";
    // A table whose reminder is not due for decades, so that no reminder takes a key.
    ASSERT_EQ(ctrv("holidays 2068", suite).status, 0);
    writeText(suite / "entry.txt",
              "ORBX<Enter>010627 20<Enter>19<Enter>19 1/2100<Enter><Esc><Esc>");
    const std::string command = "cd '" + suite.string() + "' && '" + datamod.string() + "' S " +
                                std::to_string(store::marketDateOf(2027, 1, 6)) +
                                " 2 1 --console=headless --keys=entry.txt >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;

    Outcome o = ctrv("export ORBX --from 2027-01-05 --today=2027-01-06", suite);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("\n2027-01-06,20,19,19.5,10000\n"), std::string::npos) << o.out;
    const fs::path previous = fs::current_path();
    fs::current_path(suite);
    EXPECT_EQ(readPriceFile("DATA\\", "ORBX")->header.lastDate, store::marketDateOf(2027, 1, 5));
    o = ctrv("refresh --today=2027-01-06", suite);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "Raised the last date of 1 price file(s).\n");
    EXPECT_EQ(readPriceFile("DATA\\", "ORBX")->header.lastDate, store::marketDateOf(2027, 1, 6));
    fs::current_path(previous);
}

}  // namespace
}  // namespace ctrv
