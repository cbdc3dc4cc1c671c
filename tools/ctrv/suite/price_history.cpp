/*
 * Reads a price file slot by slot into dated days and raises the last date its header holds.
 * readPriceFileAt does the reading and sorts the filled slots into accepted and refused days.
 * refreshLastDate hands the newest accepted day to raiseLastDate, which writes only when that day
 * is later than the stored date. refreshAllLastDates repeats this for the tickers of the security
 * list, which it collects and closes before it touches a price file.
 */
#include "tools/ctrv/suite/price_history.h"

#include <algorithm>
#include <array>

#include "common/store/security_list.h"
#include "platform/file_services.h"
#include "tools/ctrv/suite/day_rules.h"

namespace ctrv {

namespace {

using Block = std::array<std::uint8_t, store::kBlockSize>;

// The slots a file of `bytes` holds: every whole block after the header.
int slotsOf(long bytes) {
    constexpr long kMostRecordBlocks = store::kLastSlot / store::kRecordsPerBlock + 1;
    // Integer division drops a partial last block and the minus 1 takes off the header: ten and a
    // half blocks give 9 record blocks, an empty file gives -1 and so no slots. The cap is applied
    // while the count is still a long, so a huge size cannot overflow the int.
    const long blocks =
        std::min(bytes / static_cast<long>(store::kBlockSize) - 1, kMostRecordBlocks);
    return blocks > 0 ? static_cast<int>(blocks) * store::kRecordsPerBlock : 0;
}

constexpr std::size_t kLastDateAt = 49;  // the header's last date (price_file.h)

}  // namespace

void raiseHeaderLastDate(store::Bytes block, store::MarketDate date) {
    if (store::readSigned16(block, kLastDateAt) < date)
        store::writeSigned16(block, kLastDateAt, date);
}

StoredRecord storedRecord(const store::DailyRecord& record) {
    StoredRecord bytes{};
    store::encodeDailyRecord(record, bytes, 0);
    return bytes;
}

std::optional<PriceFileContents> readPriceFileAt(std::string_view path,
                                                 store::MarketDate lastMarketDate) {
    PriceFileContents contents;
    if (path.empty()) return std::nullopt;
    const long bytes = platform::findFile(path).size;
    const int handle = store::openPriceFileAt(path, contents.header, platform::Access::kRead);
    if (handle < 0) return std::nullopt;
    // A slot's date follows from its position after this first date. The last bound below counts
    // the market dates from it to kAnyMarketDate, both included, so no slot can get a date beyond
    // the 16-bit range.
    const store::MarketDate first = contents.header.firstDate;
    // The slots that lie on a market date and in a whole block of the file.
    const int slots =
        std::min({slotsOf(bytes), store::kLastSlot + 1,
                  store::marketIndex(kAnyMarketDate) - store::marketIndex(first) + 1});
    Block block{};
    for (int slot = 0; slot < slots; ++slot) {
        const int inBlock = slot % store::kRecordsPerBlock;
        // Blocks are numbered from 1 and the first is the header, so slot 0 is in block 2 and slot
        // kRecordsPerBlock opens block 3. A short read ends the loop but keeps the days found so
        // far.
        if (inBlock == 0 && store::readBlock(handle, slot / store::kRecordsPerBlock + 2, block) !=
                                static_cast<long>(store::kBlockSize))
            break;
        const std::size_t offset = static_cast<std::size_t>(inBlock) * store::kDailyRecordSize;
        PriceDay day;
        day.record = store::decodeDailyRecord(block, offset);
        // A slot without a close is skipped but still counts as a position, so later days keep
        // their right dates.
        if (day.record.close <= 0) continue;
        day.date = store::slotDate(first, slot);
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(offset), day.stored.size(),
                    day.stored.begin());
        // Only days after the header's last date are put to the day rules; one up to that date is
        // taken as it stands. An empty text means the day is possible.
        std::string why =
            day.date > contents.header.lastDate ? impossibleDay(day, lastMarketDate) : "";
        if (why.empty())
            contents.days.push_back(day);
        else
            contents.passedOver.push_back({day, std::move(why)});
    }
    static_cast<void>(store::closePriceFile(handle));  // only read: a failed close loses nothing
    return contents;
}

std::optional<PriceFileContents> readPriceFile(std::string_view dataDirectory,
                                               std::string_view ticker,
                                               store::MarketDate lastMarketDate) {
    return readPriceFileAt(store::priceFileName(dataDirectory, ticker), lastMarketDate);
}

LastDateChange raiseLastDate(std::string_view dataDirectory, std::string_view ticker,
                             store::MarketDate date) {
    LastDateChange change;
    store::PriceFileHeader header;
    // This first open only reads, so a header that is already up to date is never written. The
    // handle is closed before changePriceHeader works on the same file.
    const int handle = store::openPriceFile(dataDirectory, ticker, header, platform::Access::kRead);
    if (handle < 0) return {-1, ChangeProblem::kNone, 0};
    static_cast<void>(store::closePriceFile(handle));  // only read
    if (date <= header.lastDate) return change;
    // The date is compared again inside the block being changed, so the write itself cannot lower
    // it.
    const int changed = store::changePriceHeader(
        dataDirectory, ticker, [date](store::Bytes block) { raiseHeaderLastDate(block, date); });
    if (changed == 0) return {1, ChangeProblem::kNone, 0};
    return {-1, fileProblemOf(store::priceFileName(dataDirectory, ticker), dataDirectory, 0), 0};
}

LastDateChange refreshLastDate(std::string_view dataDirectory, std::string_view ticker,
                               store::MarketDate lastMarketDate) {
    const std::optional<PriceFileContents> contents =
        readPriceFile(dataDirectory, ticker, lastMarketDate);
    if (!contents) return {-1, ChangeProblem::kNone, 0};
    LastDateChange change;
    // Days are in slot order, so the last one is the latest. Without any accepted day the header
    // stays as it is.
    if (!contents->days.empty())
        change = raiseLastDate(dataDirectory, ticker, contents->days.back().date);
    // Set after the raise, whose result replaces the whole struct.
    change.passedOver = static_cast<int>(contents->passedOver.size());
    return change;
}

std::vector<std::string> listedTickers(store::KeyedFileState& list) {
    std::vector<std::string> tickers;
    store::SecurityFieldTexts texts;
    std::string ticker;
    for (int r = store::firstSecurity(list, ticker, texts); r != 0;
         r = store::nextSecurity(list, ticker, texts))
        tickers.push_back(ticker);
    return tickers;
}

int refreshAllLastDates(std::string_view dataDirectory, store::MarketDate lastMarketDate) {
    store::KeyedFileState list;
    if (store::openSecurityListToRead(list, dataDirectory) < 0) return -1;
    const std::vector<std::string> tickers = listedTickers(list);
    static_cast<void>(store::closeSecurityList(list));  // opened to read: nothing to lose
    int raised = 0;
    // A ticker whose file cannot be read or changed is simply not counted, and the loop goes on.
    for (const std::string& t : tickers)
        if (refreshLastDate(dataDirectory, t, lastMarketDate).raised == 1) ++raised;
    return raised;
}

}  // namespace ctrv
