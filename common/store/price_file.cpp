/*
 * Keeps one security's daily prices in a file of fixed-size blocks and converts between those
 * bytes and the header and record structures. A date becomes a weekday slot, the slot becomes a
 * block number and a byte offset, and the record is then decoded from or patched into a block in
 * memory. Files shorter than the block asked for read as zeros and are grown on writing. Opening
 * and header changes share one check of the first block, so a file that fails it is closed before
 * anything is written. The reader and the copier each keep one cached block in state the caller
 * owns, and a sequential copy must end with its finishing call.
 */
#include "common/store/price_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/dos_path.h"

namespace store {
namespace {

using Block = std::array<std::uint8_t, kBlockSize>;
// Block reads and writes report their byte counts as long, so the size is kept in that type and
// comparisons with a negative result stay signed.
constexpr long kWholeBlock = static_cast<long>(kBlockSize);

constexpr std::size_t kTickerAt = 0, kNameAt = 8, kField3At = 44, kField4At = 45;
constexpr std::size_t kFirstDateAt = 47, kLastDateAt = 49, kMarkerAt = 51, kField5At = 56;
constexpr std::size_t kField6At = 58, kStatusAt = 59, kField8At = 60, kParabolicAt = 91;
constexpr std::size_t kParabolicDatesAt = 92;
// From the ticker through field 8 the fields abut, each offset plus width being the next offset (8
// + 36 = 44, 44 + 1 = 45, 51 + 5 = 56). Widening one without moving the rest would overwrite its
// neighbour.
constexpr std::size_t kTickerWidth = 8, kNameWidth = 36, kField3Width = 1, kField4Width = 2;
constexpr std::size_t kMarkerWidth = kPriceFileMarker.size(), kField5Width = 2, kField6Width = 1;
constexpr std::size_t kStatusWidth = 1, kField8Width = 8;

// Whole dollars and ten-thousandths, truncated toward zero, from the price in double.
std::pair<int, int> splitPrice(float price) {
    // Both parts carry the sign of the price, so joinPrice can simply add them: −1.25 gives −1 and
    // −2500, which reads back as −1 − 0.25.
    double p = price;
    if (!std::isfinite(p)) return {0, 0};
    // Clamped first because casting a double outside the range of int is undefined behaviour.
    if (std::fabs(p) >= 2147483647.0) return {p < 0 ? INT32_MIN : INT32_MAX, 0};
    double whole = std::trunc(p);
    double fraction = std::trunc((p - whole) * 10000.0);
    return {static_cast<int>(whole), static_cast<int>(fraction)};
}

// A price word is read unsigned and taken as a signed 16-bit number.
int priceWord(ConstBytes bytes, std::size_t offset) {
    return static_cast<std::int16_t>(readUnsigned16(bytes, offset));
}

// The sum is formed in double and rounded to float once: the words 12 and 3400 give 12.34.
float joinPrice(ConstBytes bytes, std::size_t offset) {
    return static_cast<float>(priceWord(bytes, offset + kPriceWholeAt) +
                              priceWord(bytes, offset + kPriceFractionAt) / 10000.0);
}

void putPrice(Bytes bytes, std::size_t offset, float price) {
    auto [whole, fraction] = splitPrice(price);
    writeSigned16(bytes, offset + kPriceWholeAt, whole);
    writeSigned16(bytes, offset + kPriceFractionAt, fraction);
}

bool isDeviceName(std::string_view name) {
    return name == "AUX" || name == "CON" || name == "PRN" || name == "NUL";
}

// The ticker's file name in the data directory, before any refusal.
std::string baseFileName(std::string_view ticker) {
    std::string name(ticker);
    // DOS and Windows take these names for devices even with an extension, so the ticker AUX is
    // kept in AUXXX.DAT.
    if (isDeviceName(ticker)) name += "XX";
    return name + ".DAT";
}

// The header block of the file `path`, read whole: the handle, or a PriceFileRefusal.
int openHeaderBlock(std::string_view path, platform::Access access, Block& block) {
    // An empty path is how priceFileName refuses a ticker, so each caller gets that refusal as a
    // missing file.
    if (path.empty()) return kPriceFileMissing;
    const int handle = platform::openFile(path, access);
    if (handle < 0) return kPriceFileMissing;
    // The order in which the two arguments are evaluated is unspecified. This works because the
    // block is passed as a view, which shows the bytes read by the time the check runs.
    if (!isPriceHeader(block, readBlock(handle, kPriceHeaderBlock, block))) {
        closePriceFile(handle);
        return kPriceFileDamaged;
    }
    return handle;
}

// Returns a reference, so the text for a missing entry has to be a static that outlives the call.
const std::string& fieldText(std::span<const std::string> fields, std::size_t k) {
    static const std::string kEmpty;
    return k < fields.size() ? fields[k] : kEmpty;
}

// Closes and deletes a file being made that cannot be finished; −1.
int discardNewFile(int handle, std::string_view path) {
    // Closed before the deletion, since some systems refuse to delete a file that is still open.
    closePriceFile(handle);
    // Nothing more can be done for one that cannot be deleted now: a work file is deleted by
    // the next creation, a scratch file by the next reduction, which finds it holding nothing.
    static_cast<void>(platform::deleteFile(path));
    return -1;
}

}  // namespace

// Decodes without judging: isPriceHeader calls this on unverified bytes and then tests the marker
// and the dates.
PriceFileHeader decodePriceHeader(ConstBytes block) {
    PriceFileHeader h;
    h.ticker = getTextField(block, kTickerAt, kTickerWidth);
    h.name = getTextField(block, kNameAt, kNameWidth);
    h.field3 = getTextField(block, kField3At, kField3Width);
    h.field4 = getTextField(block, kField4At, kField4Width);
    h.firstDate = static_cast<MarketDate>(readSigned16(block, kFirstDateAt));
    h.lastDate = static_cast<MarketDate>(readSigned16(block, kLastDateAt));
    h.marker = getTextField(block, kMarkerAt, kMarkerWidth);
    h.field5 = getTextField(block, kField5At, kField5Width);
    h.field6 = getTextField(block, kField6At, kField6Width);
    h.status = getTextField(block, kStatusAt, kStatusWidth);
    h.field8 = getTextField(block, kField8At, kField8Width);
    h.parabolicPosition = kParabolicAt < block.size() ? block[kParabolicAt] : 0;
    // The four dates are consecutive words at offsets 92, 94, 96 and 98.
    for (std::size_t k = 0; k < h.parabolicDates.size(); ++k)
        h.parabolicDates[k] =
            static_cast<MarketDate>(readSigned16(block, kParabolicDatesAt + 2 * k));
    return h;
}

// The gaps are not touched, so the zeros they hold in a new file come from the cleared block that
// layNewPriceFile passes in.
void encodePriceHeader(const PriceFileHeader& h, Bytes block) {
    putTextField(block, kTickerAt, h.ticker, kTickerWidth);
    putTextField(block, kNameAt, h.name, kNameWidth);
    putTextField(block, kField3At, h.field3, kField3Width);
    putTextField(block, kField4At, h.field4, kField4Width);
    writeSigned16(block, kFirstDateAt, h.firstDate);
    writeSigned16(block, kLastDateAt, h.lastDate);
    putTextField(block, kMarkerAt, h.marker, kMarkerWidth);
    putTextField(block, kField5At, h.field5, kField5Width);
    putTextField(block, kField6At, h.field6, kField6Width);
    putTextField(block, kStatusAt, h.status, kStatusWidth);
    putTextField(block, kField8At, h.field8, kField8Width);
    if (kParabolicAt < block.size()) block[kParabolicAt] = h.parabolicPosition;
    for (std::size_t k = 0; k < h.parabolicDates.size(); ++k)
        writeSigned16(block, kParabolicDatesAt + 2 * k, h.parabolicDates[k]);
}

DailyRecord decodeDailyRecord(ConstBytes bytes, std::size_t offset) {
    DailyRecord r;
    r.high = joinPrice(bytes, offset + kDailyHighAt);
    r.low = joinPrice(bytes, offset + kDailyLowAt);
    r.close = joinPrice(bytes, offset + kDailyCloseAt);
    r.volume = static_cast<std::int32_t>(readUnsigned24(bytes, offset + kDailyVolumeAt));
    return r;
}

void encodeDailyRecord(const DailyRecord& r, Bytes bytes, std::size_t offset) {
    // The offset is compared first because the subtraction is unsigned and would wrap. In a
    // 512-byte block 497 is the last offset with room for 15 bytes.
    if (offset > bytes.size() || bytes.size() - offset < kDailyRecordSize) return;
    putPrice(bytes, offset + kDailyHighAt, r.high);
    putPrice(bytes, offset + kDailyLowAt, r.low);
    putPrice(bytes, offset + kDailyCloseAt, r.close);
    writeUnsigned24(bytes, offset + kDailyVolumeAt, static_cast<std::uint32_t>(r.volume));
}

PriceSlot priceSlotOf(MarketDate firstDate, MarketDate date) {
    PriceSlot s;
    s.slot = marketIndex(date) - marketIndex(firstDate);
    if (s.slot < 0) return s;  // callers skip these: no block
    // Slot 40 is record 6 of the second record block: 40 / 34 + 2 = 3, and 40 % 34 = 6 gives
    // offset 90.
    s.block = s.slot / kRecordsPerBlock + kFirstRecordBlock;
    s.offset = static_cast<std::size_t>(s.slot % kRecordsPerBlock) * kDailyRecordSize;
    return s;
}

// The name compared ends in ".DAT", so only the list's entries with that extension can match:
// "temp" becomes temp.DAT and meets TEMP.DAT.
bool isReservedTicker(std::string_view ticker) {
    const std::string name = baseFileName(ticker);
    return std::any_of(kSuiteDataFiles.begin(), kSuiteDataFiles.end(), [&](std::string_view file) {
        return platform::sameNameIgnoringCase(name, file);
    });
}

// The directory is joined as it stands, so it must bring its own trailing separator.
std::string priceFileName(std::string_view directory, std::string_view ticker) {
    if (!platform::isPlainFileName(ticker) || isReservedTicker(ticker)) return {};
    return std::string(directory) + baseFileName(ticker);
}

std::string workFileName(std::string_view directory) {
    return std::string(directory) + std::string(kWorkFile);
}

MarketDate slotDate(MarketDate firstDate, int slot) {
    const int index = marketIndex(firstDate) + slot;
    // Division rounded down, because plain division would round a negative index toward zero.
    // Index −1 gives week −1 and date −7 + 4 = −3, a Friday; week 0 would have given −1, a Sunday.
    // Index 12 gives week 2 and date 16.
    const int week = index >= 0 ? index / 5 : -((-index + 4) / 5);
    return static_cast<MarketDate>(7 * week + (index - 5 * week));
}

bool fitsPriceField(float price) {
    // Truncated before the comparison, as the stored word will be: 32767.9 fits and 32768 does
    // not.
    const double whole = std::trunc(static_cast<double>(price));
    return std::isfinite(whole) && whole >= std::numeric_limits<std::int16_t>::min() &&
           whole <= std::numeric_limits<std::int16_t>::max();
}

long readRecordBlock(int handle, int n, Bytes buffer) {
    // A failed read counts as no bytes, so the whole buffer is cleared and nothing of an earlier
    // block stays in it.
    const long got = std::max(0L, readBlock(handle, n, buffer));
    std::fill(buffer.begin() + std::min(got, static_cast<long>(buffer.size())), buffer.end(), 0);
    return got;
}

bool writeRecordBlock(int handle, int n, ConstBytes buffer) {
    // The blocks before n are whole when block n holds a byte; otherwise the last whole one is
    // found by stepping down, and the file grows from there.
    Block probe{};
    // With three whole blocks and 100 bytes of a fourth, writing block 7 steps down past 6, 5 and
    // 4 to 3. Block 4 is then rewritten with its 100 bytes and zeros, 5 and 6 are written as
    // zeros, and block 7 follows. When block n already holds bytes, the growing loop does not run.
    int whole = n - 1;
    if (readBlock(handle, n, probe) == 0)
        while (whole >= 1 && readBlock(handle, whole, probe) != kWholeBlock)
            --whole;
    for (int b = whole + 1; b < n; ++b) {
        readRecordBlock(handle, b, probe);  // a short last block keeps the days it holds
        if (writeBlock(handle, b, probe) != kWholeBlock) return false;
    }
    return writeBlock(handle, n, buffer) == static_cast<long>(buffer.size());
}

bool isPriceHeader(ConstBytes block, long bytesRead) {
    if (bytesRead != kWholeBlock || block.size() < kBlockSize) return false;
    const PriceFileHeader h = decodePriceHeader(block);
    // Equal dates must pass, since a new file starts with its last date equal to its first.
    return h.marker == kPriceFileMarker && h.lastDate >= h.firstDate;
}

PriceFileHeader newPriceHeader(std::string_view ticker, std::string_view name, MarketDate firstDate,
                               std::string_view field3, std::string_view field4,
                               std::string_view field5, std::string_view field6) {
    PriceFileHeader h;
    h.ticker = ticker;
    h.name = name;
    h.field3 = field3;
    h.field4 = field4;
    h.firstDate = firstDate;
    h.lastDate = firstDate;
    h.marker = kPriceFileMarker;
    h.field5 = field5;
    h.field6 = field6;
    h.status = "A";
    h.field8 = formatDate(firstDate);
    return h;
}

int layNewPriceFile(std::string_view path, const PriceFileHeader& header) {
    // A failure further down deletes the path, so a file that was already there has to be turned
    // away before that can happen.
    if (path.empty() || platform::findFile(path).found) return -1;
    const int handle = platform::createFile(path);
    if (handle < 0) return -1;
    Block block{};
    encodePriceHeader(header, block);
    if (writeBlock(handle, kPriceHeaderBlock, block) != kWholeBlock)
        return discardNewFile(handle, path);
    const Block zeros{};
    // Blocks 2 to 5, four blocks of 34 slots, make the 136 empty ones.
    for (int b = kFirstRecordBlock; b <= kNewPriceFileBlocks; ++b)
        if (writeBlock(handle, b, zeros) != kWholeBlock) return discardNewFile(handle, path);
    return handle;
}

int createPriceFile(std::string_view directory, std::string_view ticker, std::string_view name,
                    MarketDate firstDate, std::string_view field3, std::string_view field4,
                    std::string_view field5, std::string_view field6) {
    const std::string path = priceFileName(directory, ticker);
    if (path.empty() || platform::findFile(path).found) return -1;
    const std::string work = workFileName(directory);
    // layNewPriceFile refuses a path that exists, so a leftover must go first. The work name
    // depends on the directory alone, so two creations in one directory must not overlap.
    if (platform::findFile(work).found && platform::deleteFile(work) != 0) return -1;
    const int handle = layNewPriceFile(
        work, newPriceHeader(ticker, name, firstDate, field3, field4, field5, field6));
    if (handle < 0) return -1;
    // The flush comes first and its failure skips the rename, so the ticker's name is not given to
    // contents that may not be on the disk. The handle opened under the work name goes on to serve
    // the renamed file.
    if (platform::flushFile(work) != 0 || platform::renameFile(work, path) != 0)
        return discardNewFile(handle, work);
    return handle;
}

int openPriceFile(std::string_view directory, std::string_view baseName, PriceFileHeader& header,
                  platform::Access access) {
    return openPriceFileAt(priceFileName(directory, baseName), header, access);
}

int openPriceFileAt(std::string_view path, PriceFileHeader& header, platform::Access access) {
    Block block{};
    const int handle = openHeaderBlock(path, access, block);
    // The caller's header is assigned only on success; after a refusal it keeps its former
    // contents.
    if (handle >= 0) header = decodePriceHeader(block);
    return handle;
}

int changePriceHeader(std::string_view directory, std::string_view ticker,
                      const std::function<void(Bytes block)>& change) {
    Block block{};
    const std::string path = priceFileName(directory, ticker);
    const int handle = openHeaderBlock(path, platform::Access::kReadWrite, block);
    // One that is there but takes no change (a link, a read-only file) is not written.
    if (handle == kPriceFileMissing && !path.empty() && platform::findFile(path).found)
        return kPriceFileNotWritten;
    if (handle < 0) return handle;
    // The callback edits the block in memory only; the bytes it leaves alone go back as they were
    // read.
    change(block);
    const bool written = writeBlock(handle, kPriceHeaderBlock, block) == kWholeBlock;
    // Kept apart from the write's result so that the file is closed even when the write failed. A
    // failing close also counts as an update not written.
    const bool closed = platform::closeFile(handle) == 0;
    return written && closed ? 0 : kPriceFileNotWritten;
}

int updatePriceHeader(std::string_view directory, std::string_view ticker,
                      std::span<const std::string> fields, MarketDate& firstDate,
                      MarketDate& lastDate) {
    return changePriceHeader(directory, ticker, [&](Bytes block) {
        // This runs only after the header was read and accepted. If the file cannot be opened or
        // is refused, both dates keep the caller's values; if the write fails afterwards, they are
        // already set.
        firstDate = static_cast<MarketDate>(readSigned16(block, kFirstDateAt));
        lastDate = static_cast<MarketDate>(readSigned16(block, kLastDateAt));
        // The index is the list's field number. Fields beyond the end of a short list are written
        // as empty text, not left as they were.
        putTextField(block, kTickerAt, fieldText(fields, 1), kTickerWidth);
        putTextField(block, kNameAt, fieldText(fields, 2), kNameWidth);
        putTextField(block, kField3At, fieldText(fields, 3), kField3Width);
        putTextField(block, kField4At, fieldText(fields, 4), kField4Width);
        putTextField(block, kMarkerAt, kPriceFileMarker, kMarkerWidth);
        putTextField(block, kField5At, fieldText(fields, 5), kField5Width);
        putTextField(block, kField6At, fieldText(fields, 6), kField6Width);
        putTextField(block, kStatusAt, fieldText(fields, 7), kStatusWidth);
        putTextField(block, kField8At, fieldText(fields, 8), kField8Width);
    });
}

// The ticker both locates the file and is written into it, so the file must already bear the new
// ticker's name; only the header changes here.
int renamePriceHeader(std::string_view directory, std::string_view ticker, std::string_view name) {
    return changePriceHeader(directory, ticker, [&](Bytes block) {
        putTextField(block, kTickerAt, ticker, kTickerWidth);
        putTextField(block, kNameAt, name, kNameWidth);
    });
}

DailyRecord readDailyRecord(PriceFileCaches& caches, bool reload, int handle, MarketDate firstDate,
                            MarketDate date) {
    PriceBlockCache& cache = caches.reader;
    // The cache knows its block by number and not by file, so it must be forgotten, or `reload`
    // set, before another file is read.
    if (handle == 0) {
        cache.blockNumber = 0;
        return {};
    }
    PriceSlot at = priceSlotOf(firstDate, date);
    // The empty record has a close of 0, which reads as a day without data.
    if (at.slot < 0 || at.slot > kLastSlot) return {};
    // writeDailyRecord does not go through this cache, so a day just rewritten shows its new
    // values only after a reload or a change of block.
    if (reload || cache.blockNumber != at.block) {
        readRecordBlock(handle, at.block, cache.block);
        cache.blockNumber = at.block;
    }
    return decodeDailyRecord(cache.block, at.offset);
}

long writeDailyRecord(int handle, MarketDate firstDate, MarketDate date,
                      const DailyRecord& record) {
    PriceSlot at = priceSlotOf(firstDate, date);
    if (at.slot < 0 || at.slot > kLastSlot) return 0;
    Block block{};
    // The block also holds 33 other days, which must be read in before it is written back whole.
    // The header's last date is not changed here.
    readRecordBlock(handle, at.block, block);
    encodeDailyRecord(record, block, at.offset);
    return writeRecordBlock(handle, at.block, block) ? kWholeBlock : 0;
}

int copyDailyRecord(PriceFileCaches& caches, int handle, MarketDate firstDate, MarketDate date,
                    DailyRecord record) {
    if (handle <= 0) return 0;
    PriceBlockCache& cache = caches.copier;
    // Zero is the signal to finish, so it cannot serve as the first date of a file being filled.
    if (firstDate == 0) {
        bool written =
            cache.blockNumber <= 0 || writeRecordBlock(handle, cache.blockNumber, cache.block);
        Block header{};
        written = written && readBlock(handle, kPriceHeaderBlock, header) == kWholeBlock;
        // The last date is only ever raised, so copying days that the header already covers leaves
        // it alone.
        if (written && readSigned16(header, kLastDateAt) < caches.largestDate) {
            writeSigned16(header, kLastDateAt, caches.largestDate);
            written = writeBlock(handle, kPriceHeaderBlock, header) == kWholeBlock;
        }
        // Brings in failures from earlier calls, which stored their record in the cache and
        // returned 0 all the same.
        written = written && !caches.copierFailed;
        // The state is reset whatever the outcome, so a failed file does not affect the next one.
        cache.blockNumber = 0;
        caches.largestDate = kNoDateCopied;
        caches.copierFailed = false;
        const int closed = platform::closeFile(handle);
        return written ? closed : -1;
    }
    PriceSlot at = priceSlotOf(firstDate, date);
    if (at.slot < 0 || at.slot > kLastSlot) return at.slot + 1;
    if (date > caches.largestDate) caches.largestDate = date;
    // In date order a block is written once, when the copy moves past it. A step back to an
    // earlier block still works, because the cached one is written and the other read again.
    if (cache.blockNumber != at.block) {
        if (cache.blockNumber > 0 && !writeRecordBlock(handle, cache.blockNumber, cache.block))
            caches.copierFailed = true;
        readRecordBlock(handle, at.block, cache.block);
        cache.blockNumber = at.block;
    }
    // A high of 10 with a low of 12 becomes 12 and 10, and the close is replaced by their
    // midpoint, 11.
    if (record.high < record.low) {
        std::swap(record.high, record.low);
        record.close = static_cast<float>((static_cast<double>(record.high) + record.low) / 2.0);
    }
    // The record reaches only the cache. It is written when a later date falls in another block or
    // by the finishing call, without which the last block would be lost.
    encodeDailyRecord(record, cache.block, at.offset);
    return 0;
}

int closePriceFile(int handle) {
    // A refusal from the opening functions is negative, so their result can be passed here without
    // a check.
    return handle < 0 ? -1 : platform::closeFile(handle);
}

}  // namespace store
