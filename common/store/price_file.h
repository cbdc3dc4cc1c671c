// The security price file `<ticker>.DAT` in the data directory: a header block, then one
// 15-byte record per weekday slot from the first market date, 34 records to a block.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/store/binary_fields.h"
#include "common/store/block_io.h"
#include "common/store/market_date.h"

namespace store {

// Byte map of block n ≥ 2 (block 1 is the header), a block of daily records:
//   offset  size  field     meaning
//   15j     15    record j  j = 0 .. 33: the day of slot (n − 2) × 34 + j
//   510     2     -         unused
// A new file has 5 blocks; reading or writing a slot beyond the end grows it by zero blocks, and
// a slot never written reads as zeros.
constexpr int kPriceHeaderBlock = 1;
constexpr int kFirstRecordBlock = 2;
constexpr int kRecordsPerBlock = 34;
constexpr std::size_t kDailyRecordSize = 15;
constexpr int kNewPriceFileBlocks = 5;  // the header and 136 empty slots
constexpr int kLastSlot = 32766;
constexpr MarketDate kNoDateCopied = -1200;
constexpr std::string_view kPriceFileMarker = "ZTRVZ";

// Byte map of block 1, the header (little-endian; dates written by writeSigned16, read by
// readSigned16; texts NUL-padded):
//   offset  size  field            meaning
//   0       8     ticker
//   8       36    name             a byte wider than the security list's name
//   44      1     field 3          security-list attribute, kept as the list holds it
//   45      2     field 4          likewise
//   47      2     first date       the market date of slot 0
//   49      2     last date        raised to the latest date a sequential copy stored; the first
//                                  date in a new file
//   51      5     marker           "ZTRVZ"
//   56      2     field 5          security-list attribute
//   58      1     field 6          likewise
//   59      1     status           list field 7: "A" active, "I" inactive
//   60      8     field 8          list field 8: the first date as text
//   68      23    -                zero
//   91      1     parabolic side   the chart's: 'S' or 'L', 0 while never set
//   92      8     parabolic dates  the chart's four market dates (parabolic_settings.h)
//   100     412   -                zero
// The header updates rewrite the fields they own and leave every other byte as it was.
struct PriceFileHeader {
    std::string ticker;
    std::string name;
    std::string field3;
    std::string field4;
    MarketDate firstDate = 0;
    MarketDate lastDate = 0;
    std::string marker;
    std::string field5;
    std::string field6;
    std::string status;
    std::string field8;
    std::uint8_t parabolicPosition = 0;
    std::array<MarketDate, 4> parabolicDates{};
};

PriceFileHeader decodePriceHeader(ConstBytes block);
// Writes every field at its offset; the bytes between the fields are left as they are.
void encodePriceHeader(const PriceFileHeader& header, Bytes block);

// Byte map of a daily record (little-endian; each price two words written by writeSigned16
// and read back as signed 16-bit numbers):
//   offset  size  field           meaning
//   0       2     high whole      whole dollars, truncated toward zero
//   2       2     high fraction   ten-thousandths, truncated toward zero
//   4       2     low whole       as for the high
//   6       2     low fraction
//   8       2     close whole     a close of 0 or less marks a day without data
//   10      2     close fraction
//   12      3     volume          hundreds of shares, unsigned
constexpr std::size_t kDailyHighAt = 0;
constexpr std::size_t kDailyLowAt = 4;
constexpr std::size_t kDailyCloseAt = 8;
constexpr std::size_t kDailyVolumeAt = 12;
constexpr std::size_t kPriceWholeAt = 0;  // within the four bytes of a price
constexpr std::size_t kPriceFractionAt = 2;

// One day: prices in dollars, the volume in hundreds of shares.
struct DailyRecord {
    float high = 0;
    float low = 0;
    float close = 0;
    std::int32_t volume = 0;
};

// A price is stored as whole dollars and ten-thousandths, both truncated toward zero; the
// volume in 24 bits, so 16777216 and above lose their high part.
DailyRecord decodeDailyRecord(ConstBytes bytes, std::size_t offset);
void encodeDailyRecord(const DailyRecord& record, Bytes bytes, std::size_t offset);

// Where the record of `date` lies in a file whose slot 0 is `firstDate`.
struct PriceSlot {
    int slot = 0;
    int block = 0;
    std::size_t offset = 0;
};
PriceSlot priceSlotOf(MarketDate firstDate, MarketDate date);

// The name of a price file: the directory, the ticker with "XX" after a device name (AUX, CON,
// PRN, NUL), ".DAT". Empty when the ticker is no plain file name (a separator, a drive, a
// control character, empty, "." or ".."): such a security has no price file.
std::string priceFileName(std::string_view directory, std::string_view ticker);

// The one-block caches of the record reader and the copier, and the latest date the copier
// has stored into the file it is filling. Owned by the caller, reset before switching files.
struct PriceBlockCache {
    std::array<std::uint8_t, kBlockSize> block{};
    int blockNumber = 0;  // 0: nothing cached
};
struct PriceFileCaches {
    PriceBlockCache reader;
    PriceBlockCache copier;
    MarketDate largestDate = kNoDateCopied;
};

// Reads block n; when it is not there whole, the file grows by zero blocks up to and
// including block n, and the buffer holds zeros.
void fetchBlockWithGrowth(int handle, int n, Bytes buffer);

// Creates (or overwrites without shortening) the price file: five zero blocks, then the
// header with status "A" and both dates `firstDate`. The handle, left open, or −1.
int createPriceFile(std::string_view directory, std::string_view ticker, std::string_view name,
                    MarketDate firstDate, std::string_view field3, std::string_view field4,
                    std::string_view field5, std::string_view field6);

// Opens `directory` + `baseName` (+ "XX") + ".DAT" for reading and writing and reads its
// header. The handle, or −1.
int openPriceFile(std::string_view directory, std::string_view baseName, PriceFileHeader& header);

// Copies the security-list field texts `fields[1 .. 8]` (entry 0 unused) into the header and
// closes the file: the status of the close, or −1 when it cannot be opened. The dates and
// the chart's bytes stay; `firstDate` and `lastDate` receive the header's dates.
int updatePriceHeader(std::string_view directory, std::string_view ticker,
                      std::span<const std::string> fields, MarketDate& firstDate,
                      MarketDate& lastDate);

// Writes a new ticker and name into the header of the ticker's file; nothing happens when it
// cannot be opened.
void renamePriceHeader(std::string_view directory, std::string_view ticker, std::string_view name);

// The record of `date`, through the reader's cache: its block is read when another one is
// cached or `reload` is set. Handle 0 only forgets the cached block.
DailyRecord readDailyRecord(PriceFileCaches& caches, bool reload, int handle, MarketDate firstDate,
                            MarketDate date);

// Rewrites the record of `date` through a block of its own: the bytes written.
long writeDailyRecord(int handle, MarketDate firstDate, MarketDate date, const DailyRecord& record);

// Fills a new file in date order through the copier's cache, mending a high below its low.
// With `firstDate` 0 it finishes: the cached block is written, the header's last date raised
// to the latest date copied, the file closed (the status of the close). A date outside the
// slots is skipped (the slot number plus 1); a stored record gives 0.
int copyDailyRecord(PriceFileCaches& caches, int handle, MarketDate firstDate, MarketDate date,
                    DailyRecord record);

int closePriceFile(int handle);

}  // namespace store
