#include "tools/ctrv/suite/price_history.h"

#include <algorithm>
#include <array>

#include "common/store/security_list.h"
#include "platform/file_services.h"

namespace ctrv {

namespace {

using Block = std::array<std::uint8_t, store::kBlockSize>;

constexpr store::MarketDate kLastMarketDate = 32767;

int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The slots a file of `bytes` holds: every block after the header.
int slotsOf(long bytes) {
    constexpr long kMostRecordBlocks = store::kLastSlot / store::kRecordsPerBlock + 1;
    const long blocks =
        std::min(bytes / static_cast<long>(store::kBlockSize) - 1, kMostRecordBlocks);
    return blocks > 0 ? static_cast<int>(blocks) * store::kRecordsPerBlock : 0;
}

}  // namespace

store::MarketDate slotDate(store::MarketDate firstDate, int slot) {
    const int index = store::marketIndex(firstDate) + slot;
    const int week = floorDiv(index, 5);
    return static_cast<store::MarketDate>(7 * week + (index - 5 * week));
}

StoredRecord storedRecord(const store::DailyRecord& record) {
    StoredRecord bytes{};
    store::encodeDailyRecord(record, bytes, 0);
    return bytes;
}

std::optional<PriceFileContents> readPriceFile(std::string_view dataDirectory,
                                               std::string_view ticker) {
    PriceFileContents contents;
    const std::string path = store::priceFileName(dataDirectory, ticker);
    if (path.empty()) return std::nullopt;
    const long bytes = platform::findFile(path).size;
    const int handle = store::openPriceFile(dataDirectory, ticker, contents.header);
    if (handle < 0) return std::nullopt;
    const store::MarketDate first = contents.header.firstDate;
    // The slots that lie on a market date and in a whole block of the file.
    const int slots =
        std::min({slotsOf(bytes), store::kLastSlot + 1,
                  store::marketIndex(kLastMarketDate) - store::marketIndex(first) + 1});
    Block block{};
    for (int slot = 0; slot < slots; ++slot) {
        const int inBlock = slot % store::kRecordsPerBlock;
        if (inBlock == 0 && store::readBlock(handle, slot / store::kRecordsPerBlock + 2, block) !=
                                static_cast<long>(store::kBlockSize))
            break;
        const std::size_t offset = static_cast<std::size_t>(inBlock) * store::kDailyRecordSize;
        PriceDay day;
        day.record = store::decodeDailyRecord(block, offset);
        if (day.record.close <= 0) continue;
        day.date = slotDate(first, slot);
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(offset), day.stored.size(),
                    day.stored.begin());
        contents.days.push_back(day);
    }
    store::closePriceFile(handle);
    return contents;
}

int raiseLastDate(std::string_view dataDirectory, std::string_view ticker, store::MarketDate date) {
    store::PriceFileHeader header;
    const int handle = store::openPriceFile(dataDirectory, ticker, header);
    if (handle < 0) return -1;
    int result = 0;
    if (date > header.lastDate) {
        Block block{};
        result =
            store::readBlock(handle, 1, block) == static_cast<long>(store::kBlockSize) ? 1 : -1;
        if (result == 1) {
            header.lastDate = date;
            store::encodePriceHeader(header, block);
            if (store::writeBlock(handle, 1, block) != static_cast<long>(store::kBlockSize))
                result = -1;
        }
    }
    if (store::closePriceFile(handle) != 0) result = -1;
    return result;
}

int refreshLastDate(std::string_view dataDirectory, std::string_view ticker) {
    const std::optional<PriceFileContents> contents = readPriceFile(dataDirectory, ticker);
    if (!contents) return -1;
    if (contents->days.empty()) return 0;
    return raiseLastDate(dataDirectory, ticker, contents->days.back().date);
}

int refreshAllLastDates(std::string_view dataDirectory) {
    store::KeyedFileState list;
    store::SecurityFieldTexts texts;
    if (store::openSecurityListToRead(list, dataDirectory) < 0) return -1;
    std::vector<std::string> tickers;
    std::string ticker;
    for (int r = store::firstSecurity(list, ticker, texts); r != 0;
         r = store::nextSecurity(list, ticker, texts))
        tickers.push_back(ticker);
    store::closeSecurityList(list);
    int raised = 0;
    for (const std::string& t : tickers)
        if (refreshLastDate(dataDirectory, t) == 1) ++raised;
    return raised;
}

bool isListed(std::string_view dataDirectory, std::string_view ticker) {
    store::KeyedFileState list;
    store::SecurityFieldTexts texts;
    const bool listed = store::openSecurityListToRead(list, dataDirectory) >= 0 &&
                        store::findSecurity(list, ticker, texts) == 1;
    store::closeSecurityList(list);
    return listed;
}

bool addSecurity(store::KeyedFileState& list, std::string_view dataDirectory,
                 std::string_view ticker, std::string_view name, store::MarketDate firstDate,
                 std::string_view status) {
    store::SecurityFieldTexts texts;
    texts[store::kTickerField] = ticker;
    texts[store::kNameField] = name;
    texts[store::kStatusField] = status;
    texts[store::kFirstDateField] = store::formatDate(firstDate);
    if (store::storeSecurity(list, ticker, texts) != 0) return false;
    const int handle =
        store::createPriceFile(dataDirectory, ticker, name, firstDate, "", "", "", "");
    bool written = handle >= 0;
    if (written && status != "A") {
        // The new file says "A"; the list's status goes into its header as well.
        Block block{};
        if (store::readBlock(handle, 1, block) != static_cast<long>(store::kBlockSize))
            written = false;
        store::PriceFileHeader header = store::decodePriceHeader(block);
        header.status = status;
        store::encodePriceHeader(header, block);
        written = store::writeBlock(handle, 1, block) == static_cast<long>(store::kBlockSize);
    }
    if (handle >= 0 && store::closePriceFile(handle) != 0) written = false;
    if (!written) store::deleteSecurity(list, ticker);
    return written;
}

}  // namespace ctrv
