// Daily prices as CSV text: the rows of a file read into records (a pure function of the
// text), the checks against the calendar and the price file they go into, and the rows
// written back out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/store/market_date.h"
#include "common/store/price_file.h"
#include "tools/ctrv/suite/price_history.h"

namespace ctrv {

struct CsvRow {
    int line = 0;  // from 1
    store::MarketDate date = 0;
    store::DailyRecord record;   // prices as stored, volume in hundreds
    bool pricesRounded = false;  // a price had more than four decimals
};

struct CsvProblem {
    int line = 0;
    std::string message;
};

struct CsvTable {
    std::vector<CsvRow> rows;  // the rows that read well, in file order
    std::vector<CsvProblem> problems;
    std::string error;  // the file cannot be read at all (no header, a column missing, tabs)
};

// The header names the columns, matched without regard to case: Date, High, Low, Close and
// Volume must be there, every other column (Open among them) is passed over. Fields are
// separated by commas, or by semicolons when the header has more of them than commas; in a
// semicolon file a decimal comma is read as a decimal point. A field may be quoted ("12.5").
// Dates are YYYY-MM-DD or MM/DD/YYYY; prices are decimals, rounded to ten-thousandths of a
// dollar, above 0, below 32768 and held exactly by the price file; volumes are shares, rounded
// to hundreds, from 1 to 16777215 hundreds. A row with more fields than the header is refused:
// its columns cannot be told apart.
CsvTable parsePriceCsv(std::string_view text);

// The rows the price data cannot take: a weekend, a holiday of `holidays`, a day before
// 1980 or after `today`, a day before the price file's `firstDate` (when the file exists), a
// day that an earlier row already gave.
std::vector<CsvProblem> checkRowDates(const std::vector<CsvRow>& rows,
                                      const store::HolidayTable& holidays,
                                      std::optional<store::MarketDate> firstDate,
                                      store::MarketDate today);

// The float that the price file stores as exactly `whole` dollars and `tenThousandths`, or
// nothing when no single-precision value is stored so (possible from 1024 dollars up, where
// floats lie further apart than a ten-thousandth; sixteenths are always held).
std::optional<float> storablePrice(int whole, int tenThousandths);

// A price of whole dollars and ten-thousandths, in decimals: 12.375, 12.5, 12.
std::string decimalPriceText(int whole, int tenThousandths);

// "Date,High,Low,Close,Volume" and one row: the date as YYYY-MM-DD, the prices exactly as the
// record's bytes hold them, the volume in shares.
extern const char* const kCsvHeader;
std::string csvRowText(const PriceDay& day);

}  // namespace ctrv
