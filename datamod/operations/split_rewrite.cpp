#include "datamod/operations/split_rewrite.h"

#include <array>
#include <string>
#include <vector>

#include "common/store/block_io.h"
#include "datamod/operations/stock_split.h"
#include "platform/file_services.h"

namespace datamod {

namespace {

using Block = std::array<std::uint8_t, store::kBlockSize>;

// The price file as it stands, block by block (a short last block filled up with zeros), and
// grown by zero blocks to hold the day before the effective date, as writing that day would.
bool readWholeFile(const SplitRequest& r, std::vector<Block>& blocks) {
    store::PriceFileHeader header;
    const int handle =
        store::openPriceFile(r.dataDirectory, r.ticker, header, platform::Access::kRead);
    if (handle < 0) return false;
    const long size = platform::findFile(store::priceFileName(r.dataDirectory, r.ticker)).size;
    const long count =
        (size + static_cast<long>(store::kBlockSize) - 1) / static_cast<long>(store::kBlockSize);
    blocks.assign(static_cast<std::size_t>(count), Block{});
    bool whole = true;
    for (long n = 1; n <= count; ++n)
        if (store::readRecordBlock(handle, static_cast<int>(n),
                                   blocks[static_cast<std::size_t>(n - 1)]) <= 0)
            whole = false;
    store::closePriceFile(handle);
    const store::PriceSlot lastDay =
        store::priceSlotOf(r.firstDate, static_cast<store::MarketDate>(r.effectiveDate - 1));
    if (lastDay.slot >= 0 && lastDay.slot <= store::kLastSlot &&
        blocks.size() < static_cast<std::size_t>(lastDay.block))
        blocks.resize(static_cast<std::size_t>(lastDay.block), Block{});
    return whole;
}

// Calls `day(date, block, offset)` for every trading day from the first date up to the
// effective date.
template <typename Day>
void forEachAdjustedDay(const SplitRequest& r, std::vector<Block>& blocks, Day day) {
    for (int date = r.firstDate; date < r.effectiveDate; ++date) {
        const auto d = static_cast<store::MarketDate>(date);
        if (!store::isTradingDay(d, r.holidays)) continue;
        const store::PriceSlot at = store::priceSlotOf(r.firstDate, d);
        if (at.slot < 0 || at.slot > store::kLastSlot) continue;
        if (!day(d, blocks[static_cast<std::size_t>(at.block - 1)], at.offset)) return;
    }
}

// The first day of the split that a price field could not hold, in `problem`.
bool everyPriceFits(const SplitRequest& r, std::vector<Block>& blocks, SplitProblem& problem) {
    bool fits = true;
    forEachAdjustedDay(r, blocks, [&](store::MarketDate d, Block& block, std::size_t offset) {
        const store::DailyRecord after =
            splitRecord(store::decodeDailyRecord(block, offset), r.factor);
        const std::pair<std::string_view, float> prices[] = {
            {"high", after.high}, {"low", after.low}, {"close", after.close}};
        for (const auto& [name, value] : prices)
            if (!store::fitsPriceField(value)) {
                problem = {d, name, value};
                fits = false;
                return false;
            }
        return true;
    });
    return fits;
}

// The blocks in the work file, forced to the disk: false, and no work file, when they are not.
bool writeWorkFile(const std::string& work, const std::vector<Block>& blocks) {
    if (platform::findFile(work).found && platform::deleteFile(work) != 0) return false;
    const int handle = platform::createFile(work);
    if (handle < 0) return false;
    bool written = true;
    for (std::size_t k = 0; written && k < blocks.size(); ++k)
        written = store::writeBlock(handle, static_cast<long>(k + 1), blocks[k]) ==
                  static_cast<long>(store::kBlockSize);
    written = platform::closeFile(handle) == 0 && written;
    written = written && platform::flushFile(work) == 0;
    // One that cannot be deleted now is deleted by the next use of the work file.
    if (!written) static_cast<void>(platform::deleteFile(work));
    return written;
}

}  // namespace

SplitOutcome rewriteForSplit(const SplitRequest& request, SplitProblem& problem,
                             const std::function<void(store::MarketDate day)>& adjusting) {
    std::vector<Block> blocks;
    if (!readWholeFile(request, blocks)) return SplitOutcome::kNotRead;
    if (!everyPriceFits(request, blocks, problem)) return SplitOutcome::kDoesNotFit;
    forEachAdjustedDay(request, blocks, [&](store::MarketDate d, Block& block, std::size_t at) {
        if (adjusting) adjusting(d);
        store::encodeDailyRecord(splitRecord(store::decodeDailyRecord(block, at), request.factor),
                                 block, at);
        return true;
    });
    const std::string work = store::workFileName(request.dataDirectory);
    if (!writeWorkFile(work, blocks)) return SplitOutcome::kNotWritten;
    if (platform::replaceFile(work, store::priceFileName(request.dataDirectory, request.ticker)) !=
        0) {
        static_cast<void>(platform::deleteFile(work));  // as for a copy that was not written
        return SplitOutcome::kNotReplaced;
    }
    return SplitOutcome::kSplit;
}

}  // namespace datamod
