/*
 * Checks the daily price files byte for byte: a header in block 1, then blocks of 34 records of 15
 * bytes, with the slot of a day counted in weekdays from the file's first date. Most tests create
 * a real file through `makeFile` in a scratch directory that is also the current one, close the
 * handle, then read the raw bytes back. Disk change hooks watch single changes or make them fail,
 * and a test that sets one clears it again. The caches handed to the reader and the copier carry a
 * block from call to call, so the order of those calls matters.
 */
#include "common/store/price_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/scratch_dir.h"
#include "platform/testing/table_cases.h"

namespace store {
namespace {

using platform::testing::forEachCase;
using platform::testing::readBytes;
using platform::testing::ScratchDir;
using Bytes = std::vector<std::uint8_t>;

// A Monday: 3654 is a multiple of 7 and day 0 is a Monday as well. Files made here have this day
// in slot 0, so a week further adds 7 to the date and 5 to the slot.
constexpr MarketDate kJan1st1990 = 3654;

// `from + count` must not pass the end of `b`: the iterators are built unchecked, so a file that
// is too short would be read out of bounds.
Bytes slice(const Bytes& b, std::size_t from, std::size_t count) {
    return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + count));
}

// The empty directory makes the file name relative to the current directory. The result is an open
// handle above 0, which the caller has to close, or -1 when no file was created.
int makeFile(const char* ticker = "IBM") {
    return createPriceFile("", ticker, "Intl Machines", kJan1st1990, "1", "22", "55", "6");
}

TEST(PriceFile, NamesAddXXToDeviceNamesAndRefuseUnplainTickers) {
    EXPECT_EQ(priceFileName("DATA\\", "CON"), "DATA\\CONXX.DAT");
    EXPECT_EQ(priceFileName("DATA\\", "NUL"), "DATA\\NULXX.DAT");
    EXPECT_EQ(priceFileName("", "AUX"), "AUXXX.DAT");
    EXPECT_EQ(priceFileName("", "PRN"), "PRNXX.DAT");
    EXPECT_EQ(priceFileName("DATA\\", "CONE"), "DATA\\CONE.DAT");
    EXPECT_EQ(priceFileName("", "con"), "con.DAT");
    // A refused ticker gives an empty name, so separators, drive colons, dots alone and control
    // characters cannot lead out of the data directory.
    for (const char* bad : {"", ".", "..", "A/B", "A\\B", "C:X", "..\\SYS", "A\x01"})
        EXPECT_EQ(priceFileName("DATA\\", bad), "") << bad;
    // The explicit length 3 carries the NUL into the call; a plain literal would end at "A" and
    // pass as a good ticker.
    EXPECT_EQ(priceFileName("", std::string_view("A\0B", 3)), "");

    ScratchDir dir;
    // The three calls below take the refused name through creating, opening and updating. Each has
    // to stop before it touches the disk, which the empty directory at the end proves.
    EXPECT_EQ(createPriceFile("", "..", "x", kJan1st1990, "", "", "", ""), -1);
    PriceFileHeader h;
    EXPECT_EQ(openPriceFile("", "../IBM", h), -1);
    std::vector<std::string> fields(9);
    MarketDate first = 0, last = 0;
    EXPECT_EQ(updatePriceHeader("", "A/B", fields, first, last), -1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    // A device name is no refusal: the file is made, under the lengthened name.
    int handle = makeFile("CON");
    ASSERT_GT(handle, 0);
    closePriceFile(handle);
    EXPECT_TRUE(std::filesystem::exists("CONXX.DAT"));
}

TEST(PriceFile, ANewFileIsFiveBlocksWithItsHeader) {
    ScratchDir dir;
    int handle = makeFile();
    ASSERT_GT(handle, 0);
    closePriceFile(handle);
    Bytes file = readBytes("IBM.DAT");
    ASSERT_EQ(file.size(), 2560u);
    // Starts as zeros, so the comparison of the whole file also proves that the gaps between the
    // fields and the four record blocks are zero.
    Bytes expected(2560, 0);
    // Copies the text without its closing NUL, since the fields lie side by side: "1" at 44 is
    // followed directly by "22" at 45.
    auto put = [&](std::size_t at, const char* text) {
        std::memcpy(&expected[at], text, std::strlen(text));
    };
    put(0, "IBM");
    put(8, "Intl Machines");
    put(44, "1");
    put(45, "22");
    // First and last date, low byte first: 0x0E46 is 14 * 256 + 70 = 3654. Both are the same in a
    // new file, which holds no later day yet.
    expected[47] = 0x46;  // 3654
    expected[48] = 0x0E;
    expected[49] = 0x46;
    expected[50] = 0x0E;
    put(51, "ZTRVZ");
    put(56, "55");
    put(58, "6");
    // The status "A" and the date text at 60 are not among the arguments of `makeFile`; the
    // creation supplies them, the text from the first date.
    put(59, "A");
    put(60, "01/01/90");
    EXPECT_EQ(file, expected);

    PriceFileHeader h;
    handle = openPriceFile("", "IBM", h);
    ASSERT_GT(handle, 0);
    closePriceFile(handle);
    EXPECT_EQ(h.name, "Intl Machines");
    EXPECT_EQ(h.field3, "1");
    EXPECT_EQ(h.field4, "22");
    EXPECT_EQ(h.firstDate, kJan1st1990);
    EXPECT_EQ(h.lastDate, kJan1st1990);
    EXPECT_EQ(h.marker, "ZTRVZ");
    EXPECT_EQ(h.status, "A");
    EXPECT_EQ(h.field8, "01/01/90");
    EXPECT_EQ(openPriceFile("", "MISSING", h), -1);
}

// Weekends have no slot, so 3699, 45 days or six weeks and three days on, is slot 6 * 5 + 3 = 33.
// That is the last record of block 2, at 33 * 15 = 495; the next weekday opens block 3. The 2
// bytes left over in each block stay unused, as 34 * 15 is 510.
TEST(PriceFile, SlotsAndBlockBoundaries) {
    struct Case {
        MarketDate date;
        int slot, block;
        std::size_t offset;
    } cases[] = {
        {3654, 0, 2, 0},   {3699, 33, 2, 495}, {3700, 34, 3, 0},
        {3703, 35, 3, 15}, {3701, 35, 3, 15},  // a Saturday takes Monday's slot
    };
    forEachCase(cases, [](const Case& c) {
        PriceSlot s = priceSlotOf(kJan1st1990, c.date);
        EXPECT_EQ(s.slot, c.slot) << c.date;
        EXPECT_EQ(s.block, c.block) << c.date;
        EXPECT_EQ(s.offset, c.offset) << c.date;
    });
    // A weekend day moves forward to its Monday, even just before the first date. 3651 is the
    // Friday before and gets a negative slot, which callers have to refuse.
    EXPECT_EQ(priceSlotOf(kJan1st1990, 3653).slot, 0);  // the Sunday before
    EXPECT_EQ(priceSlotOf(kJan1st1990, 3651).slot, -1);
}

// The fraction is cut, not rounded, to ten-thousandths, so a price without an exact binary form
// can come back one step lower. The expected bytes are two 16-bit numbers, low byte first: 0x0EA6
// is 3750.
TEST(PriceFile, RecordsAreStoredAsWholeAndTenThousandths) {
    struct Case {
        float price;
        std::uint8_t bytes[4];
        float back;
    } cases[] = {
        {12.375f, {12, 0, 0xA6, 0x0E}, 12.375f},  // 12 and 3750
        {0.0625f, {0, 0, 0x71, 0x02}, 0.0625f},   // 0 and 625
        {12.3f, {12, 0, 0xB8, 0x0B}, 12.3f},      // 3000: 12.3f lies just above 12.3
        {0.7f, {0, 0, 0x57, 0x1B}, 0.6999f},      // 6999: 0.7f lies just below 0.7
        {0.0f, {0, 0, 0, 0}, 0.0f},
    };
    forEachCase(cases, [](const Case& c) {
        // The filler 0xEE shows up in the comparison if the encoder leaves a byte of a price
        // unwritten.
        Bytes rec(15, 0xEE);
        encodeDailyRecord({c.price, c.price, c.price, 1}, rec, 0);
        EXPECT_EQ(slice(rec, 0, 4), Bytes(c.bytes, c.bytes + 4)) << c.price;
        EXPECT_EQ(slice(rec, 8, 4), Bytes(c.bytes, c.bytes + 4)) << c.price;
        EXPECT_EQ(decodeDailyRecord(rec, 0).close, c.back) << c.price;
    });
    Bytes rec(15, 0);
    encodeDailyRecord({1, 1, 1, 16777215}, rec, 0);
    EXPECT_EQ(slice(rec, 12, 3), (Bytes{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(decodeDailyRecord(rec, 0).volume, 16777215);
    // The volume has three bytes, so 16777215 is the largest it can hold and one more wraps to 0.
    encodeDailyRecord({1, 1, 1, 16777216}, rec, 0);
    EXPECT_EQ(slice(rec, 12, 3), (Bytes{0, 0, 0}));
    encodeDailyRecord({1e12f, -1e12f, std::nanf(""), 0}, rec, 0);  // no fault on absurd values
}

TEST(PriceFile, HighLowCloseAndVolumeEachHaveTheirOwnBytes) {
    // clang-format off
    const Bytes stored = {
        12, 0, 0xA6, 0x0E,  // high 12 and 3750
        10, 0, 0x88, 0x13,  // low 10 and 5000
        11, 0, 0xC4, 0x09,  // close 11 and 2500
        0x01, 0x02, 0x03,   // volume 0x030201
    };
    // clang-format on
    Bytes block(30, 0xEE);
    // Three different prices and a volume with three different bytes, so that swapped fields or a
    // reversed byte order cannot pass. The offset 15 makes it the second record of the block.
    encodeDailyRecord({12.375f, 10.5f, 11.25f, 0x030201}, block, 15);
    EXPECT_EQ(slice(block, 0, 15), Bytes(15, 0xEE));  // the record before is untouched
    EXPECT_EQ(slice(block, 15, 15), stored);
    DailyRecord r = decodeDailyRecord(block, 15);
    EXPECT_EQ(r.high, 12.375f);
    EXPECT_EQ(r.low, 10.5f);
    EXPECT_EQ(r.close, 11.25f);
    EXPECT_EQ(r.volume, 0x030201);
}

TEST(PriceFile, WritingBeyondTheEndGrowsTheFileByZeroBlocks) {
    ScratchDir dir;
    int handle = makeFile();
    // Slot 135 is the last of the four record blocks; slot 136 needs a sixth block.
    MarketDate slot135 = static_cast<MarketDate>(kJan1st1990 + 27 * 7);
    // 27 weeks of 5 weekdays are 135 slots. The four record blocks hold 4 * 34 = 136, numbered 0
    // to 135, so this write still fits the new file.
    ASSERT_EQ(priceSlotOf(kJan1st1990, slot135).slot, 135);
    EXPECT_EQ(writeDailyRecord(handle, kJan1st1990, slot135, {1, 1, 1, 1}), 512);
    EXPECT_EQ(std::filesystem::file_size("IBM.DAT"), 2560u);
    EXPECT_EQ(writeDailyRecord(handle, kJan1st1990, slot135 + 1, {2, 2, 2, 2}), 512);
    EXPECT_EQ(std::filesystem::file_size("IBM.DAT"), 3072u);
    // Twenty weeks further is slot 235, which is 6 * 34 + 31 and so lies in block 8. Block 7 has
    // no record of its own and must be filled in on the way, or the file would have a gap of
    // undefined content.
    EXPECT_EQ(writeDailyRecord(handle, kJan1st1990, slot135 + 7 * 20, {3, 3, 3, 3}), 512);
    EXPECT_EQ(std::filesystem::file_size("IBM.DAT"), 8u * 512);
    closePriceFile(handle);

    Bytes file = readBytes("IBM.DAT");
    Bytes expected(15, 0);
    encodeDailyRecord({1, 1, 1, 1}, expected, 0);
    // Block 5 begins at 4 * 512, and slot 135 is record 33 within it.
    EXPECT_EQ(slice(file, 4 * 512 + 33 * 15, 15), expected);
    EXPECT_EQ(slice(file, 5 * 512, 2), (Bytes{2, 0}));
    EXPECT_EQ(slice(file, 6 * 512, 512), Bytes(512, 0));  // the block grown between
}

// A read never writes: past the end, or in a last block cut short, the days it lacks read as
// empty and the file stays byte for byte; the days the short block holds read as they are.
TEST(PriceFile, ReadingPastTheEndOrAShortLastBlockChangesNothing) {
    ScratchDir dir;
    int handle = makeFile();
    const MarketDate second = kJan1st1990 + 1;     // slot 1, bytes 15 to 29 of block 2
    const MarketDate last = kJan1st1990 + 27 * 7;  // slot 135, the end of block 5
    EXPECT_EQ(writeDailyRecord(handle, kJan1st1990, second, {9, 8, 8.5f, 70}), 512);
    EXPECT_EQ(writeDailyRecord(handle, kJan1st1990, last, {7, 6, 6.5f, 50}), 512);
    closePriceFile(handle);
    Bytes cut = readBytes("IBM.DAT");
    cut.resize(512 + 40);  // block 2 ends inside slot 2
    platform::testing::writeBytes("IBM.DAT", cut);

    PriceFileHeader h;
    // Opened for reading only, so a read that tried to extend the file could not pass unnoticed.
    handle = openPriceFile("", "IBM", h, platform::Access::kRead);
    ASSERT_GT(handle, 0);
    PriceFileCaches caches;
    // The reload flag is on in these reads, so each result comes from the file and not from a
    // block that an earlier line left in the cache.
    EXPECT_EQ(readDailyRecord(caches, true, handle, kJan1st1990, second).close, 8.5f);
    // Slot 2 covers bytes 30 to 44 of the block, but the file ends after byte 39. A record that is
    // there only in part counts as empty.
    EXPECT_EQ(readDailyRecord(caches, true, handle, kJan1st1990, second + 1).close, 0.0f);
    EXPECT_EQ(readDailyRecord(caches, true, handle, kJan1st1990, last).close, 0.0f);
    EXPECT_EQ(readDailyRecord(caches, true, handle, kJan1st1990, last + 7 * 40).close, 0.0f);
    closePriceFile(handle);
    EXPECT_EQ(readBytes("IBM.DAT"), cut);

    // A write past the end keeps the short block's days and fills it up with zeros.
    handle = openPriceFile("", "IBM", h);
    // The write to block 5 has to complete block 2 first and then add blocks 3 and 4, which brings
    // the file back to 2560 bytes.
    EXPECT_EQ(writeDailyRecord(handle, kJan1st1990, last, {7, 6, 6.5f, 50}), 512);
    closePriceFile(handle);
    const Bytes grown = readBytes("IBM.DAT");
    ASSERT_EQ(grown.size(), 2560u);
    EXPECT_EQ(slice(grown, 0, cut.size()), cut);
    EXPECT_EQ(slice(grown, cut.size(), 512 * 2 - cut.size()), Bytes(512 * 2 - cut.size(), 0));
}

// A new price file appears under its name only whole, and never over one that is there.
TEST(PriceFile, CreationNeverShowsAHeaderlessFileNorReplacesOne) {
    ScratchDir dir;
    std::vector<std::string> renamed;
    // The hook is asked at each disk change, and returning 0 lets the change go ahead. For a
    // rename it is given the old name, which is why the work file's name is collected here.
    platform::setDiskChangeHook([&](platform::DiskChange change, std::string_view path) {
        if (change == platform::DiskChange::kRename) renamed.emplace_back(path);
        EXPECT_TRUE(change == platform::DiskChange::kRename || !std::filesystem::exists("IBM.DAT"))
            << "the name is taken before the file is whole";
        return 0;
    });
    int handle = makeFile();
    platform::setDiskChangeHook({});
    ASSERT_GT(handle, 0);
    closePriceFile(handle);
    EXPECT_EQ(renamed, std::vector<std::string>{"WORKFILE.TMP"});
    EXPECT_FALSE(std::filesystem::exists("WORKFILE.TMP"));

    const Bytes whole = readBytes("IBM.DAT");
    // The name is taken now, so a second creation fails and must leave the bytes of the first one
    // alone.
    EXPECT_EQ(makeFile(), -1);
    EXPECT_EQ(makeFile("ibm"), -1);  // the same file by DOS rules
    EXPECT_EQ(readBytes("IBM.DAT"), whole);

    // A work file left by an interrupted creation holds nothing: the next creation replaces it.
    platform::testing::writeBytes("WORKFILE.TMP", Bytes(3000, 0x55));
    handle = makeFile("NEXT");
    ASSERT_GT(handle, 0);
    closePriceFile(handle);
    EXPECT_EQ(std::filesystem::file_size("NEXT.DAT"), 2560u);
    EXPECT_FALSE(std::filesystem::exists("WORKFILE.TMP"));
}

// Every change of a creation that fails leaves no file under either name.
TEST(PriceFile, AFailedCreationLeavesNoFileBehind) {
    ScratchDir dir;
    int changes = 0;
    // A first creation that succeeds only counts the changes, so the loop below covers them all
    // without knowing their number in advance.
    platform::setDiskChangeHook(
        [&](platform::DiskChange, std::string_view) { return ++changes, 0; });
    closePriceFile(makeFile());
    platform::setDiskChangeHook({});
    // Without this, the creations below would fail because the name is taken, not because of the
    // failing change.
    std::filesystem::remove("IBM.DAT");
    ASSERT_GE(changes, 8);  // create, five blocks, the flush, the rename
    // One round for each change, with just that one failing. Later changes pass again, so the hook
    // does not block the removal of the work file.
    for (int failing = 1; failing <= changes; ++failing) {
        SCOPED_TRACE("change " + std::to_string(failing) + " fails");
        int seen = 0;
        platform::setDiskChangeHook([&](platform::DiskChange, std::string_view) {
            return ++seen == failing ? int{platform::kAccessDenied} : 0;
        });
        EXPECT_EQ(makeFile(), -1);
        platform::setDiskChangeHook({});
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
}

// A header that is no price file's is told apart from a missing file and is never written
// through.
TEST(PriceFile, ADamagedHeaderIsReportedNotWrittenThrough) {
    ScratchDir dir;
    closePriceFile(makeFile());
    // The bytes of a good file; each case damages a fresh copy of them, so the damages do not add
    // up.
    const Bytes sound = readBytes("IBM.DAT");
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        {"no marker", [](Bytes& b) { b[51] = 'X'; }},
        {"zeros", [](Bytes& b) { std::fill(b.begin(), b.begin() + 512, 0); }},
        {"last date before the first", [](Bytes& b) { writeSigned16(b, 49, kJan1st1990 - 1); }},
        {"a short header", [](Bytes& b) { b.resize(300); }},
        {"another file", [](Bytes& b) { b.assign(128, 'S'); }},
    };
    forEachCase(cases, &Case::what, [&](const Case& c) {
        Bytes damaged = sound;
        c.damage(damaged);
        platform::testing::writeBytes("IBM.DAT", damaged);
        PriceFileHeader h;
        // Opening is refused for writing as well as for reading, and the two header functions
        // below must report the same code before they write. The last comparison in the case
        // proves that nothing was changed.
        EXPECT_EQ(openPriceFile("", "IBM", h), kPriceFileDamaged);
        EXPECT_EQ(openPriceFile("", "IBM", h, platform::Access::kRead), kPriceFileDamaged);
        std::vector<std::string> fields(9, "X");
        MarketDate first = 0, last = 0;
        EXPECT_EQ(updatePriceHeader("", "IBM", fields, first, last), kPriceFileDamaged);
        EXPECT_EQ(renamePriceHeader("", "IBM", "NEW NAME"), kPriceFileDamaged);
        EXPECT_EQ(readBytes("IBM.DAT"), damaged);
    });
    PriceFileHeader h;
    EXPECT_EQ(openPriceFile("", "NONE", h), kPriceFileMissing);
}

// The list, the scratch file and the settings are the suite's own: no ticker names them.
TEST(PriceFile, TickersOfTheSuitesOwnFilesNameNoPriceFile) {
    // Case does not matter, and only the whole ticker counts: "TEMPO" and "SECLISTS" remain free.
    for (const char* reserved : {"SECLIST", "seclist", "TEMP", "Temp"}) {
        EXPECT_TRUE(isReservedTicker(reserved)) << reserved;
        EXPECT_EQ(priceFileName("DATA\\", reserved), "") << reserved;
    }
    for (const char* free : {"SECLISTS", "TEMPO", "TRV", "CON", "SEC"})
        EXPECT_FALSE(isReservedTicker(free)) << free;

    ScratchDir dir;
    // The file is there, yet opening must report it as missing and not as damaged: the ticker is
    // refused before its content is looked at.
    platform::testing::writeBytes("SECLIST.DAT", Bytes(600, 7));
    PriceFileHeader h;
    EXPECT_EQ(openPriceFile("", "SECLIST", h), kPriceFileMissing);
    EXPECT_EQ(createPriceFile("", "TEMP", "x", kJan1st1990, "", "", "", ""), -1);
    EXPECT_FALSE(std::filesystem::exists("TEMP.DAT"));
    EXPECT_EQ(readBytes("SECLIST.DAT"), Bytes(600, 7));
}

// Five slots span seven days, so slot 5 of a file from 3654 is 3661, and slot 34 is six weeks and
// four days on, 3700. Both directions are checked, which works because the dates listed are
// weekdays; a weekend date would come back as its Monday.
TEST(PriceFile, SlotDatesAreTheWeekdaysFromTheFirstDate) {
    struct Case {
        MarketDate first;
        int slot;
        MarketDate date;
    } cases[] = {
        {kJan1st1990, 0, kJan1st1990},
        {kJan1st1990, 4, kJan1st1990 + 4},
        {kJan1st1990, 5, kJan1st1990 + 7},
        {kJan1st1990, 34, 3700},
        {kJan1st1990 - 1, 0, kJan1st1990},
        {0, 0, 0},
        {-7, 5, 0},  // Sunday: its Monday
    };
    forEachCase(cases, [](const Case& c) {
        EXPECT_EQ(slotDate(c.first, c.slot), c.date);
        EXPECT_EQ(priceSlotOf(c.first, c.date).slot, c.slot);
    });
}

TEST(PriceFile, TheReaderKeepsItsBlockUntilAskedToReload) {
    ScratchDir dir;
    int handle = makeFile();
    PriceFileCaches caches;
    // Writes go straight to the file and leave the reader's cached block as it is; the reads below
    // rely on that to tell old data from new.
    EXPECT_EQ(writeDailyRecord(handle, kJan1st1990, 3655, {10, 9, 9.5f, 100}), 512);
    DailyRecord r = readDailyRecord(caches, false, handle, kJan1st1990, 3655);
    EXPECT_EQ(r.high, 10.0f);
    EXPECT_EQ(r.low, 9.0f);
    EXPECT_EQ(r.close, 9.5f);
    EXPECT_EQ(r.volume, 100);
    writeDailyRecord(handle, kJan1st1990, 3655, {20, 19, 19.5f, 200});
    // Still 10 although the file holds 20: the block is the same one as before and no reload was
    // asked for.
    EXPECT_EQ(readDailyRecord(caches, false, handle, kJan1st1990, 3655).high, 10.0f);
    EXPECT_EQ(readDailyRecord(caches, true, handle, kJan1st1990, 3655).high, 20.0f);
    writeDailyRecord(handle, kJan1st1990, 3655, {30, 29, 29.5f, 300});
    // A handle of 0 only empties the cache. A caller has to do this or reload before it reads
    // another file, since the next read without reload then fetches the block again.
    readDailyRecord(caches, false, 0, 0, 0);  // forget the block
    EXPECT_EQ(caches.reader.blockNumber, 0);
    EXPECT_EQ(readDailyRecord(caches, false, handle, kJan1st1990, 3655).high, 30.0f);
    closePriceFile(handle);
}

// The copier collects records in one block and writes it when a date falls in another block or at
// the finish. A call with both dates 0 is that finish: it writes the last block, raises the last
// date in the header and closes the handle.
TEST(PriceFile, TheCopierFillsANewFileAndRaisesItsLastDate) {
    ScratchDir dir;
    int handle = makeFile();
    PriceFileCaches caches;
    EXPECT_EQ(copyDailyRecord(caches, handle, kJan1st1990, 3650, {5, 5, 5, 5}), -1);  // slot -2
    // High 10 lies below low 12, and close 99 lies outside both. The checks further down expect
    // the pair exchanged and the close set to the middle, (12 + 10) / 2 = 11.
    EXPECT_EQ(copyDailyRecord(caches, handle, kJan1st1990, 3654, {10, 12, 99, 7}), 0);
    EXPECT_EQ(copyDailyRecord(caches, handle, kJan1st1990, 3700, {4, 3, 3.5f, 8}), 0);
    EXPECT_EQ(std::filesystem::file_size("IBM.DAT"), 2560u);
    EXPECT_EQ(copyDailyRecord(caches, 0, kJan1st1990, 3700, {}), 0);  // no file: nothing
    EXPECT_EQ(copyDailyRecord(caches, handle, 0, 0, {}), 0);          // finish and close
    EXPECT_EQ(caches.largestDate, kNoDateCopied);
    EXPECT_EQ(caches.copier.blockNumber, 0);

    Bytes file = readBytes("IBM.DAT");
    DailyRecord swapped = decodeDailyRecord(file, 512);
    EXPECT_EQ(swapped.high, 12.0f);
    EXPECT_EQ(swapped.low, 10.0f);
    EXPECT_EQ(swapped.close, 11.0f);
    EXPECT_EQ(decodeDailyRecord(file, 1024).close, 3.5f);
    // 0x0E74 is 3700, the largest date copied, in place of the 3654 from the creation.
    EXPECT_EQ(slice(file, 49, 2), (Bytes{0x74, 0x0E}));  // 3700

    // A file whose last date is later already keeps it.
    handle = makeFile("LATE");
    PriceFileHeader h;
    closePriceFile(handle);
    handle = openPriceFile("", "LATE", h);
    copyDailyRecord(caches, handle, kJan1st1990, 3655, {1, 1, 1, 1});
    // Puts a later date into the header between the copy and the finish. The finish must compare
    // with what the file holds then, and 3655 must not replace 4000.
    h.lastDate = 4000;
    std::array<std::uint8_t, 512> block{};
    // The block is read first so that encoding the header changes its own fields and keeps the
    // remaining bytes.
    EXPECT_EQ(readBlock(handle, 1, block), 512);
    encodePriceHeader(h, block);
    EXPECT_EQ(writeBlock(handle, 1, block), 512);
    copyDailyRecord(caches, handle, 0, 0, {});
    EXPECT_EQ(decodePriceHeader(readBytes("LATE.DAT")).lastDate, 4000);

    // A block the copier could not write is told at the finish.
    handle = makeFile("FULL");
    copyDailyRecord(caches, handle, kJan1st1990, 3654, {1, 1, 1, 1});
    platform::setDiskChangeHook(
        [](platform::DiskChange, std::string_view) { return int{platform::kOtherFailure}; });
    // 3700 belongs to block 3, so the copier has to write block 2 first, and the hook makes that
    // write fail.
    copyDailyRecord(caches, handle, kJan1st1990, 3700, {2, 2, 2, 2});  // block 2 written now
    platform::setDiskChangeHook({});
    // The hook is gone by now, so the -1 can only come from the failure kept in the caches. The
    // finish also clears that flag, or the next copy would be reported as failed too.
    EXPECT_EQ(copyDailyRecord(caches, handle, 0, 0, {}), -1);
    EXPECT_FALSE(caches.copierFailed);
}

TEST(PriceFile, HeaderUpdatesKeepTheDatesAndTheChartBytes) {
    ScratchDir dir;
    closePriceFile(makeFile("AB"));
    Bytes file = readBytes("AB.DAT");
    // Gives bytes 91 to 99 values other than zero, so that an update which clears or rebuilds the
    // whole block is noticed.
    file[91] = 'S';
    for (std::size_t i = 92; i < 100; ++i)
        file[i] = static_cast<std::uint8_t>(i);
    platform::testing::writeBytes("AB.DAT", file);

    // The position in the list picks the field: 2 is the name, 3 to 6 the short texts, 7 the
    // status and 8 the date text.
    std::vector<std::string> fields = {"",  "AB",      std::string(35, 'N'), "x", "yz", "56", "7",
                                       "I", "02/03/91"};
    MarketDate first = 0, last = 0;
    // The dates are results here, not input: both start as 0 and come back as the file's own.
    EXPECT_EQ(updatePriceHeader("", "AB", fields, first, last), 0);
    EXPECT_EQ(first, kJan1st1990);
    EXPECT_EQ(last, kJan1st1990);
    Bytes after = readBytes("AB.DAT");
    EXPECT_EQ(slice(after, 8, 36), [] {
        Bytes name(36, 'N');
        name[35] = 0;  // a 35-byte name ends with a NUL in the 36-byte field
        return name;
    }());
    EXPECT_EQ(after[44], 'x');
    EXPECT_EQ(slice(after, 45, 2), (Bytes{'y', 'z'}));
    // Bytes 47 to 50 are the first and last date, which locate the records; a changed first date
    // would shift every record to another day.
    EXPECT_EQ(slice(after, 47, 4), slice(file, 47, 4));
    EXPECT_EQ(slice(after, 56, 12),
              (Bytes{'5', '6', '7', 'I', '0', '2', '/', '0', '3', '/', '9', '1'}));
    EXPECT_EQ(slice(after, 91, 9), slice(file, 91, 9));
    PriceFileHeader h = decodePriceHeader(after);
    EXPECT_EQ(h.parabolicPosition, 'S');

    // Renaming replaces the name alone: the status "I" set by the update above is still there
    // afterwards.
    EXPECT_EQ(renamePriceHeader("", "AB", "New name"), 0);
    after = readBytes("AB.DAT");
    EXPECT_EQ(getTextField(after, 8, 36), "New name");
    EXPECT_EQ(after[59], 'I');
    EXPECT_EQ(renamePriceHeader("", "ZZ", "nothing"), kPriceFileMissing);  // nothing happens
    EXPECT_FALSE(std::filesystem::exists("ZZ.DAT"));
}

}  // namespace
}  // namespace store
