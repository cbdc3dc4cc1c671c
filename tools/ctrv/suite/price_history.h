// What the tools read from and add to the price data: the days of a price file, its header's
// last date, and a new security in the list and on disk.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/store/keyed/keyed_file.h"
#include "common/store/price_file.h"

namespace ctrv {

// One day with data: its record as prices and as the bytes the file holds. The bytes are the
// exact prices: a price read back as a float need not truncate to the same ten-thousandths.
using StoredRecord = std::array<std::uint8_t, store::kDailyRecordSize>;
struct PriceDay {
    store::MarketDate date = 0;
    store::DailyRecord record;
    StoredRecord stored{};
};

// The bytes the price file stores for `record`.
StoredRecord storedRecord(const store::DailyRecord& record);

// The weekday whose record lies in `slot` of a file whose slot 0 is `firstDate`.
store::MarketDate slotDate(store::MarketDate firstDate, int slot);

// The header and every slot with a close above zero, in date order, read as far as the file
// goes (it is not grown); nothing when the price file cannot be opened.
struct PriceFileContents {
    store::PriceFileHeader header;
    std::vector<PriceDay> days;
};
std::optional<PriceFileContents> readPriceFile(std::string_view dataDirectory,
                                               std::string_view ticker);

// Sets the header's last date to `date` when that is later than the stored one: 1 when it was
// raised, 0 when it stays, −1 when the file cannot be opened or written.
int raiseLastDate(std::string_view dataDirectory, std::string_view ticker, store::MarketDate date);

// The last date of a price file brought up to its latest day with data; as raiseLastDate.
int refreshLastDate(std::string_view dataDirectory, std::string_view ticker);

// Refreshes the last date of every security in the list: the number raised, or −1 when the
// list is missing. Securities without a price file are passed over.
int refreshAllLastDates(std::string_view dataDirectory);

// The ticker has an entry in the security list (false as well when there is no list).
bool isListed(std::string_view dataDirectory, std::string_view ticker);

// A new security: its list entry (name, status, the first date's text) and its price file
// from `firstDate`. False when either cannot be written (the entry is taken back then).
bool addSecurity(store::KeyedFileState& list, std::string_view dataDirectory,
                 std::string_view ticker, std::string_view name, store::MarketDate firstDate,
                 std::string_view status = "A");

// The longest name the security list holds.
constexpr std::size_t kMaxNameLength = 35;

}  // namespace ctrv
