// The commands that change the suite on a disk that fails them: a full disk, a write that fails,
// a read-only folder; and what every command holds to: the reserved tickers, the data
// directory rule, days that cannot be prices, a kept price file listed again.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "common/store/binary_fields.h"
#include "common/store/price_file.h"
#include "common/store/security_list.h"
#include "platform/file_services.h"
#include "platform/testing/child_process.h"
#include "platform/testing/table_cases.h"
#include "tools/ctrv/suite/demo_history.h"
#include "tools/ctrv/suite/price_history.h"
#include "tools/ctrv/suite/suite_files.h"
#include "tools/ctrv/testing/command_fixture.h"

namespace ctrv {
namespace {

using namespace testing;  // the command fixture, its outcomes and byte helpers
using platform::testing::forEachCase;

constexpr int kSkipped = 77;

// A suite with XYZ and 40 days of it, and the CSV files of the changes below.
struct ChangeFixture : CommandFixture {
    ChangeFixture() {
        makeSuite();
        writeFile("xyz.csv", priceCsv(demoTradingDays(store::marketDateOf(2026, 11, 30), 40), 20));
        writeFile("more.csv", priceCsv(demoTradingDays(store::marketDateOf(2026, 12, 31), 30), 21));
        writeFile("new.csv", priceCsv(demoTradingDays(store::marketDateOf(2026, 12, 31), 60), 30));
        EXPECT_EQ(call(runImport, {"XYZ", "xyz.csv", "--name", "XYZ LTD"}).status, 0);
        // A day the daily price entry typed, for refresh to find.
        store::PriceFileHeader header;
        const int handle = store::openPriceFile("DATA\\", "XYZ", header);
        EXPECT_EQ(store::writeDailyRecord(handle, header.firstDate,
                                          store::marketDateOf(2026, 12, 1), {20, 19, 19.5f, 10}),
                  512);
        EXPECT_EQ(store::closePriceFile(handle), 0);
    }
};

// The changes each of which must be whole or absent.
struct Change {
    const char* name;
    CommandFunction command;
    Arguments arguments;
    bool takesRoom;  // a full disk refuses it; a refresh rewrites blocks in place
};
const Change kChanges[] = {
    {"add", runAdd, {"ABC", "ABC INC", "--first", "2027-01-04"}, true},
    {"import of a new security", runImport, {"NEW", "new.csv"}, true},
    {"import into a listed security", runImport, {"XYZ", "more.csv"}, true},
    {"refresh", runRefresh, {}, false},
    {"remove", runRemove, {"XYZ", "--delete-file"}, true},
};

// Runs `body` in a child whose current directory is a fresh file system of `bytes`, in a mount
// namespace of its own: its status, or kSkipped when the machine lets a test mount none.
int onSmallDisk(long bytes, const std::function<int()>& body) {
    return platform::testing::inChild([&] {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWNS) != 0) {
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return kSkipped;
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        fs::create_directory("disk");
        const std::string size = "size=" + std::to_string(bytes);
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", "disk", "tmpfs", 0, size.c_str()) != 0 || chdir("disk") != 0)
            return kSkipped;
        return body();
    });
}

// Fills the disk of the current directory but for `free` bytes.
void fillDiskBut(long free) {
    const int handle = platform::createFile("FILLER");
    const std::vector<std::uint8_t> block(4096, 0);
    while (platform::writeFile(handle, block) == 4096) {
    }
    const long full = platform::fileLength(handle);
    EXPECT_EQ(platform::truncateFile(handle, std::max(0L, full - free)), 0);
    EXPECT_EQ(platform::closeFile(handle), 0);
}

TEST_F(ChangeFixture, AFullDiskIsSaidAndLeavesTheSuiteAsItWas) {
    const fs::path home = dir.path();
    const int status = onSmallDisk(1 << 20, [&] {
        forEachCase(kChanges, &Change::name, [&](const Change& c) {
            int made = 0, refused = 0;
            for (long free = 0; free <= 48 * 1024; free += 4096) {
                fs::remove_all("suite");
                fs::create_directory("suite");
                fs::copy(home / "SYSPARMS.IDX", "suite/SYSPARMS.IDX");
                fs::copy(home / "DATA", "suite/DATA");
                for (const char* csv : {"more.csv", "new.csv"})
                    fs::copy(home / csv, std::string("suite/") + csv);
                const ScopedDirectory inside("suite");
                const std::string checked = call(runCheck, {}).out;
                fillDiskBut(free);
                const SuiteState before = suiteState();
                const Outcome r = call(c.command, c.arguments);
                fs::remove("FILLER");
                if (r.status == 0) {
                    ++made;
                    EXPECT_NE(suiteState(), before);
                } else {
                    ++refused;
                    EXPECT_EQ(r.status, 1);
                    EXPECT_NE(r.err.find("the disk is full"), std::string::npos) << r.err;
                    EXPECT_TRUE(r.err.find("as it was") != std::string::npos ||
                                r.err.find("as they were") != std::string::npos)
                        << r.err;
                    EXPECT_EQ(suiteState(), before);
                    EXPECT_EQ(call(runCheck, {}).out, checked);  // nothing new to mend
                }
            }
            // The change needs 0 to 48 KiB: both outcomes were met.
            EXPECT_GT(made, 0);
            EXPECT_EQ(refused > 0, c.takesRoom);
        });
        return 0;
    });
    if (status == kSkipped) GTEST_SKIP() << "no file system of its own can be mounted here";
    EXPECT_EQ(status, 0);
}

// Every write of each change failed in turn: the change is made, or refused with the state as
// it was; nothing partial is left and the next run finds a sound suite.
TEST_F(ChangeFixture, AFailedWriteLeavesTheSuiteAsItWas) {
    fs::copy("DATA", "PRISTINE");
    auto restore = [] {
        fs::remove_all("DATA");
        fs::copy("PRISTINE", "DATA");
    };
    forEachCase(kChanges, &Change::name, [&](const Change& c) {
        restore();
        const SuiteState before = suiteState();
        const std::string checked = call(runCheck, {}).out;
        int writes = 0;
        platform::setDiskChangeHook([&](platform::DiskChange change, std::string_view) {
            if (change == platform::DiskChange::kWrite) ++writes;
            return 0;
        });
        ASSERT_EQ(call(c.command, c.arguments).status, 0);
        platform::setDiskChangeHook({});
        const SuiteState after = suiteState();
        for (int failing = 1; failing <= writes; ++failing) {
            SCOPED_TRACE("write " + std::to_string(failing) + " of " + std::to_string(writes));
            restore();
            int n = 0;
            platform::setDiskChangeHook([&](platform::DiskChange change, std::string_view) {
                return change == platform::DiskChange::kWrite && ++n == failing
                           ? platform::kOtherFailure
                           : 0;
            });
            const Outcome r = call(c.command, c.arguments);
            platform::setDiskChangeHook({});
            if (r.status == 0) {
                EXPECT_EQ(suiteState(), after);
            } else {
                EXPECT_EQ(r.status, 1);
                EXPECT_NE(r.err.find(" failed; "), std::string::npos) << r.err;
                EXPECT_EQ(suiteState(), before) << r.err;
                EXPECT_EQ(call(runCheck, {}).out, checked);  // nothing new to mend
            }
            expectSoundList();
            if (HasFailure()) break;
        }
    });
}

TEST_F(ChangeFixture, AReadOnlySuiteIsViewedAndRefusesEveryChange) {
    ASSERT_EQ(call(runRefresh, {}).status, 0);  // so that ctrv check finds nothing to mend
    const auto before = suiteFiles();
    const int status = platform::testing::inChildWithoutPrivilege([&] {
        const platform::testing::ReadOnlyFolder suite(dir.path());
        const platform::testing::ReadOnlyFolder data(dir.path() / "DATA");
        struct Case {
            Arguments arguments;
            int status;
        };
        const Case cases[] = {
            {{"list"}, 0},
            {{"export", "XYZ"}, 0},
            {{"values", "XYZ", "--date", "2026-11-30"}, 0},
            {{"check"}, 0},
            {{"add", "ABC", "ABC INC"}, 1},
            {{"import", "XYZ", "more.csv"}, 1},
            {{"import", "NEW", "new.csv"}, 1},
            {{"refresh"}, 1},
            {{"remove", "XYZ"}, 1},
            {{"holidays", "2027"}, 1},
        };
        forEachCase(cases, [&](const Case& c) {
            Arguments arguments = c.arguments;
            if (arguments.front() != "values") arguments.insert(arguments.end(), {share, kToday});
            std::ostringstream out, err;
            EXPECT_EQ(runCtrv(arguments, out, err), c.status) << err.str();
            if (c.status != 0)
                EXPECT_NE(err.str().find("is read-only: the suite can be viewed"),
                          std::string::npos)
                    << err.str();
            else
                EXPECT_GT(out.str().size(), 30u) << err.str();
        });
        return 0;
    });
    if (status == platform::testing::kNoUnprivilegedUser) GTEST_SKIP() << "no user to drop to";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(suiteFiles(), before);
}

// A ticker whose price file would bear the name of one of the suite's own files names no
// security for any command, even where a foreign list holds it.
TEST_F(ChangeFixture, TickersThatNameTheSuitesOwnFilesAreRefusedByEveryCommand) {
    store::KeyedFileState list;
    store::SecurityFieldTexts texts;
    ASSERT_GE(store::openSecurityList(list, "DATA\\", texts), 0);
    texts[store::kTickerField] = "TEMP";
    texts[store::kNameField] = "PLANTED";
    ASSERT_EQ(store::storeSecurity(list, "TEMP", texts), 0);
    ASSERT_EQ(store::closeSecurityList(list), 0);
    writeBytes("DATA/TEMP.DAT", Bytes(2560, 0));
    const auto before = suiteFiles();
    struct Case {
        Arguments arguments;
        const char* said;
    };
    const Case cases[] = {
        {{"add", "TEMP", "X"},
         "ctrv add: TEMP can name no security: its price file would be TEMP.DAT"},
        {{"add", "seclist", "X"}, "ctrv add: SECLIST can name no security"},
        {{"import", "TEMP", "new.csv"}, "ctrv import: TEMP can name no security"},
        {{"export", "TEMP"}, "ctrv export: TEMP is not in the security list"},
        {{"remove", "TEMP", "--delete-file"}, "ctrv remove: TEMP is not in the security list"},
        {{"refresh", "temp"}, "ctrv refresh: TEMP is not in the security list"},
        {{"values", "TEMP"}, "Symbol not on file."},
    };
    forEachCase(cases, [&](const Case& c) {
        Arguments arguments = c.arguments;
        if (arguments.front() != "values") arguments.insert(arguments.end(), {share, kToday});
        std::ostringstream out, err;
        EXPECT_GE(runCtrv(arguments, out, err), 1);
        EXPECT_EQ(err.str().find(c.said), 0u) << err.str();
    });
    EXPECT_EQ(suiteFiles(), before);
}

TEST_F(ChangeFixture, ADataDirectoryOutsideTheSuiteIsRefusedByEveryCommand) {
    store::SystemParameters p = store::decodeSystemParameters(readBytes("SYSPARMS.IDX"));
    p.dataDirectory = "DATA\\..\\..\\";
    const auto record = store::encodeSystemParameters(p);
    writeBytes("SYSPARMS.IDX", {record.begin(), record.end()});
    const auto before = suiteFiles();
    const Arguments commands[] = {
        {"list"},          {"add", "ABC", "X"}, {"import", "NEW", "new.csv"},
        {"export", "XYZ"}, {"remove", "XYZ"},   {"refresh"},
        {"holidays"},      {"check"},           {"values", "XYZ"},
    };
    forEachCase(commands, [&](const Arguments& command) {
        Arguments arguments = command;
        if (arguments.front() != "values") arguments.insert(arguments.end(), {share, kToday});
        std::ostringstream out, err;
        EXPECT_EQ(runCtrv(arguments, out, err), 1);
        EXPECT_NE(err.str().find("names the data directory DATA\\..\\..\\, which lies outside the "
                                 "suite directory"),
                  std::string::npos)
            << err.str();
    });
    EXPECT_EQ(suiteFiles(), before);
}

// Bytes appended to a price file read as days after its last date that cannot be prices:
// export, refresh and list pass them over; the file's own days stay.
TEST_F(ChangeFixture, DaysThatCannotBePricesArePassedOver) {
    ASSERT_EQ(call(runRefresh, {}).out, "Raised the last date of 1 price file(s).\n");
    const Outcome clean = call(runExport, {"XYZ"});
    Bytes file = readBytes("DATA/XYZ.DAT");
    const std::size_t end = file.size();
    file.resize(end + 1024, 0);
    for (std::size_t at = end; at + 15 <= file.size(); at += 15) {
        store::encodeDailyRecord({-300, 5, 7, 100}, file, at);  // a negative high
    }
    store::encodeDailyRecord({5, 6, 5.5f, 100}, file, end + 30);  // a high below its low
    writeBytes("DATA/XYZ.DAT", file);
    const store::MarketDate last = readPriceFile("DATA\\", "XYZ")->header.lastDate;

    const Outcome exported = call(runExport, {"XYZ"});
    EXPECT_EQ(exported.status, 0);
    EXPECT_EQ(exported.out, clean.out);
    EXPECT_NE(exported.err.find("left out 68 day(s) after the last date that cannot be days"),
              std::string::npos)
        << exported.err;
    const Outcome refreshed = call(runRefresh, {"XYZ"});
    EXPECT_EQ(refreshed.status, 0);
    EXPECT_EQ(refreshed.out, "Kept the last date of XYZ.\n");
    EXPECT_EQ(readPriceFile("DATA\\", "XYZ")->header.lastDate, last);
    EXPECT_NE(call(runList, {}).out.find("  41\n"), std::string::npos);
    // A real day after the last date still counts.
    writeFile("one.csv", "Date,High,Low,Close,Volume\n2027-01-05,2,1,1.5,100\n");
    ASSERT_EQ(call(runImport, {"XYZ", "one.csv"}).status, 0);
    EXPECT_EQ(readPriceFile("DATA\\", "XYZ")->header.lastDate, store::marketDateOf(2027, 1, 5));
}

// ctrv remove keeps the price file; ctrv add --existing lists it again from its header, and a
// remove stopped before the file went is finished by running it again.
TEST_F(ChangeFixture, AKeptPriceFileIsListedAgainOrRemoved) {
    const std::vector<std::string> listed = entries();
    const Bytes kept = readBytes("DATA/XYZ.DAT");
    Outcome r = call(runRemove, {"XYZ"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Removed XYZ from the security list; its price file is kept (ctrv add XYZ "
              "--existing lists it again).\n");
    EXPECT_EQ(call(runAdd, {"XYZ", "NAME", "--existing"}).status, 2);
    EXPECT_EQ(call(runAdd, {"XYZ", "--existing", "--first", "2026-10-01"}).status, 2);
    r = call(runAdd, {"xyz", "--existing"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Listed XYZ again with its price file DATA\\XYZ.DAT (XYZ LTD), first date 10/02/26, "
              "41 day(s).\n");
    EXPECT_EQ(entries(), listed);
    EXPECT_EQ(readBytes("DATA/XYZ.DAT"), kept);

    r = call(runAdd, {"ABC", "--existing"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("keeps no price file DATA\\ABC.DAT of ABC"), std::string::npos) << r.err;
    writeBytes("DATA/ABC.DAT", {1, 2, 3});
    EXPECT_EQ(call(runAdd, {"ABC", "--existing"}).status, 1);
    EXPECT_EQ(call(runAdd, {"ABC", "X"}).status, 2);
    EXPECT_EQ(readBytes("DATA/ABC.DAT"), (Bytes{1, 2, 3}));

    ASSERT_EQ(call(runRemove, {"XYZ"}).status, 0);
    r = call(runRemove, {"XYZ", "--delete-file"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "XYZ was not in the security list; deleted its price file.\n");
    EXPECT_FALSE(fs::exists("DATA/XYZ.DAT"));
    EXPECT_EQ(call(runRemove, {"XYZ", "--delete-file"}).status, 2);
}

}  // namespace
}  // namespace ctrv
