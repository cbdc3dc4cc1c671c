#include "common/store/price_file.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/dos_path.h"
#include "platform/file_services.h"

namespace store {
namespace {

using Block = std::array<std::uint8_t, kBlockSize>;

constexpr std::size_t kTickerAt = 0, kNameAt = 8, kField3At = 44, kField4At = 45;
constexpr std::size_t kFirstDateAt = 47, kLastDateAt = 49, kMarkerAt = 51, kField5At = 56;
constexpr std::size_t kField6At = 58, kStatusAt = 59, kField8At = 60, kParabolicAt = 91;
constexpr std::size_t kParabolicDatesAt = 92;
constexpr std::size_t kTickerWidth = 8, kNameWidth = 36, kField3Width = 1, kField4Width = 2;
constexpr std::size_t kMarkerWidth = kPriceFileMarker.size(), kField5Width = 2, kField6Width = 1;
constexpr std::size_t kStatusWidth = 1, kField8Width = 8;

// Whole dollars and ten-thousandths, truncated toward zero, from the price in double.
std::pair<int, int> splitPrice(float price) {
    double p = price;
    if (!std::isfinite(p)) return {0, 0};
    if (std::fabs(p) >= 2147483647.0) return {p < 0 ? INT32_MIN : INT32_MAX, 0};
    double whole = std::trunc(p);
    double fraction = std::trunc((p - whole) * 10000.0);
    return {static_cast<int>(whole), static_cast<int>(fraction)};
}

// A price word is read unsigned and taken as a signed 16-bit number.
int priceWord(ConstBytes bytes, std::size_t offset) {
    return static_cast<std::int16_t>(readUnsigned16(bytes, offset));
}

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

int openExisting(std::string_view directory, std::string_view ticker) {
    std::string path = priceFileName(directory, ticker);
    if (path.empty()) return -1;
    int handle = platform::openFile(path, platform::Access::kReadWrite);
    return handle < 0 ? -1 : handle;
}

const std::string& fieldText(std::span<const std::string> fields, std::size_t k) {
    static const std::string kEmpty;
    return k < fields.size() ? fields[k] : kEmpty;
}

}  // namespace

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
    for (std::size_t k = 0; k < h.parabolicDates.size(); ++k)
        h.parabolicDates[k] =
            static_cast<MarketDate>(readSigned16(block, kParabolicDatesAt + 2 * k));
    return h;
}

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
    s.block = s.slot / kRecordsPerBlock + kFirstRecordBlock;
    s.offset = static_cast<std::size_t>(s.slot % kRecordsPerBlock) * kDailyRecordSize;
    return s;
}

std::string priceFileName(std::string_view directory, std::string_view ticker) {
    if (!platform::isPlainFileName(ticker)) return {};
    std::string path(directory);
    path += ticker;
    if (isDeviceName(ticker)) path += "XX";
    return path + ".DAT";
}

void fetchBlockWithGrowth(int handle, int n, Bytes buffer) {
    if (readBlock(handle, n, buffer) == static_cast<long>(buffer.size())) return;
    Block probe{};
    int whole = n - 1;
    while (whole >= 1 && readBlock(handle, whole, probe) != static_cast<long>(kBlockSize))
        --whole;
    std::fill(buffer.begin(), buffer.end(), 0);
    const Block zeros{};
    for (int b = whole + 1; b <= n; ++b)
        writeBlock(handle, b, zeros);
}

int createPriceFile(std::string_view directory, std::string_view ticker, std::string_view name,
                    MarketDate firstDate, std::string_view field3, std::string_view field4,
                    std::string_view field5, std::string_view field6) {
    std::string path = priceFileName(directory, ticker);
    if (path.empty()) return -1;
    int handle = platform::createFile(path);
    if (handle < 0) return -1;
    Block block{};
    for (int b = 1; b <= kNewPriceFileBlocks; ++b)
        writeBlock(handle, b, block);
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
    encodePriceHeader(h, block);
    writeBlock(handle, kPriceHeaderBlock, block);
    return handle;
}

int openPriceFile(std::string_view directory, std::string_view baseName, PriceFileHeader& header) {
    int handle = openExisting(directory, baseName);
    if (handle < 0) return -1;
    Block block{};
    readBlock(handle, kPriceHeaderBlock, block);
    header = decodePriceHeader(block);
    return handle;
}

int updatePriceHeader(std::string_view directory, std::string_view ticker,
                      std::span<const std::string> fields, MarketDate& firstDate,
                      MarketDate& lastDate) {
    int handle = openExisting(directory, ticker);
    if (handle < 0) return -1;
    Block block{};
    readBlock(handle, kPriceHeaderBlock, block);
    firstDate = static_cast<MarketDate>(readSigned16(block, kFirstDateAt));
    lastDate = static_cast<MarketDate>(readSigned16(block, kLastDateAt));
    putTextField(block, kTickerAt, fieldText(fields, 1), kTickerWidth);
    putTextField(block, kNameAt, fieldText(fields, 2), kNameWidth);
    putTextField(block, kField3At, fieldText(fields, 3), kField3Width);
    putTextField(block, kField4At, fieldText(fields, 4), kField4Width);
    putTextField(block, kMarkerAt, kPriceFileMarker, kMarkerWidth);
    putTextField(block, kField5At, fieldText(fields, 5), kField5Width);
    putTextField(block, kField6At, fieldText(fields, 6), kField6Width);
    putTextField(block, kStatusAt, fieldText(fields, 7), kStatusWidth);
    putTextField(block, kField8At, fieldText(fields, 8), kField8Width);
    writeBlock(handle, kPriceHeaderBlock, block);
    return platform::closeFile(handle);
}

void renamePriceHeader(std::string_view directory, std::string_view ticker, std::string_view name) {
    int handle = openExisting(directory, ticker);
    if (handle < 0) return;
    Block block{};
    readBlock(handle, kPriceHeaderBlock, block);
    putTextField(block, kTickerAt, ticker, kTickerWidth);
    putTextField(block, kNameAt, name, kNameWidth);
    writeBlock(handle, kPriceHeaderBlock, block);
    platform::closeFile(handle);
}

DailyRecord readDailyRecord(PriceFileCaches& caches, bool reload, int handle, MarketDate firstDate,
                            MarketDate date) {
    PriceBlockCache& cache = caches.reader;
    if (handle == 0) {
        cache.blockNumber = 0;
        return {};
    }
    PriceSlot at = priceSlotOf(firstDate, date);
    if (at.slot < 0 || at.slot > kLastSlot) return {};
    if (reload || cache.blockNumber != at.block) {
        fetchBlockWithGrowth(handle, at.block, cache.block);
        cache.blockNumber = at.block;
    }
    return decodeDailyRecord(cache.block, at.offset);
}

long writeDailyRecord(int handle, MarketDate firstDate, MarketDate date,
                      const DailyRecord& record) {
    PriceSlot at = priceSlotOf(firstDate, date);
    if (at.slot < 0 || at.slot > kLastSlot) return 0;
    Block block{};
    fetchBlockWithGrowth(handle, at.block, block);
    encodeDailyRecord(record, block, at.offset);
    return writeBlock(handle, at.block, block);
}

int copyDailyRecord(PriceFileCaches& caches, int handle, MarketDate firstDate, MarketDate date,
                    DailyRecord record) {
    if (handle <= 0) return 0;
    PriceBlockCache& cache = caches.copier;
    if (firstDate == 0) {
        if (cache.blockNumber > 0) writeBlock(handle, cache.blockNumber, cache.block);
        Block header{};
        readBlock(handle, kPriceHeaderBlock, header);
        if (readSigned16(header, kLastDateAt) < caches.largestDate) {
            writeSigned16(header, kLastDateAt, caches.largestDate);
            writeBlock(handle, kPriceHeaderBlock, header);
        }
        cache.blockNumber = 0;
        caches.largestDate = kNoDateCopied;
        return platform::closeFile(handle);
    }
    PriceSlot at = priceSlotOf(firstDate, date);
    if (at.slot < 0 || at.slot > kLastSlot) return at.slot + 1;
    if (date > caches.largestDate) caches.largestDate = date;
    if (cache.blockNumber != at.block) {
        if (cache.blockNumber > 0) writeBlock(handle, cache.blockNumber, cache.block);
        fetchBlockWithGrowth(handle, at.block, cache.block);
        cache.blockNumber = at.block;
    }
    if (record.high < record.low) {
        std::swap(record.high, record.low);
        record.close = static_cast<float>((static_cast<double>(record.high) + record.low) / 2.0);
    }
    encodeDailyRecord(record, cache.block, at.offset);
    return 0;
}

int closePriceFile(int handle) {
    return handle < 0 ? -1 : platform::closeFile(handle);
}

}  // namespace store
