// Loading the window: the price file of a ticker read backwards from the chart's end date over
// the trading days, then the price scale of the visible days.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "analysis/series_window.h"
#include "common/store/market_date.h"
#include "common/store/price_file.h"

namespace plotmod {

enum LoadStatus : int {
    kLoaded = 0,
    kNotOnFile = -1,          // the price file cannot be opened
    kNoDataForDate = -2,      // nothing traded between the first date and the end date
    kNoDataForSecurity = -3,  // the file holds no daily records
    kPricesInScratch = -4,    // an interrupted reduction left days of the file in TEMP.DAT
};

// The chart loop's messages, entry n − 1 for status −n.
extern const std::array<const char*, 3> kLoadMessages;

// The message of a failed status of the table; "" for any other.
const char* loadMessage(int status);

struct LoadResult {
    int status = kNotOnFile;
    store::MarketDate firstDate = 0;  // the header's first date
    store::MarketDate lastDate = 0;   // the smaller of the header's last date and the end date
    std::string name;                 // the security's name from the header
    std::string notice;               // kPricesInScratch: where the days are and what to do
    int fileError = 0;  // kNotOnFile: what opening the price file gave (missing, damaged)
    store::PriceFileHeader header;  // as read, with the chart's settings kept in it
};

// The line the chart shows for a failed load.
std::string loadMessage(const LoadResult& result);

// Fills all 346 slots from `chartEndDate` backwards and derives the price scale with
// `paneUnit` pixels per layout unit. The file is opened for reading only, and nothing is ever
// written. A ticker that is no plain file name or names one of the suite's own files, and a
// file whose header is no price file's, are not on file; a security whose days an interrupted
// reduction left in TEMP.DAT is not shown from its partial file (kPricesInScratch). On a
// failure the window keeps what the previous or the partial load left in it.
LoadResult loadSeriesWindow(store::PriceFileCaches& caches, const std::string& dataDirectory,
                            const store::HolidayTable& holidays, std::string_view ticker,
                            store::MarketDate chartEndDate, float paneUnit, SeriesWindow& w);

// The price scale of the visible days: floor, ceiling with headroom, step and largest volume.
void derivePriceScale(SeriesWindow& w, float paneUnit);

}  // namespace plotmod
