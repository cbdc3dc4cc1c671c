/*
 * Puts files of many kinds at DATA/TEMP.DAT, has checkScratchFile classify them, and holds the
 * answer against what may then be done with the file. Each row of the first table starts from a
 * new directory with 60 days of ACME, alters it, then runs the check, the removal, the notice and
 * the ticker look-up, the last three working from one ScratchCheck. Content that is empty, zero or
 * repeated in the ticker's own file may be deleted; anything else must stay and be reported. The
 * second test holds the messages to the screen's width.
 */
#include "common/store/reduction_scratch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/store/price_file.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/table_cases.h"

namespace store {
namespace {

using platform::testing::forEachCase;
using platform::testing::readBytes;
using platform::testing::writeBytes;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

constexpr MarketDate kJan1st1990 = 3654;

// ACME's history in DATA/ACME.DAT: every weekday from `first` for `days` weekdays.
void writeAcme(MarketDate first, int days, const char* ticker = "ACME") {
    const int handle = createPriceFile("DATA\\", ticker, "ACME INC", first, "", "", "", "");
    // ASSERT_ leaves only this helper, not the test that called it: after a failure the test goes
    // on with a missing or short file.
    ASSERT_GE(handle, 0);
    // Closes repeat every five slots, so files whose starts lie whole weeks apart agree on the
    // days they share.
    for (int slot = 0; slot < days; ++slot)
        ASSERT_EQ(writeDailyRecord(handle, first, slotDate(first, slot),
                                   {10.5f, 9.5f, 10.0f + static_cast<float>(slot % 5), 100}),
                  512);
    ASSERT_EQ(closePriceFile(handle), 0);
}

// The file of `ticker` moved to TEMP.DAT, as an older reduction left the old history there.
void moveToScratch(const char* ticker) {
    // A rename, not a copy: the ticker's own .DAT is gone afterwards, so its prices are in
    // TEMP.DAT alone.
    fs::rename(std::string("DATA/") + ticker + ".DAT", "DATA/TEMP.DAT");
}

struct ScratchCase {
    const char* what;
    std::function<void()> arrange;
    ScratchState state;
    const char* ticker;
};

TEST(ReductionScratch, APartialCopyIsToldFromAHistoryThatMayBeTheOnlyOne) {
    const ScratchCase cases[] = {
        {"none", [] {}, ScratchState::kNone, ""},
        {"bytes of no price file",
         [] {
             writeBytes("DATA/TEMP.DAT", {1, 2, 3});
         },
         ScratchState::kUnknown, ""},
        {"empty", [] { writeBytes("DATA/TEMP.DAT", {}); }, ScratchState::kPartialCopy, ""},
        {"zeros only", [] { writeBytes("DATA/TEMP.DAT", Bytes(2560, 0)); },
         ScratchState::kPartialCopy, ""},
        {"a copy of the whole file", [] { fs::copy_file("DATA/ACME.DAT", "DATA/TEMP.DAT"); },
         ScratchState::kPartialCopy, "ACME"},
        {"a reduced copy of its later days",
         [] {
             writeAcme(kJan1st1990 + 14, 20, "COPY");
             moveToScratch("COPY");
             // The copy's header names ACME, as the reduction writes it.
             Bytes b = readBytes("DATA/TEMP.DAT");
             // All 8 bytes of the ticker field are cleared first, so that ACME is followed by
             // NULs.
             std::fill(b.begin(), b.begin() + 8, 0);
             std::copy_n("ACME", 4, b.begin());
             writeBytes("DATA/TEMP.DAT", b);
         },
         ScratchState::kPartialCopy, "ACME"},
        {"the history while its own file is missing", [] { moveToScratch("ACME"); },
         ScratchState::kHoldsPrices, "ACME"},
        {"the history beside a partial new file",
         [] {
             // The move must come first, or the new file would be the one moved. TEMP.DAT then has
             // 60 days against 10 in ACME.DAT, which also starts a week later.
             moveToScratch("ACME");
             writeAcme(kJan1st1990 + 7, 10);  // an older reduction killed while it copied
         },
         ScratchState::kHoldsPrices, "ACME"},
        {"the history beside a damaged own file",
         [] {
             fs::copy_file("DATA/ACME.DAT", "DATA/TEMP.DAT");
             writeBytes("DATA/ACME.DAT", Bytes(2560, 0));
         },
         ScratchState::kHoldsPrices, "ACME"},
        {"the price file of TEMP",
         [] {
             writeAcme(kJan1st1990, 5, "TEMPX");
             moveToScratch("TEMPX");
             Bytes b = readBytes("DATA/TEMP.DAT");
             // Offset 4 is the X of TEMPX.
             b[4] = 0;  // the header says TEMP
             writeBytes("DATA/TEMP.DAT", b);
         },
         ScratchState::kTempsOwn, ""},
        {"a header naming the list",
         [] {
             fs::copy_file("DATA/ACME.DAT", "DATA/TEMP.DAT");
             Bytes b = readBytes("DATA/TEMP.DAT");
             // SECLIST.DAT is the security list's data file, so this name must not be reported as
             // a ticker whose prices wait for a rename.
             std::copy_n("SECLIST", 7, b.begin());
             writeBytes("DATA/TEMP.DAT", b);
         },
         ScratchState::kUnknown, ""},
    };
    forEachCase(cases, &ScratchCase::what, [](const ScratchCase& c) {
        platform::testing::ScratchDir dir;
        fs::create_directory("DATA");
        writeAcme(kJan1st1990, 60);
        c.arrange();
        const Bytes before = fs::exists("DATA/TEMP.DAT") ? readBytes("DATA/TEMP.DAT") : Bytes{};
        ScratchCheck check = checkScratchFile("DATA\\");
        EXPECT_EQ(check.state, c.state);
        EXPECT_EQ(check.ticker, c.ticker);
        if (fs::exists("DATA/TEMP.DAT")) {
            EXPECT_EQ(readBytes("DATA/TEMP.DAT"), before);
        }

        // Only a partial copy may go; a notice tells of every other one.
        const bool partial = c.state == ScratchState::kPartialCopy;
        // With no TEMP.DAT there is nothing to remove, which counts as success, as a removed
        // partial copy does.
        EXPECT_EQ(removePartialScratch("DATA\\", check) == 0,
                  partial || c.state == ScratchState::kNone);
        EXPECT_EQ(fs::exists("DATA/TEMP.DAT"), !partial && c.state != ScratchState::kNone);
        const ScratchNotice notice = scratchNotice(check, "DATA\\");
        EXPECT_EQ(notice.what.empty(), partial || c.state == ScratchState::kNone);
        // The lower-case ticker must match too. A partial copy gives false even where its header
        // names ACME.
        EXPECT_EQ(scratchHoldsPricesOf(check, "acme"), c.state == ScratchState::kHoldsPrices);
    });
}

TEST(ReductionScratch, NoticesNameTheFilesAndTheStepWithinARow) {
    const ScratchCheck checks[] = {{ScratchState::kHoldsPrices, "ABCDEFGH"},
                                   {ScratchState::kUnknown, ""},
                                   {ScratchState::kTempsOwn, ""}};
    forEachCase(checks, [](const ScratchCheck& check) {
        // The longest data directory: 14 characters and the backslash.
        const ScratchNotice notice = scratchNotice(check, "C:\\STOCKS\\DATA\\");
        SCOPED_TRACE(notice.what);
        EXPECT_NE(notice.what.find("C:\\STOCKS\\DATA\\TEMP.DAT"), std::string::npos);
        // Directory and file name take 15 + 8 = 23 characters of the 80, which leaves 57 for the
        // wording.
        EXPECT_LE(notice.what.size(), 80u);
        EXPECT_LE(notice.todo.size() + std::string_view(" Press a key.").size(), 80u);
    });
    const ScratchCheck held{ScratchState::kHoldsPrices, "ABCDEFGH"};
    EXPECT_EQ(scratchNotice(held, "DATA\\").todo, "Rename it to DATA\\ABCDEFGH.DAT.");
    EXPECT_EQ(scratchLine(held), "Prices of ABCDEFGH are in TEMP.DAT: rename it to ABCDEFGH.DAT.");
    // With the ticker at its full eight characters, twice in the text, the line comes to 62.
    EXPECT_LE(scratchLine(held).size(), 70u);  // the chart's row 1 from column 10
}

}  // namespace
}  // namespace store
