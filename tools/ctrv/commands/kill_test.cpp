// ctrv's changes killed at every disk change they make (every write, create, rename, delete and
// force): each price file is whole as it was or whole as it is meant to be, the list holds to
// its format and names no missing or partial file, ctrv check finds nothing lost, and running
// the command again finishes the change.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "common/store/price_file.h"
#include "platform/testing/child_process.h"
#include "tools/ctrv/suite/demo_history.h"
#include "tools/ctrv/suite/suite_files.h"
#include "tools/ctrv/testing/command_fixture.h"

namespace ctrv {
namespace {

using namespace testing;  // the command fixture, its outcomes and the suite's state
namespace fs = std::filesystem;

// What ctrv check may say after a kill: a journal, a work file or a finished price file that no
// entry names yet, days the refresh has not reached. Never a file missing or damaged.
const char* const kLossesCheckMayNotFind[] = {"is missing", "breaks the rules", "cannot be read",
                                              "no price file header", "holds prices of"};

struct KillFixture : CommandFixture {
    KillFixture() { makeSuite(); }

    void keepPristine() { fs::copy("DATA", "PRISTINE"); }
    void restore() {
        fs::remove_all("DATA");
        fs::copy("PRISTINE", "DATA");
    }

    // Kills `work` at each of its disk changes in turn, from the pristine suite. After each
    // kill the state must lie between the pristine one and `final`; the list is then opened as
    // the next run opens it, `rerun` runs to the end, and the suite must be `final` and sound.
    void killAtEveryChange(const std::function<void()>& work, const std::function<void()>& rerun) {
        restore();
        const SuiteState pristine = suiteState();
        work();
        const SuiteState final = suiteState();
        ASSERT_NE(final, pristine);
        restore();
        const int changes = platform::testing::countDiskChanges(work);
        ASSERT_GE(changes, 100);
        for (int at = 1; at <= changes; ++at) {
            SCOPED_TRACE("killed at change " + std::to_string(at) + " of " +
                         std::to_string(changes));
            restore();
            EXPECT_EQ(platform::testing::killedAtChange(at, work), platform::testing::kKilled);
            const Outcome checked = call(runCheck, {});
            for (const char* loss : kLossesCheckMayNotFind)
                EXPECT_EQ(checked.out.find(loss), std::string::npos) << checked.out;
            expectBetween(suiteState(), pristine, final);
            expectSoundList();
            expectBetween(suiteState(), pristine, final);
            rerun();
            EXPECT_EQ(suiteState(), final);
            const Outcome after = call(runCheck, {});
            EXPECT_EQ(after.status, 0) << after.out;
            if (HasFailure()) break;  // one point's story is enough
        }
    }

    // Each price file whole as it was or as it is to be (the work file aside), and each entry
    // of the list one of the two states' with its price file whole beside it.
    static void expectBetween(const SuiteState& now, const SuiteState& before,
                              const SuiteState& after) {
        std::set<std::string> names;
        for (const SuiteState* s : {&now, &before, &after})
            for (const auto& [name, bytes] : s->files)
                names.insert(name);
        names.erase(std::string(store::kWorkFile));
        for (const std::string& name : names) {
            auto held = [&](const SuiteState& s) {
                const auto found = s.files.find(name);
                return found == s.files.end() ? std::optional<Bytes>() : found->second;
            };
            EXPECT_TRUE(held(now) == held(before) || held(now) == held(after)) << name;
        }
        // A list a change was cut short in reads again once the next open has put it back.
        if (now.entries == std::vector<std::string>{"(no list)"}) return;
        for (const std::string& entry : now.entries) {
            const bool known =
                std::find(before.entries.begin(), before.entries.end(), entry) !=
                    before.entries.end() ||
                std::find(after.entries.begin(), after.entries.end(), entry) != after.entries.end();
            EXPECT_TRUE(known) << entry;
            const std::string ticker = entry.substr(0, entry.find('|'));
            EXPECT_TRUE(now.files.count(ticker + ".DAT") > 0) << entry << " names no file";
        }
    }

    Outcome importing(const std::string& ticker, const std::string& csv) const {
        return call(runImport, {ticker, csv});
    }
};

TEST_F(KillFixture, ImportOfANewSecurity) {
    writeFile("old.csv", priceCsv(demoTradingDays(store::marketDateOf(2026, 6, 30), 30), 40));
    ASSERT_EQ(importing("OLD", "old.csv").status, 0);
    // Thirteen years of days, so that the new file takes a hundred block writes.
    writeFile("new.csv", priceCsv(demoTradingDays(store::marketDateOf(2026, 12, 31), 3400), 30));
    keepPristine();
    const auto import = [this] { EXPECT_EQ(importing("NEW", "new.csv").status, 0); };
    killAtEveryChange(import, import);
}

TEST_F(KillFixture, ImportIntoAListedSecurity) {
    // Thirteen years of days, so that the rewritten file takes a hundred block writes.
    writeFile("long.csv", priceCsv(demoTradingDays(store::marketDateOf(2026, 11, 30), 3400), 50));
    ASSERT_EQ(importing("LONG", "long.csv").status, 0);
    // The last month again with other prices, and December on top.
    writeFile("more.csv", priceCsv(demoTradingDays(store::marketDateOf(2026, 12, 31), 45), 60));
    keepPristine();
    const auto import = [this] { EXPECT_EQ(importing("LONG", "more.csv").status, 0); };
    killAtEveryChange(import, import);
}

TEST_F(KillFixture, RefreshOfEveryPriceFile) {
    for (int k = 0; k < 100; ++k) {
        const std::string ticker = "T" + std::to_string(100 + k);
        ASSERT_EQ(call(runAdd, {ticker, "SECURITY " + ticker, "--first", "2026-11-02"}).status, 0);
        // A day the daily price entry typed after the header's last date.
        store::PriceFileHeader header;
        const int handle = store::openPriceFile("DATA\\", ticker, header);
        ASSERT_EQ(store::writeDailyRecord(handle, header.firstDate,
                                          store::marketDateOf(2026, 12, 1 + k % 28 / 7 * 7),
                                          {20, 19, 19.5f, 10}),
                  512);
        ASSERT_EQ(store::closePriceFile(handle), 0);
    }
    keepPristine();
    const auto refresh = [this] { EXPECT_EQ(call(runRefresh, {}).status, 0); };
    killAtEveryChange(refresh, refresh);
}

TEST_F(KillFixture, AddOfSeveralSecurities) {
    keepPristine();
    const auto addAll = [this] {
        for (int k = 0; k < 8; ++k) {
            const std::string ticker = "A" + std::to_string(k);
            EXPECT_EQ(call(runAdd, {ticker, "ADDED " + ticker, "--first", "2026-12-01"}).status, 0);
        }
    };
    // The next run adds what the list does not hold yet.
    const auto rerun = [this] {
        const std::vector<std::string> listed = tickers();
        for (int k = 0; k < 8; ++k) {
            const std::string ticker = "A" + std::to_string(k);
            if (std::find(listed.begin(), listed.end(), ticker) != listed.end()) continue;
            const Outcome r = call(runAdd, {ticker, "ADDED " + ticker, "--first", "2026-12-01"});
            EXPECT_EQ(r.status, 0) << r.err;
        }
    };
    killAtEveryChange(addAll, rerun);
}

// Every file under `dir` by its path there, but the list's own (stamped by each open), its
// journal and the scratch files an interrupted run may leave; and the list's entries.
SuiteState folderState(const fs::path& dir) {
    SuiteState s;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file() || name.starts_with("SECLIST.") || name == "SUITE.TMP" ||
            name == store::kWorkFile)
            continue;
        s.files[fs::relative(e.path(), dir).string()] = readBytes(e.path().string());
    }
    if (fs::exists(dir / "DATA")) {
        const ScopedDirectory inside(dir);
        s.entries = CommandFixture::entries();
    }
    return s;
}

// A demo stopped anywhere is no suite yet, or the whole one; run again, it is the whole one.
TEST_F(KillFixture, ADemoStoppedAnywhereIsFinishedByRunningItAgain) {
    const auto demo = [this] {
        const Outcome r = call(runDemo, {"fresh", "--end", "2027-01-06"});
        EXPECT_EQ(r.status, 0) << r.err;
    };
    demo();
    const SuiteState final = folderState("fresh");
    fs::remove_all("fresh");
    const int changes = platform::testing::countDiskChanges(demo);
    fs::remove_all("fresh");
    ASSERT_GE(changes, 100);
    for (int at = 1; at <= changes; ++at) {
        SCOPED_TRACE("killed at change " + std::to_string(at) + " of " + std::to_string(changes));
        EXPECT_EQ(platform::testing::killedAtChange(at, demo), platform::testing::kKilled);
        // SYSPARMS.IDX comes last: once it stands the suite is whole.
        if (!fs::exists("fresh/SYSPARMS.IDX")) {
            {
                const ScopedDirectory inside("fresh");
                EXPECT_NE(call(runList, {}).err.find("This is no suite directory"),
                          std::string::npos);
            }
            demo();
        }
        EXPECT_EQ(folderState("fresh"), final);
        {
            const ScopedDirectory inside("fresh");
            EXPECT_EQ(call(runCheck, {}).status, 0);
        }
        fs::remove_all("fresh");
        if (HasFailure()) break;
    }
}

TEST_F(KillFixture, HolidaysAreWrittenWholeOrNotAtAll) {
    const Bytes before = readBytes("SYSPARMS.IDX");
    const auto write = [this] { EXPECT_EQ(call(runHolidays, {"2030"}).status, 0); };
    write();
    const Bytes after = readBytes("SYSPARMS.IDX");
    const int changes = platform::testing::countDiskChanges(write);
    for (int at = 1; at <= changes; ++at) {
        writeBytes("SYSPARMS.IDX", before);
        EXPECT_EQ(platform::testing::killedAtChange(at, write), platform::testing::kKilled);
        const Bytes now = readBytes("SYSPARMS.IDX");
        EXPECT_TRUE(now == before || now == after) << "killed at change " << at;
        write();
        EXPECT_EQ(readBytes("SYSPARMS.IDX"), after);
        EXPECT_FALSE(fs::exists("SUITE.TMP"));
    }
}

}  // namespace
}  // namespace ctrv
