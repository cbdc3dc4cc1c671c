// Makes a suite directory for the maintenance program's scenarios in the current directory:
// SYSPARMS.IDX naming the data directory DATA\ with the suite's colours and a holiday table
// that is not due for renewal, the compiled catalogues, a security list and the price files of
// its securities, each with a short fixed history.
//
//   datamoddata [--share=DIR] [--holidays-due]
//   datamoddata --diff BEFORE AFTER --expect FILE
//
// The second form compares the price files of two folders (a copy made after the first form,
// and the data directory after a scenario) and the report with an expected file.
//
// ACME: every trading day from Monday 01/01/90 to Friday 03/30/90 (the header's last date).
// BOLT: 02/01/90 to 02/28/90. CON lives in CONXX.DAT. MEGA: 03/01/90 to 03/09/90, with
// volumes above half of what a record holds. The holidays of 1990 are 01/01, 02/19, Good
// Friday 04/13, 05/28, 07/04 and 09/03.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "common/store/keyed/keyed_file.h"
#include "common/store/market_date.h"
#include "common/store/price_file.h"
#include "common/store/security_list.h"
#include "common/store/system_parameters.h"
#include "tests/datamoddata/price_file_diff.h"
#include "tests/fixtures/suite_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDataDirectory = "DATA\\";

// Holidays among the histories, and the last three far ahead (but before September 2069,
// where market dates end), so that the table counts as renewed whatever the day the
// scenarios run.
constexpr std::array<fixtures::Ymd, 10> kHolidays = {{{1989, 12, 25},
                                                      {1990, 1, 1},
                                                      {1990, 2, 19},
                                                      {1990, 4, 13},
                                                      {1990, 5, 28},
                                                      {1990, 7, 4},
                                                      {1990, 9, 3},
                                                      {2060, 11, 24},
                                                      {2060, 12, 24},
                                                      {2061, 1, 2}}};

struct Security {
    const char* ticker;
    const char* name;
    std::array<int, 3> first, last;
    float base;           // the first day's close
    std::int32_t volume;  // the first day's volume
};

constexpr Security kSecurities[] = {
    {"ACME", "ACME INDUSTRIES INC", {1990, 1, 1}, {1990, 3, 30}, 50.0f, 1000},
    {"BOLT", "BOLT ELECTRIC CORP", {1990, 2, 1}, {1990, 2, 28}, 10.0f, 1000},
    {"CON", "CONSOLIDATED FREIGHT", {1990, 1, 1}, {1990, 1, 31}, 5.0f, 1000},
    {"MEGA", "MEGA MERCHANTS OF THE WORLD LIMITED", {1990, 3, 1}, {1990, 3, 9}, 20.0f, 8'388'600},
};

struct Options {
    fs::path share = DATAMODDATA_SHARE_DIR;
    bool holidaysDue = false;
    fs::path before, after, expected;  // --diff
};

using fixtures::dateOf;

// Day k of a history: the close climbs an eighth a day over an eight-day cycle, the high half
// a dollar above it, the low a quarter below, the volume ten hundreds more a day.
store::DailyRecord dayOf(const Security& s, int k) {
    store::DailyRecord r;
    r.close = s.base + static_cast<float>(k % 8) * 0.125f;
    r.high = r.close + 0.5f;
    r.low = r.close - 0.25f;
    r.volume = s.volume + 10 * k;
    return r;
}

// The file filled in date order by the copier, whose finish makes the header's last date the
// last day written.
bool writeHistory(const Security& s, const store::HolidayTable& holidays) {
    const store::MarketDate first = dateOf(s.first);
    const int handle =
        store::createPriceFile(kDataDirectory, s.ticker, s.name, first, "C", "NY", "01", "A");
    if (handle < 0) {
        std::cerr << "datamoddata: cannot create the price file of " << s.ticker << '\n';
        return false;
    }
    store::PriceFileCaches caches;
    int k = 0;
    for (int d = first; d <= dateOf(s.last); ++d) {
        const auto day = static_cast<store::MarketDate>(d);
        if (!store::isTradingDay(day, holidays)) continue;
        store::copyDailyRecord(caches, handle, first, day, dayOf(s, k++));
    }
    return store::copyDailyRecord(caches, handle, 0, 0, {}) == 0;
}

bool writeSecurityList() {
    store::KeyedFileState list;
    store::SecurityFieldTexts texts;
    std::string base = store::securityListBase(kDataDirectory);
    bool stored = store::keyedFile(list, 'O', base, 0, texts, store::kSecurityListLayout,
                                   store::kIdentityFieldNumbers, store::kSecurityRecordLength) >= 0;
    for (const Security& s : kSecurities) {
        store::SecurityFieldTexts entry;
        entry[store::kTickerField] = s.ticker;
        entry[store::kNameField] = s.name;
        entry[3] = "C";
        entry[4] = "NY";
        entry[5] = "01";
        entry[6] = "A";
        entry[store::kStatusField] = "A";
        entry[store::kFirstDateField] = store::formatDate(dateOf(s.first));
        if (stored && store::storeSecurity(list, s.ticker, entry) < 0) stored = false;
    }
    store::closeSecurityList(list);
    if (!stored) std::cerr << "datamoddata: cannot write the security list\n";
    return stored;
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.substr(0, 8) == "--share=")
            o.share = std::string(a.substr(8));
        else if (a == "--holidays-due")
            o.holidaysDue = true;
        else if (a == "--diff" && i + 2 < argc) {
            o.before = argv[++i];
            o.after = argv[++i];
        } else if (a == "--expect" && i + 1 < argc)
            o.expected = argv[++i];
        else
            return false;
    }
    return o.before.empty() == o.expected.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: datamoddata [--share=DIR] [--holidays-due]\n"
                     "       datamoddata --diff BEFORE AFTER --expect FILE\n";
        return 2;
    }
    if (!options.before.empty())
        return datamoddata::matchesExpected(
                   datamoddata::diffPriceFiles(options.before, options.after), options.expected)
                   ? 0
                   : 1;
    if (!fixtures::writeSuiteStart("datamoddata", kDataDirectory, "DATA", "VGA",
                                   fixtures::holidayTableOf(kHolidays, options.holidaysDue)) ||
        !fixtures::copyCatalogues("datamoddata", options.share))
        return 1;
    const store::HolidayTable holidays = fixtures::holidayTableOf(kHolidays, false);
    for (const Security& s : kSecurities)
        if (!writeHistory(s, holidays)) return 1;
    return writeSecurityList() ? 0 : 1;
}
