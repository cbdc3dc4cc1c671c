// What the tools read from the price data: the days of a price file, its header's last date,
// and the securities of the list.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/store/keyed/keyed_file.h"
#include "common/store/price_file.h"
#include "tools/ctrv/suite/change_problems.h"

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

// A day with data after the header's last date that no program can have written
// (day_rules.h), and why.
struct ImpossibleDay {
    PriceDay day;
    std::string why;
};

// The latest day a market date can name: with it no day lies beyond the last market date.
constexpr store::MarketDate kAnyMarketDate = 32767;

// The header and every slot with a close above zero, in date order, read as far as the file
// goes (it is opened for reading only, and nothing is written): `days` the ones that can be
// days of the price data, `passedOver` those after the last date that cannot (a date after
// `lastMarketDate` among them). Nothing when the price file cannot be opened or has no price
// file header.
struct PriceFileContents {
    store::PriceFileHeader header;
    std::vector<PriceDay> days;
    std::vector<ImpossibleDay> passedOver;
};
std::optional<PriceFileContents> readPriceFile(std::string_view dataDirectory,
                                               std::string_view ticker,
                                               store::MarketDate lastMarketDate = kAnyMarketDate);
// The same for a file by its DOS path.
std::optional<PriceFileContents> readPriceFileAt(std::string_view path,
                                                 store::MarketDate lastMarketDate = kAnyMarketDate);

// A change of a header's last date: 1 raised, 0 kept, −1 not made (`problem` says why, or the
// file cannot be read: kNone then).
struct LastDateChange {
    int raised = 0;
    ChangeProblem problem = ChangeProblem::kNone;
    int passedOver = 0;  // days after the last date that cannot be days (refreshLastDate)
};

// The last date in the header block `block` raised to `date` when that is later; never lowered.
void raiseHeaderLastDate(store::Bytes block, store::MarketDate date);

// Sets the header's last date to `date` when that is later than the stored one, in one block
// write. A last date is never lowered.
LastDateChange raiseLastDate(std::string_view dataDirectory, std::string_view ticker,
                             store::MarketDate date);

// The last date of a price file brought up to its latest day with data that can be a day of
// the price data: days after it that cannot are passed over.
LastDateChange refreshLastDate(std::string_view dataDirectory, std::string_view ticker,
                               store::MarketDate lastMarketDate);

// The tickers of the open list in ticker order.
std::vector<std::string> listedTickers(store::KeyedFileState& list);

// Refreshes the last date of every security in the list, as the launcher does around the
// maintenance operations: the number raised, or −1 when the list cannot be read. Securities
// without a price file, and files that take no change, are passed over.
int refreshAllLastDates(std::string_view dataDirectory, store::MarketDate lastMarketDate);

// A new security with an empty price file from `firstDate`, made as price_changes.h's
// addSecurity makes it: true when it was added.
bool addSecurity(store::KeyedFileState& list, std::string_view dataDirectory,
                 std::string_view ticker, std::string_view name, store::MarketDate firstDate,
                 std::string_view status = "A");

// The longest name the security list holds.
constexpr std::size_t kMaxNameLength = 35;

}  // namespace ctrv
