// Makes a suite directory for the chart's scenarios in the current directory: SYSPARMS.IDX
// naming the data directory DATA\ on a VGA with the suite's colours, the three compiled
// catalogues, and the price files of three securities whose daily histories follow a fixed
// pseudo-random walk, so that every run draws the same charts.
//
//   chartdata [--share=DIR] [--holidays-due] [--adapter=NAME]
//
// ACME: two years to 06/15/90, with a day never entered and a record of spaces among its
// visible days. BOLT: two years of wider swings. NEWCO: a short history of about 60 days.
// EMPTY: a price file that holds no daily records.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "common/store/block_io.h"
#include "common/store/market_date.h"
#include "common/store/price_file.h"
#include "common/store/system_parameters.h"
#include "platform/file_services.h"
#include "tests/fixtures/suite_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDataDirectory = "DATA\\";

// The market holidays of the histories, and three far ahead, so that the table counts as
// renewed whatever the day the scenarios run.
constexpr std::array<fixtures::Ymd, 10> kHolidays = {{{1989, 7, 4},
                                                      {1989, 9, 4},
                                                      {1989, 11, 23},
                                                      {1989, 12, 25},
                                                      {1990, 1, 1},
                                                      {1990, 2, 19},
                                                      {1990, 4, 13},
                                                      {2068, 12, 25},
                                                      {2069, 1, 1},
                                                      {2069, 2, 18}}};

struct Options {
    fs::path share = CHARTDATA_SHARE_DIR;
    bool holidaysDue = false;
    std::string adapter = "VGA";
};

// A small linear congruential generator: the same numbers on every machine.
struct Walk {
    std::uint32_t state;
    double next() {  // 0 ≤ x < 1
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0;
    }
};

float sixteenths(double price) {
    return static_cast<float>(std::max(1.0, std::round(price * 16.0)) / 16.0);
}

struct Security {
    const char* ticker;
    const char* name;
    int firstYear, firstMonth, firstDay;
    double start;  // the first close
    double swing;  // the size of the slow cycle, in dollars
    double noise;  // the day's random move, in dollars
    std::uint32_t seed;
};

constexpr Security kSecurities[] = {
    {"ACME", "ACME INDUSTRIES INC", 1988, 6, 1, 24.0, 4.0, 0.45, 11u},
    {"BOLT", "BOLT ELECTRIC CORP", 1988, 6, 1, 41.0, 9.0, 0.9, 29u},
    {"NEWCO", "NEWCO HOLDINGS", 1990, 3, 19, 12.0, 1.5, 0.3, 53u},
};

constexpr int kEndYear = 1990, kEndMonth = 6, kEndDay = 15;

// A weekday of ACME's visible days left without a record, and one whose record holds spaces.
constexpr std::array<int, 3> kNeverEntered = {1990, 3, 7};
constexpr std::array<int, 3> kSpaces = {1990, 4, 24};

using fixtures::dateOf;

// The record of a day as spaces, where the high, low and close should be: false when it could
// not be written.
bool writeSpaces(const Security& s, store::MarketDate day) {
    store::PriceFileHeader header;
    const int handle = store::openPriceFile(kDataDirectory, s.ticker, header);
    if (handle < 0) return false;
    const store::PriceSlot at = store::priceSlotOf(header.firstDate, day);
    std::array<std::uint8_t, store::kBlockSize> block{};
    const long whole = static_cast<long>(block.size());
    bool written = store::readBlock(handle, at.block, block) == whole;
    std::fill_n(block.begin() + static_cast<long>(at.offset), store::kDailyRecordSize, 0x20);
    written = written && store::writeBlock(handle, at.block, block) == whole;
    return store::closePriceFile(handle) == 0 && written;
}

bool writeSecurity(const Security& s, const store::HolidayTable& holidays) {
    const store::MarketDate first = store::marketDateOf(s.firstYear, s.firstMonth, s.firstDay);
    const store::MarketDate last = store::marketDateOf(kEndYear, kEndMonth, kEndDay);
    const int handle =
        store::createPriceFile(kDataDirectory, s.ticker, s.name, first, "C", "NY", "01", "A");
    if (handle < 0) {
        std::cerr << "chartdata: cannot create the price file of " << s.ticker << '\n';
        return false;
    }
    const bool acme = std::string_view(s.ticker) == "ACME";
    store::PriceFileCaches caches;
    Walk walk{s.seed};
    double drift = 0;
    int day = 0;
    for (store::MarketDate d = first; d <= last; ++d) {
        if (!store::isTradingDay(d, holidays)) continue;
        if (acme && d == dateOf(kNeverEntered)) continue;
        drift += (walk.next() - 0.5) * s.noise;
        const double cycle = s.swing * std::sin(day * 0.045) + 0.6 * s.swing * std::sin(day * 0.17);
        const double close = s.start + cycle + drift;
        store::DailyRecord r;
        r.close = sixteenths(close);
        r.high = sixteenths(close + 0.125 + walk.next() * s.noise * 1.5);
        r.low = sixteenths(close - 0.125 - walk.next() * s.noise * 1.5);
        const double surge = walk.next() < 0.08 ? 3.0 + 4.0 * walk.next() : 1.0;
        r.volume = static_cast<std::int32_t>((400 + 1600 * walk.next()) * surge);
        store::copyDailyRecord(caches, handle, first, d, r);
        ++day;
    }
    const bool finished = store::copyDailyRecord(caches, handle, 0, 0, {}) == 0;
    if (!finished || (acme && !writeSpaces(s, dateOf(kSpaces)))) {
        std::cerr << "chartdata: cannot write the price file of " << s.ticker << '\n';
        return false;
    }
    return true;
}

// A header whose first and last dates are the same: the file holds no daily records.
bool writeEmptySecurity() {
    const store::MarketDate first = store::marketDateOf(1990, 1, 2);
    const int handle = store::createPriceFile(kDataDirectory, "EMPTY", "EMPTY SHELL CORP", first,
                                              "C", "NY", "01", "A");
    if (handle < 0) {
        std::cerr << "chartdata: cannot create the price file of EMPTY\n";
        return false;
    }
    store::closePriceFile(handle);
    return true;
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.substr(0, 8) == "--share=")
            o.share = std::string(a.substr(8));
        else if (a == "--holidays-due")
            o.holidaysDue = true;
        else if (a.substr(0, 10) == "--adapter=")
            o.adapter = std::string(a.substr(10));
        else
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: chartdata [--share=DIR] [--holidays-due] [--adapter=NAME]\n";
        return 2;
    }
    if (!fixtures::writeSuiteStart("chartdata", kDataDirectory, "DATA", options.adapter,
                                   fixtures::holidayTableOf(kHolidays, options.holidaysDue)) ||
        !fixtures::copyCatalogues("chartdata", options.share))
        return 1;
    const store::HolidayTable holidays = fixtures::holidayTableOf(kHolidays, false);
    for (const Security& s : kSecurities)
        if (!writeSecurity(s, holidays)) return 1;
    return writeEmptySecurity() ? 0 : 1;
}
