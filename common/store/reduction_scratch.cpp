/*
 * Decides what a leftover scratch file holds, deletes it only when it is a partial copy, and words
 * the notices for one that is kept. `checkScratchFile` reads the header, then compares the days
 * with the price file of the ticker named there. Its result is passed on to the other functions,
 * which act on it without examining the content again, so it has to be made anew after the file
 * changes.
 */
#include "common/store/reduction_scratch.h"

#include <algorithm>
#include <array>

#include "common/store/block_io.h"
#include "common/store/price_file.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"

namespace store {

namespace {

using Block = std::array<std::uint8_t, kBlockSize>;

constexpr std::string_view kScratchTicker = "TEMP";
// A file this large is no leftover of a price file's copy; it is kept without reading it whole.
constexpr long kLargestScratchRead = 4L * 1024 * 1024;

// Every byte of the file is zero: it holds nothing (a scratch file made but never written).
bool holdsNothing(std::string_view path) {
    // The size is checked before anything is opened, and a file above the limit counts as holding
    // something, which keeps it.
    if (platform::findFile(path).size > kLargestScratchRead) return false;
    const int handle = platform::openFile(path, platform::Access::kRead);
    if (handle < 0) return false;
    Block block{};
    bool zero = true;
    for (long n = 1; zero; ++n) {
        const long got = readBlock(handle, n, block);
        if (got <= 0) break;
        // The last block can be short, so only the `got` bytes just read are compared. An empty
        // file never gets here and counts as holding nothing.
        zero =
            std::all_of(block.begin(), block.begin() + got, [](std::uint8_t b) { return b == 0; });
    }
    closePriceFile(handle);
    return zero;
}

// Whether the scratch file (open as `scratch`, slot 0 on `scratchFirst`) holds a day with a
// close that the security's own file holds none for.
bool holdsDayOwnLacks(int scratch, MarketDate scratchFirst, int own, MarketDate ownFirst) {
    // Stops at the slot whose date is still within a signed 16-bit number; `slotDate` could not
    // give a right date for the slots after it.
    const int lastSlot = std::min(kLastSlot, marketIndex(INT16_MAX) - marketIndex(scratchFirst));
    // A cache of its own, so no block of another file can be taken for one of `own`. The days come
    // in rising order, which lets it serve many of them from one read.
    PriceFileCaches ownCache;
    Block block{};
    for (int slot = 0; slot <= lastSlot; slot += kRecordsPerBlock) {
        const long got = readBlock(scratch, slot / kRecordsPerBlock + kFirstRecordBlock, block);
        if (got <= 0) break;
        for (int k = 0; k < kRecordsPerBlock && slot + k <= lastSlot; ++k) {
            const std::size_t offset = static_cast<std::size_t>(k) * kDailyRecordSize;
            // A record cut off by the end of the file is no whole day and ends the block.
            if (static_cast<long>(offset + kDailyRecordSize) > got) break;
            // A close of 0 marks an empty slot, so there is no day to look for.
            if (!(decodeDailyRecord(block, offset).close > 0)) continue;
            // The comparison goes by date because the two files may start on different days: slot
            // 5 of a file from Monday 3654 is 3661, which is slot 0 in a file that starts there.
            const MarketDate day = slotDate(scratchFirst, slot + k);
            // A day past the end of the own file reads as 0 and so counts as lacking. One such day
            // is enough to keep the scratch file.
            if (!(readDailyRecord(ownCache, false, own, ownFirst, day).close > 0)) return true;
        }
    }
    return false;
}

// A scratch file with a price header naming `header.ticker`: a partial copy when its own file
// is whole and lacks none of its days.
ScratchState againstOwnFile(std::string_view dataDirectory, int scratch,
                            const PriceFileHeader& header) {
    PriceFileHeader ownHeader;
    const int own = openPriceFile(dataDirectory, header.ticker, ownHeader, platform::Access::kRead);
    // Missing and damaged are treated alike: without a readable own file, the scratch file may be
    // the only copy.
    if (own < 0) return ScratchState::kHoldsPrices;
    const bool lacks = holdsDayOwnLacks(scratch, header.firstDate, own, ownHeader.firstDate);
    closePriceFile(own);
    return lacks ? ScratchState::kHoldsPrices : ScratchState::kPartialCopy;
}

}  // namespace

std::string scratchFileName(std::string_view dataDirectory) {
    return std::string(dataDirectory) + std::string(kScratchFile);
}

ScratchCheck checkScratchFile(std::string_view dataDirectory) {
    const std::string path = scratchFileName(dataDirectory);
    ScratchCheck check;
    if (!platform::findFile(path).found) return check;
    PriceFileHeader header;
    // Opened by path, since `priceFileName` gives no name for the ticker TEMP.
    const int scratch = openPriceFileAt(path, header, platform::Access::kRead);
    if (scratch < 0) {
        // Only a file with a damaged header is searched for content. Any other failure to open it
        // leaves the state unknown, which keeps the file.
        check.state = scratch == kPriceFileDamaged && holdsNothing(path)
                          ? ScratchState::kPartialCopy
                          : ScratchState::kUnknown;
        return check;
    }
    // Has to come before the next test: TEMP is a reserved ticker with an empty file name, so it
    // would otherwise end up as unknown.
    if (platform::sameNameIgnoringCase(header.ticker, kScratchTicker)) {
        check.state = ScratchState::kTempsOwn;
    } else if (priceFileName(dataDirectory, header.ticker).empty()) {
        check.state = ScratchState::kUnknown;
    } else {
        check.ticker = header.ticker;
        check.state = againstOwnFile(dataDirectory, scratch, header);
    }
    closePriceFile(scratch);
    return check;
}

// `check` must come from `checkScratchFile` for the same directory. It is reset to `kNone` only
// after the delete has succeeded, so after an error the caller can try again with it.
int removePartialScratch(std::string_view dataDirectory, ScratchCheck& check) {
    if (check.state == ScratchState::kNone) return 0;
    if (check.state != ScratchState::kPartialCopy) return -1;
    const int error = platform::deleteFile(scratchFileName(dataDirectory));
    if (error == 0) check = {};
    return error;
}

bool scratchHoldsPricesOf(const ScratchCheck& check, std::string_view ticker) {
    return check.state == ScratchState::kHoldsPrices &&
           platform::sameNameIgnoringCase(check.ticker, ticker);
}

ScratchNotice scratchNotice(const ScratchCheck& check, std::string_view dataDirectory) {
    const std::string scratch = scratchFileName(dataDirectory);
    switch (check.state) {
        case ScratchState::kHoldsPrices: {
            // Taken from `priceFileName` and not put together here, because the two can differ:
            // the prices of CON belong in CONXX.DAT.
            const std::string own = priceFileName(dataDirectory, check.ticker);
            // Looked up at the time of the notice, so the user is told when the rename would
            // replace a file.
            const bool ownThere = platform::findFile(own).found;
            return {
                scratch + " holds prices of " + check.ticker + " from an interrupted reduction.",
                "Rename it to " + own + (ownThere ? ", replacing the file there." : ".")};
        }
        case ScratchState::kUnknown:
            return {scratch + " may hold prices left by an interrupted reduction.",
                    "Rename it back to its price file, or delete it if not needed."};
        case ScratchState::kTempsOwn:
            return {scratch + " is the price file of TEMP, so no file can be reduced.",
                    "Give TEMP another ticker (Ticker Symbol Change), then retry."};
        default:
            return {};
    }
}

// The empty directory keeps both names short enough to stand in one line.
std::string scratchLine(const ScratchCheck& check) {
    if (check.state != ScratchState::kHoldsPrices) return {};
    return "Prices of " + check.ticker + " are in " + std::string(kScratchFile) +
           ": rename it to " + priceFileName("", check.ticker) + ".";
}

}  // namespace store
