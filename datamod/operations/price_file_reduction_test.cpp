#include "datamod/operations/price_file_reduction.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "common/tui/system_services.h"
#include "datamod/testing/operation_fixture.h"
#include "platform/testing/table_cases.h"

namespace datamod {
namespace {

using platform::testing::forEachCase;
using testing::Bytes;
using testing::day;
using testing::hostExists;
using testing::hostFile;
using testing::kDataDirectory;
using testing::readBytes;
using testing::slotBytes;
using testing::word;

const testing::Security kAcme{"ACME", "ACME INDUSTRIES INC", day(1990, 1, 1), day(1990, 3, 30)};

// A suite directory with a security's history, and the reduction of its file.
struct Reducer {
    testing::OperationFixture f;
    store::SecurityFieldTexts entry;
    store::PriceFileCaches caches;
    DiskServices disk = machineDisk();

    explicit Reducer(const testing::Security& s = kAcme) {
        f.writeSecurities({s});
        entry = testing::listEntry(s);
    }

    ReductionOutcome reduce(store::MarketDate first, const ReductionObserver& observer = {}) {
        const store::HolidayTable holidays = testing::testHolidays();
        const ReductionRequest request{kDataDirectory, entry, first, holidays};
        return reduceSecurityFile(request, caches, disk, observer);
    }
};

struct ReductionTest : ::testing::Test, Reducer {};

TEST_F(ReductionTest, KeepsEveryTradingDayFromTheNewFirstDateToTheOldLastDate) {
    const store::MarketDate holiday = day(1990, 2, 19);
    const store::MarketDate afterLast = day(1990, 4, 2);
    const store::MarketDate mended = day(1990, 3, 1);
    f.plant("ACME", kAcme.first, holiday, {30, 29, 29.5f, 7});
    f.plant("ACME", kAcme.first, afterLast, {30, 29, 29.5f, 7});
    f.plant("ACME", kAcme.first, mended, {10, 12, 11.5f, 70});  // a high below its low
    const Bytes old = readBytes(hostFile("ACME.DAT"));
    const store::MarketDate first = day(1990, 2, 1);

    ASSERT_EQ(reduce(first), ReductionOutcome::kReduced);

    const Bytes now = readBytes(hostFile("ACME.DAT"));
    EXPECT_FALSE(hostExists("TEMP.DAT"));
    EXPECT_EQ(std::string(now.begin(), now.begin() + 4), "ACME");
    EXPECT_EQ(word(now, 47), first);
    EXPECT_EQ(word(now, 49), kAcme.last);
    EXPECT_EQ(now[59], 'A');
    for (int x = first; x <= kAcme.last; ++x) {
        auto d = static_cast<store::MarketDate>(x);
        if (!testing::isWeekday(d) || d == holiday || d == mended) continue;
        EXPECT_EQ(slotBytes(now, first, d), slotBytes(old, kAcme.first, d)) << store::formatDate(d);
    }
    EXPECT_EQ(slotBytes(now, first, holiday), Bytes(15, 0));
    EXPECT_EQ(slotBytes(now, first, afterLast), Bytes(15, 0));
    // High 12, low 10, close their middle 11: whole dollars and ten-thousandths.
    const Bytes swapped{12, 0, 0, 0, 10, 0, 0, 0, 11, 0, 0, 0, 70, 0, 0};
    EXPECT_EQ(slotBytes(now, first, mended), swapped);
}

TEST_F(ReductionTest, ReducingToTheFirstDateKeepsEveryRecord) {
    const Bytes old = readBytes(hostFile("ACME.DAT"));
    ASSERT_EQ(reduce(kAcme.first), ReductionOutcome::kReduced);
    const Bytes now = readBytes(hostFile("ACME.DAT"));
    ASSERT_GE(now.size(), old.size());
    EXPECT_EQ(Bytes(now.begin() + 512, now.begin() + static_cast<long>(old.size())),
              Bytes(old.begin() + 512, old.end()));
}

// Every refusal before the rename leaves the price file byte for byte and no scratch file.
TEST_F(ReductionTest, RefusalsLeaveThePriceFileAsItWas) {
    const Bytes old = readBytes(hostFile("ACME.DAT"));
    struct Case {
        const char* what;
        std::function<void(Reducer&)> arrange;
        ReductionOutcome outcome;
    };
    const Case cases[] = {
        {"free space below the size",
         [](Reducer& t) { t.disk.freeBytes = [](int, std::uint32_t& b) { return b = 100, 0; }; },
         ReductionOutcome::kNoSpace},
        {"free space equal to the size",
         [](Reducer& t) { t.disk.freeBytes = [](int, std::uint32_t& b) { return b = 2560, 0; }; },
         ReductionOutcome::kNoSpace},
        {"free space unknown",
         [](Reducer& t) { t.disk.freeBytes = [](int, std::uint32_t&) { return 15; }; },
         ReductionOutcome::kNoSpace},
        {"rename refused",
         [](Reducer& t) { t.disk.rename = [](std::string_view, std::string_view) { return 5; }; },
         ReductionOutcome::kRenameRefused},
        {"ticker no plain name", [](Reducer& t) { t.entry[1] = "..\\ACME"; },
         ReductionOutcome::kNoPriceFile},
        {"no price file", [](Reducer& t) { t.entry[1] = "NONE"; }, ReductionOutcome::kNoPriceFile},
        {"day 0", [](Reducer&) {}, ReductionOutcome::kNotRewritten},
    };
    forEachCase(cases, &Case::what, [&](const Case& c) {
        Reducer t;
        c.arrange(t);
        store::MarketDate first = std::string_view(c.what) == "day 0" ? 0 : day(1990, 2, 1);
        EXPECT_EQ(t.reduce(first), c.outcome);
        EXPECT_EQ(readBytes(hostFile("ACME.DAT")), old);
        EXPECT_FALSE(hostExists("TEMP.DAT"));
    });
}

TEST_F(ReductionTest, AScratchFileLeftOverIsNeitherUsedNorTouched) {
    const Bytes old = readBytes(hostFile("ACME.DAT"));
    const Bytes leftover{'L', 'E', 'F', 'T'};
    platform::testing::writeBytes(hostFile("TEMP.DAT"), leftover);
    EXPECT_EQ(reduce(day(1990, 2, 1)), ReductionOutcome::kScratchLeftOver);
    EXPECT_EQ(readBytes(hostFile("ACME.DAT")), old);
    EXPECT_EQ(readBytes(hostFile("TEMP.DAT")), leftover);
}

// A security whose ticker is TEMP has the scratch file's name: its file would be renamed onto
// itself and then created over, so neither it nor any other file is reduced.
TEST_F(ReductionTest, ASecurityNamedLikeTheScratchFileIsNeverReduced) {
    f.writeHistory({"TEMP", "TEMPORARY HOLDINGS", kAcme.first, kAcme.last});
    const Bytes temp = readBytes(hostFile("TEMP.DAT"));
    const Bytes acme = readBytes(hostFile("ACME.DAT"));
    EXPECT_EQ(reduce(day(1990, 2, 1)), ReductionOutcome::kScratchLeftOver);
    entry[store::kTickerField] = "TEMP";
    EXPECT_EQ(reduce(day(1990, 2, 1)), ReductionOutcome::kScratchLeftOver);
    EXPECT_EQ(readBytes(hostFile("TEMP.DAT")), temp);
    EXPECT_EQ(readBytes(hostFile("ACME.DAT")), acme);
}

TEST_F(ReductionTest, AScratchFileThatCannotBeDeletedIsReported) {
    const Bytes old = readBytes(hostFile("ACME.DAT"));
    disk.remove = [](std::string_view) { return 5; };
    EXPECT_EQ(reduce(day(1990, 2, 1)), ReductionOutcome::kScratchKept);
    EXPECT_EQ(readBytes(hostFile("TEMP.DAT")), old);
    EXPECT_EQ(word(readBytes(hostFile("ACME.DAT")), 47), day(1990, 2, 1));
}

// Runs `body` in a child process and gives its exit status, or 128 + the signal.
int inChild(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// A disk that fills up during the copy: files may not grow past two blocks. The new file
// cannot be written whole, so the old one must come back under its name.
TEST_F(ReductionTest, ADiskFullDuringTheCopyPutsTheOldFileBack) {
    const Bytes old = readBytes(hostFile("ACME.DAT"));
    struct Case {
        const char* what;
        int failingRename;  // the rename that fails (0: none)
        ReductionOutcome outcome;
        const char* oldIn;
    };
    const Case cases[] = {
        {"put back", 0, ReductionOutcome::kNotRewritten, "ACME.DAT"},
        {"put back refused", 2, ReductionOutcome::kOldInScratch, "TEMP.DAT"},
    };
    forEachCase(cases, &Case::what, [&](const Case& c) {
        int status = inChild([&] {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{1024, 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            int count = 0;
            disk.rename = [&](std::string_view from, std::string_view to) {
                return ++count == c.failingRename ? 5 : tui::renameFile(from, to);
            };
            return static_cast<int>(reduce(day(1990, 2, 1)));
        });
        EXPECT_EQ(status, static_cast<int>(c.outcome));
        EXPECT_EQ(readBytes(hostFile(c.oldIn)), old);
        if (c.failingRename != 0) {
            EXPECT_FALSE(hostExists("ACME.DAT"));
            std::filesystem::rename(hostFile("TEMP.DAT"), hostFile("ACME.DAT"));
        }
    });
}

// Over four years of history, of which the reduction keeps the last twenty months.
const testing::Security kLong{"LONG", "LONG HISTORY CORP", day(1986, 1, 2), day(1990, 3, 30)};

// The reduction killed at points from its start to its end: afterwards the old history is
// whole under one name, or the reduction is complete; a run after a kill that left the
// scratch file reports it and changes nothing.
TEST(ReductionKilled, LosesNoRecordWhereverItStops) {
    Reducer r(kLong);
    const std::string pristine = (r.f.dir.path() / "pristine.dat").string();
    std::filesystem::copy_file(hostFile("LONG.DAT"), pristine);
    const Bytes old = readBytes(pristine);
    const store::MarketDate first = day(1988, 8, 1);
    const std::size_t firstSlot = (testing::slotOffset(kLong.first, first) - 512) / 512 * 34 +
                                  (testing::slotOffset(kLong.first, first) - 512) % 512 / 15;

    int points = 0;
    {
        Reducer counting(kLong);
        ASSERT_EQ(counting.reduce(first, [&](ReductionStage, store::MarketDate) { ++points; }),
                  ReductionOutcome::kReduced);
    }
    ASSERT_GT(points, 400);
    // Every stage around the copy, and days spread over the copy.
    std::set<int> kills;
    for (int at = 0; at <= points; at += points / 40)
        kills.insert(at);
    for (int k = 0; k < 6; ++k) {
        kills.insert(k);
        kills.insert(points - k);
    }
    int leftOvers = 0, reduced = 0;
    for (int at : kills) {
        SCOPED_TRACE("killed at point " + std::to_string(at) + " of " + std::to_string(points));
        std::filesystem::remove(hostFile("LONG.DAT"));
        std::filesystem::remove(hostFile("TEMP.DAT"));
        std::filesystem::copy_file(pristine, hostFile("LONG.DAT"));
        int status = inChild([&] {
            int seen = 0;
            r.reduce(first, [&](ReductionStage, store::MarketDate) {
                if (++seen == at) raise(SIGKILL);
            });
            return 0;
        });
        EXPECT_EQ(status, at == 0 ? 0 : 128 + SIGKILL);

        if (hostExists("TEMP.DAT")) {
            ++leftOvers;
            EXPECT_EQ(readBytes(hostFile("TEMP.DAT")), old);
            const bool hadPriceFile = hostExists("LONG.DAT");
            const Bytes partial = hadPriceFile ? readBytes(hostFile("LONG.DAT")) : Bytes{};
            EXPECT_EQ(r.reduce(first), hadPriceFile ? ReductionOutcome::kScratchLeftOver
                                                    : ReductionOutcome::kNoPriceFile);
            EXPECT_EQ(readBytes(hostFile("TEMP.DAT")), old);
            if (hadPriceFile) {
                EXPECT_EQ(readBytes(hostFile("LONG.DAT")), partial);
            }
            continue;
        }
        const Bytes now = readBytes(hostFile("LONG.DAT"));
        if (now == old) continue;
        ++reduced;
        EXPECT_EQ(word(now, 47), first);
        const std::size_t oldSlots = (old.size() - 512) / 512 * 34;
        for (std::size_t slot = firstSlot; slot < oldSlots; ++slot)
            ASSERT_EQ(testing::slotBytesAt(now, slot - firstSlot), testing::slotBytesAt(old, slot))
                << "slot " << slot;
    }
    EXPECT_GE(leftOvers, 40);
    EXPECT_GE(reduced, 2);  // the kills after the scratch file went, and the run not killed
}

TEST(DataDrive, IsTheLetterBeforeAColonOrTheCurrentDrive) {
    struct Case {
        const char* directory;
        int drive;
    };
    const Case cases[] = {{"C:\\DATA\\", 3}, {"c:\\", 3}, {"Z:", 26}, {"A:DATA\\", 1},
                          {"DATA\\", 0},     {"\\", 0},   {"", 0},    {"1:\\", 0}};
    forEachCase(cases,
                [](const Case& c) { EXPECT_EQ(dataDrive(c.directory), c.drive) << c.directory; });
}

}  // namespace
}  // namespace datamod
