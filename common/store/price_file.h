// The security price file `<ticker>.DAT` in the data directory: a header block, then one
// 15-byte record per weekday slot from the first market date, 34 records to a block.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/store/binary_fields.h"
#include "common/store/block_io.h"
#include "common/store/market_date.h"
#include "platform/file_services.h"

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

// The suite's own files in the data directory, which are no price files: a ticker whose price
// file would bear one of these names (SECLIST, TEMP, in any case) names no security.
constexpr std::string_view kReductionScratchFile = "TEMP.DAT";  // reduction_scratch.h
constexpr std::string_view kWorkFile = "WORKFILE.TMP";          // see workFileName
constexpr std::array<std::string_view, 5> kSuiteDataFiles{
    "SECLIST.DAT", "SECLIST.IDX", kReductionScratchFile, "TRV.PLT", kWorkFile};
bool isReservedTicker(std::string_view ticker);

// The name of a price file: the directory, the ticker with "XX" after a device name (AUX, CON,
// PRN, NUL), ".DAT". Empty when the ticker is no plain file name (a separator, a drive, a
// control character, empty, "." or "..") or names one of the suite's own files: such a
// security has no price file.
std::string priceFileName(std::string_view directory, std::string_view ticker);

// The work file in which a new or rewritten price file is made before it takes its name; one
// left by an interrupted run holds nothing the price files lack, so it is deleted when met.
std::string workFileName(std::string_view directory);

// The market date of slot `slot` in a file whose slot 0 is `firstDate` (the Monday of a week
// for a weekend first date).
MarketDate slotDate(MarketDate firstDate, int slot);

// Whole dollars go into a signed 16-bit word: whether `price` keeps its whole part there.
bool fitsPriceField(float price);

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
    bool copierFailed = false;  // a block of the file being filled was not written whole
};

// Reads record block n as far as the file holds it; the bytes it lacks (past the end, or the
// rest of a short last block) read as zeros. Nothing is written. The bytes read.
long readRecordBlock(int handle, int n, Bytes buffer);

// Writes record block n. A file that ends before it grows first: a short last block is filled
// up with zeros after the bytes it holds, then whole zero blocks follow up to block n. True
// when every block reached the file whole.
bool writeRecordBlock(int handle, int n, ConstBytes buffer);

// The results of opening a price file besides a handle.
enum PriceFileRefusal : int {
    kPriceFileMissing = -1,     // no such file, or it cannot be opened
    kPriceFileDamaged = -2,     // its first block is no price file header: never written through
    kPriceFileNotWritten = -3,  // a header update did not reach the file, or it takes no change
};

// A header as a price file holds it: a whole block with the marker and a last date not
// before the first.
bool isPriceHeader(ConstBytes block, long bytesRead);

// The header of a new file: both dates `firstDate`, the marker, status "A", field 8 the first
// date as text.
PriceFileHeader newPriceHeader(std::string_view ticker, std::string_view name, MarketDate firstDate,
                               std::string_view field3, std::string_view field4,
                               std::string_view field5, std::string_view field6);

// Makes the file `path`, which must not exist, as five blocks: the header, then 136 empty
// slots. The handle, left open, or −1 with no file left behind.
int layNewPriceFile(std::string_view path, const PriceFileHeader& header);

// Creates the price file of `ticker`: made whole under the work file's name, forced to the disk
// with its folder, then renamed to its own name, so that the name never shows a file without
// its header. An existing price file is never replaced. The handle, left open, or −1.
int createPriceFile(std::string_view directory, std::string_view ticker, std::string_view name,
                    MarketDate firstDate, std::string_view field3, std::string_view field4,
                    std::string_view field5, std::string_view field6);

// Opens `directory` + `baseName` (+ "XX") + ".DAT" and reads its header: the handle, or
// kPriceFileMissing, or kPriceFileDamaged (the file is closed again). Chart and look-ups open
// it for reading only.
int openPriceFile(std::string_view directory, std::string_view baseName, PriceFileHeader& header,
                  platform::Access access = platform::Access::kReadWrite);

// The same for a file by its path (the scratch and work files).
int openPriceFileAt(std::string_view path, PriceFileHeader& header,
                    platform::Access access = platform::Access::kReadWrite);

// Changes the header of the ticker's file in place: `change` is given block 1 as read, which is
// then written back in one block write and the file closed. 0, or a PriceFileRefusal: a file
// that is there but cannot be opened for writing (a link, a read-only file) is
// kPriceFileNotWritten.
int changePriceHeader(std::string_view directory, std::string_view ticker,
                      const std::function<void(Bytes block)>& change);

// Copies the security-list field texts `fields[1 .. 8]` (entry 0 unused) into the header in
// one block write and closes the file: the status of the close, or a PriceFileRefusal. The
// dates and the chart's bytes stay; `firstDate` and `lastDate` receive the header's dates.
int updatePriceHeader(std::string_view directory, std::string_view ticker,
                      std::span<const std::string> fields, MarketDate& firstDate,
                      MarketDate& lastDate);

// Writes a new ticker and name into the header of the ticker's file in one block write: 0, or
// a PriceFileRefusal (kPriceFileMissing when there is no file; nothing is written then).
int renamePriceHeader(std::string_view directory, std::string_view ticker, std::string_view name);

// The record of `date`, through the reader's cache: its block is read when another one is
// cached or `reload` is set. Handle 0 only forgets the cached block. A read never writes.
DailyRecord readDailyRecord(PriceFileCaches& caches, bool reload, int handle, MarketDate firstDate,
                            MarketDate date);

// Rewrites the record of `date` through a block of its own: the bytes written (the block size,
// or 0 when the block, or the growth before it, did not reach the file).
long writeDailyRecord(int handle, MarketDate firstDate, MarketDate date, const DailyRecord& record);

// Fills a new file in date order through the copier's cache, mending a high below its low.
// With `firstDate` 0 it finishes: the cached block is written, the header's last date raised
// to the latest date copied, the file closed: the status of the close, or −1 when a block of
// the file was not written whole. A date outside the slots is skipped (the slot number plus
// 1); a stored record gives 0.
int copyDailyRecord(PriceFileCaches& caches, int handle, MarketDate firstDate, MarketDate date,
                    DailyRecord record);

int closePriceFile(int handle);

}  // namespace store
