/*
 * Fills the chart window from a ticker's price file and scales it for drawing. The load first
 * rules out a history held in the scratch file, then opens the price file and walks the calendar
 * backwards from the end date, filling slots from the highest down. Once all slots are set, the
 * price scale is derived from the visible ones. Outcomes travel as a status in LoadResult, which
 * loadMessage turns into text.
 */
#include "analysis/series_loader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "common/store/reduction_scratch.h"
#include "platform/file_services.h"

namespace plotmod {

const std::array<const char*, 3> kLoadMessages{
    "Symbol not on file. Please enter again.",
    "No data for this market date.",
    "No data for this security.",
};

const char* loadMessage(int status) {
    // Status -1 maps to entry 0 and -3 to entry 2. Values outside that range, such as 0 or -4,
    // would index past the table and give an empty string instead.
    if (status < kNoDataForSecurity || status > kNotOnFile) return "";
    return kLoadMessages[static_cast<std::size_t>(-status - 1)];
}

std::string loadMessage(const LoadResult& result) {
    return result.status == kPricesInScratch ? result.notice : loadMessage(result.status);
}

namespace {

constexpr int kEarliestDate = std::numeric_limits<store::MarketDate>::min();
constexpr float kNoFloorYet = 1.0e10f;
constexpr int kBlankPriceWhole = 8224;  // two spaces read as a price's whole dollars

void storeDay(SeriesWindow& w, int slot, store::MarketDate date, const store::DailyRecord& r) {
    const auto s = static_cast<std::size_t>(slot);
    w.date[s] = date;
    w.high[s] = r.high;
    w.low[s] = r.low;
    w.close[s] = r.close;
    w.volume[s] = r.volume;
}

}  // namespace

void derivePriceScale(SeriesWindow& w, float paneUnit) {
    float floor = kNoFloorYet;
    float highest = 0;
    std::int32_t maxVolume = 0;
    for (int slot = slotOf(kFirstVisible); slot <= kLastSlot; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        // Empty slots have a low of 0; without the test for a positive low they would pull the
        // floor down to zero.
        if (w.low[s] > 0 && w.low[s] < floor) floor = w.low[s];
        if (w.volume[s] > maxVolume) maxVolume = w.volume[s];
        if (w.high[s] > highest) highest = w.high[s];
    }
    // A floor of 40 and a high of 50 give 10 * 0.1 + 0.5 = 1.5, so the ceiling is 51.5; with a
    // paneUnit of 23 the step is 11.5 / 23 = 0.5. The added 0.5 keeps the range above zero when
    // high and floor are equal.
    const double headroom = (static_cast<double>(highest) - floor) * 0.1 + 0.5;
    w.priceFloor = floor;
    w.priceCeiling = static_cast<float>(highest + headroom);
    w.priceStep =
        static_cast<float>((static_cast<double>(w.priceCeiling) - w.priceFloor) / paneUnit);
    w.maxVolume = maxVolume;
}

LoadResult loadSeriesWindow(store::PriceFileCaches& caches, const std::string& dataDirectory,
                            const store::HolidayTable& holidays, std::string_view ticker,
                            store::MarketDate chartEndDate, float paneUnit, SeriesWindow& w) {
    LoadResult result;
    // With or without a file under its own name, a history left in TEMP.DAT is told of.
    const store::ScratchCheck scratch = store::checkScratchFile(dataDirectory);
    // This comes before the price file is opened, so a partial file is not charted as if it were
    // the full history.
    if (!store::priceFileName(dataDirectory, ticker).empty() &&
        store::scratchHoldsPricesOf(scratch, ticker)) {
        result.status = kPricesInScratch;
        result.notice = store::scratchLine(scratch);
        return result;
    }
    const store::PriceFileHeader& header = result.header;
    const int handle =
        store::openPriceFile(dataDirectory, ticker, result.header, platform::Access::kRead);
    if (handle < 0) {
        // The status is still kNotOnFile, its initial value; only the cause is added.
        result.fileError = handle;
        return result;
    }
    result.name = header.name;

    const store::MarketDate first = header.firstDate;
    // An end date before the history is reported first, even when the equal dates mark a file
    // without records.
    if (chartEndDate < first || first == header.lastDate) {
        store::closePriceFile(handle);
        result.status = chartEndDate < first ? kNoDataForDate : kNoDataForSecurity;
        return result;
    }
    store::readDailyRecord(caches, false, 0, 0, 0);
    result.firstDate = first;
    result.lastDate = std::min(header.lastDate, chartEndDate);

    // Each step goes back one calendar day; a day before the history fills a slot, so the walk
    // ends within the file's dates plus a window of weekdays. No day lies before the earliest
    // market date: should the window reach it, its remaining slots stay empty on that date.
    int freeSlots = kWindowSlots;
    // Held as an int so that adding 1 to the latest market date, or stepping below the earliest,
    // cannot wrap around.
    int candidate = chartEndDate + 1;
    while (freeSlots > 0) {
        --candidate;
        // The walk has passed the first date without filling a slot, so no traded day exists up to
        // the end date and w is still unchanged. With at least one day stored, earlier weekdays
        // become empty slots instead.
        if (candidate < first && freeSlots == kWindowSlots) {
            store::closePriceFile(handle);
            result.status = kNoDataForDate;
            return result;
        }
        if (candidate < kEarliestDate) {
            while (freeSlots > 0)
                storeDay(w, --freeSlots, kEarliestDate, {});
            break;
        }
        const auto date = static_cast<store::MarketDate>(candidate);
        if (store::weekdayOf(date, holidays) >= 5) continue;
        if (candidate < first) {
            storeDay(w, --freeSlots, date, {});
            continue;
        }
        store::DailyRecord record = store::readDailyRecord(caches, false, handle, first, date);
        // A day without a positive close takes no slot, so the window reaches further back; the
        // negated test also rejects a NaN.
        if (!(record.close > 0)) continue;
        // A blank record, unlike a day without a close, keeps its slot and date but loses its
        // prices and volume.
        if (std::trunc(record.high) == kBlankPriceWhole) record = {};
        storeDay(w, --freeSlots, date, record);
    }

    derivePriceScale(w, paneUnit);
    store::closePriceFile(handle);
    result.status = kLoaded;
    return result;
}

}  // namespace plotmod
