#include "datamod/operations/price_file_reduction.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>

#include "common/store/reduction_scratch.h"
#include "datamod/testing/kill_checks.h"
#include "datamod/testing/operation_fixture.h"
#include "platform/testing/child_process.h"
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

// Every refusal leaves the price file byte for byte and no scratch file.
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
        {"replace refused",
         [](Reducer& t) { t.disk.replace = [](std::string_view, std::string_view) { return 5; }; },
         ReductionOutcome::kNotReplaced},
        {"ticker no plain name", [](Reducer& t) { t.entry[1] = "..\\ACME"; },
         ReductionOutcome::kNoPriceFile},
        {"ticker of the list's file", [](Reducer& t) { t.entry[1] = "SECLIST"; },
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

TEST_F(ReductionTest, ADamagedPriceFileIsNeitherReducedNorTouched) {
    Bytes damaged = readBytes(hostFile("ACME.DAT"));
    damaged[51] = 'X';  // the marker
    platform::testing::writeBytes(hostFile("ACME.DAT"), damaged);
    EXPECT_EQ(reduce(day(1990, 2, 1)), ReductionOutcome::kDamagedFile);
    EXPECT_EQ(readBytes(hostFile("ACME.DAT")), damaged);
    EXPECT_FALSE(hostExists("TEMP.DAT"));
}

TEST_F(ReductionTest, AScratchFileLeftOverIsNeitherUsedNorTouched) {
    const Bytes old = readBytes(hostFile("ACME.DAT"));
    const Bytes leftover{'L', 'E', 'F', 'T'};
    platform::testing::writeBytes(hostFile("TEMP.DAT"), leftover);
    EXPECT_EQ(reduce(day(1990, 2, 1)), ReductionOutcome::kScratchLeftOver);
    EXPECT_EQ(readBytes(hostFile("ACME.DAT")), old);
    EXPECT_EQ(readBytes(hostFile("TEMP.DAT")), leftover);
}

// An older program renamed the price file to TEMP.DAT first and filled a new one: killed then,
// TEMP.DAT holds the only whole history. It is never deleted, whichever security is reduced.
TEST_F(ReductionTest, AnOlderRunsScratchFileWithTheOnlyHistoryIsKept) {
    const Bytes history = readBytes(hostFile("ACME.DAT"));
    std::filesystem::rename(hostFile("ACME.DAT"), hostFile("TEMP.DAT"));
    f.writeHistory({kAcme.ticker, kAcme.name, day(1990, 2, 1), day(1990, 2, 9)});
    const Bytes partial = readBytes(hostFile("ACME.DAT"));
    f.writeHistory({"BOLT", "BOLT ELECTRIC CORP", kAcme.first, kAcme.last});
    const Bytes bolt = readBytes(hostFile("BOLT.DAT"));
    EXPECT_EQ(reduce(day(1990, 2, 1)), ReductionOutcome::kScratchLeftOver);
    entry = testing::listEntry({"BOLT", "BOLT ELECTRIC CORP", kAcme.first, kAcme.last});
    EXPECT_EQ(reduce(day(1990, 2, 1)), ReductionOutcome::kScratchLeftOver);
    EXPECT_EQ(readBytes(hostFile("TEMP.DAT")), history);
    EXPECT_EQ(readBytes(hostFile("ACME.DAT")), partial);
    EXPECT_EQ(readBytes(hostFile("BOLT.DAT")), bolt);
}

// A partial copy left by an interrupted reduction holds nothing the price file lacks: the next
// reduction deletes it and goes on; one that cannot be deleted is kept and stands in the way.
TEST_F(ReductionTest, APartialCopyOfAnEarlierRunIsDeletedFirst) {
    std::filesystem::copy_file(hostFile("ACME.DAT"), hostFile("TEMP.DAT"));
    disk.remove = [](std::string_view) { return 5; };
    EXPECT_EQ(reduce(day(1990, 2, 1)), ReductionOutcome::kScratchLeftOver);
    EXPECT_TRUE(hostExists("TEMP.DAT"));
    disk = machineDisk();
    EXPECT_EQ(reduce(day(1990, 2, 1)), ReductionOutcome::kReduced);
    EXPECT_FALSE(hostExists("TEMP.DAT"));
    EXPECT_EQ(word(readBytes(hostFile("ACME.DAT")), 47), day(1990, 2, 1));
}

// A security whose ticker is TEMP has the scratch file's name. Its ticker names no price file
// now, and while its file is there no other file is reduced.
TEST_F(ReductionTest, ASecurityNamedLikeTheScratchFileIsNeverReduced) {
    f.writeHistoryAs({"TEMP", "TEMPORARY HOLDINGS", kAcme.first, kAcme.last}, "TEMP.DAT");
    const Bytes temp = readBytes(hostFile("TEMP.DAT"));
    const Bytes acme = readBytes(hostFile("ACME.DAT"));
    EXPECT_EQ(reduce(day(1990, 2, 1)), ReductionOutcome::kScratchLeftOver);
    entry[store::kTickerField] = "TEMP";
    EXPECT_EQ(reduce(day(1990, 2, 1)), ReductionOutcome::kNoPriceFile);
    EXPECT_EQ(readBytes(hostFile("TEMP.DAT")), temp);
    EXPECT_EQ(readBytes(hostFile("ACME.DAT")), acme);
}

// Whichever change of the disk fails (a full disk, a refused rename), the price file stays as
// it was and no scratch file is left.
TEST_F(ReductionTest, AFailedChangeAnywhereLeavesThePriceFileAndNoScratch) {
    const Bytes old = readBytes(hostFile("ACME.DAT"));
    const std::string pristine = (f.dir.path() / "pristine.dat").string();
    std::filesystem::copy_file(hostFile("ACME.DAT"), pristine);
    const int changes = platform::testing::countDiskChanges([&] { reduce(day(1990, 2, 1)); });
    ASSERT_GE(changes, 10);
    for (int failing = 1; failing <= changes; ++failing) {
        SCOPED_TRACE("change " + std::to_string(failing) + " fails");
        std::filesystem::copy_file(pristine, hostFile("ACME.DAT"),
                                   std::filesystem::copy_options::overwrite_existing);
        int seen = 0;
        platform::setDiskChangeHook([&](platform::DiskChange, std::string_view) {
            return ++seen == failing ? int{platform::kOtherFailure} : 0;
        });
        const ReductionOutcome outcome = reduce(day(1990, 2, 1));
        platform::setDiskChangeHook({});
        EXPECT_NE(outcome, ReductionOutcome::kReduced);
        EXPECT_EQ(readBytes(hostFile("ACME.DAT")), old);
        EXPECT_FALSE(hostExists("TEMP.DAT"));
    }
    // And a disk that fills up: files may not grow past two blocks.
    const int status = platform::testing::inChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        return static_cast<int>(reduce(day(1990, 2, 1)));
    });
    EXPECT_EQ(status, static_cast<int>(ReductionOutcome::kNotRewritten));
    EXPECT_EQ(readBytes(hostFile("ACME.DAT")), old);
    EXPECT_FALSE(hostExists("TEMP.DAT"));
}

// Sixteen years of history, of which the reduction keeps the last thirteen: over a hundred
// blocks to copy.
const testing::Security kLong{"LONG", "LONG HISTORY CORP", day(1980, 1, 2), day(1995, 12, 29)};

// The reduction killed at every change it makes to the disk: afterwards the price file is the
// old history or the reduced one, never a part of either; TEMP.DAT is at most a partial copy,
// and the next reduction deletes it and completes.
TEST(ReductionKilled, LosesNoRecordWhereverItStops) {
    Reducer r(kLong);
    const std::filesystem::path pristine = r.f.dir.path() / "pristine.dat";
    std::filesystem::copy_file(hostFile("LONG.DAT"), pristine);
    const Bytes old = readBytes(pristine.string());
    const store::MarketDate first = day(1983, 1, 3);
    auto restore = [&] {
        std::filesystem::remove(hostFile("TEMP.DAT"));
        std::filesystem::copy_file(pristine, hostFile("LONG.DAT"),
                                   std::filesystem::copy_options::overwrite_existing);
    };
    const int changes = platform::testing::countDiskChanges(
        [&] { ASSERT_EQ(r.reduce(first), ReductionOutcome::kReduced); });
    const Bytes reduced = readBytes(hostFile("LONG.DAT"));
    ASSERT_GE(changes, 100);
    for (int at = 1; at <= changes; ++at) {
        SCOPED_TRACE("killed at change " + std::to_string(at) + " of " + std::to_string(changes));
        restore();
        EXPECT_EQ(platform::testing::killedAtChange(at, [&] { r.reduce(first); }),
                  platform::testing::kKilled);
        const Bytes now = readBytes(hostFile("LONG.DAT"));
        EXPECT_TRUE(now == old || now == reduced);
        const store::ScratchState left = store::checkScratchFile(kDataDirectory).state;
        EXPECT_TRUE(left == store::ScratchState::kNone ||
                    left == store::ScratchState::kPartialCopy);
        testing::expectSoundList();
        if (now == old) {
            EXPECT_EQ(r.reduce(first), ReductionOutcome::kReduced);
        }
        EXPECT_EQ(readBytes(hostFile("LONG.DAT")), reduced);
        EXPECT_FALSE(hostExists("TEMP.DAT"));
        if (::testing::Test::HasFailure()) break;  // one point's story is enough
    }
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
