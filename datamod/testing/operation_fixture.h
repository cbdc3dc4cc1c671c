// For the tests of the file operations: a suite directory of its own with a data directory,
// securities whose price files are written day by day, the program's state around a typing
// console, and the bytes of files by hand-computed offsets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/store/market_date.h"
#include "common/store/price_file.h"
#include "common/store/security_list.h"
#include "common/tui/messages/help_pager.h"
#include "common/tui/testing/field_test_keys.h"
#include "datamod/datamod.h"
#include "datamod/field_table.h"
#include "platform/testing/scratch_dir.h"

namespace datamod::testing {

using platform::testing::readBytes;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kDataDirectory = "DATA\\";
constexpr std::size_t kBlock = 512;
constexpr std::size_t kRecord = 15;

inline store::MarketDate day(int year, int month, int dayOfMonth) {
    return store::marketDateOf(year, month, dayOfMonth);
}

// Presidents' Day 1990, a Monday.
inline store::HolidayTable testHolidays() {
    store::HolidayTable table{};
    table[0] = day(1990, 2, 19);
    return table;
}

// Monday to Friday, counted from the weekday of 12/31/79 (a Monday), holidays or not.
inline bool isWeekday(store::MarketDate d) {
    int w = ((d % 7) + 7) % 7;
    return w < 5;
}

// Where a day's 15 bytes lie in a file whose slot 0 is `first`: block 2 on, 34 to a block,
// one slot for every weekday from `first`.
inline std::size_t slotOffset(store::MarketDate first, store::MarketDate d) {
    std::size_t slot = 0;
    for (int x = first; x < d; ++x)
        if (isWeekday(static_cast<store::MarketDate>(x))) ++slot;
    return kBlock + (slot / 34) * kBlock + (slot % 34) * kRecord;
}

inline Bytes slotBytesAt(const Bytes& file, std::size_t slot) {
    std::size_t at = kBlock + (slot / 34) * kBlock + (slot % 34) * kRecord;
    if (at + kRecord > file.size()) return Bytes(kRecord, 0);
    return Bytes(file.begin() + static_cast<long>(at),
                 file.begin() + static_cast<long>(at + kRecord));
}

inline Bytes slotBytes(const Bytes& file, store::MarketDate first, store::MarketDate d) {
    std::size_t at = slotOffset(first, d);
    if (at + kRecord > file.size()) return Bytes(kRecord, 0);
    return Bytes(file.begin() + static_cast<long>(at),
                 file.begin() + static_cast<long>(at + kRecord));
}

inline int word(const Bytes& file, std::size_t at) {
    return static_cast<std::int16_t>(file[at] | (file[at + 1] << 8));
}

inline std::string hostFile(std::string_view name) {
    return std::string("DATA/") + std::string(name);
}

inline bool hostExists(std::string_view name) {
    return std::filesystem::exists(hostFile(name));
}

// Day k of a history: prices that differ from day to day, never a high below the low.
inline store::DailyRecord dayRecord(int k) {
    store::DailyRecord r;
    r.close = 20.0f + static_cast<float>(k % 16) * 0.0625f;
    r.high = r.close + 0.5f;
    r.low = r.close - 0.25f;
    r.volume = 500 + k;
    return r;
}

struct Security {
    std::string ticker;
    std::string name;
    store::MarketDate first = 0;
    store::MarketDate last = 0;
    std::string status = "A";
};

// The security's list entry, with the attributes every test security has.
inline store::SecurityFieldTexts listEntry(const Security& s) {
    store::SecurityFieldTexts entry;
    entry[store::kTickerField] = s.ticker;
    entry[store::kNameField] = s.name;
    entry[3] = "C";
    entry[4] = "NY";
    entry[5] = "01";
    entry[6] = "A";
    entry[store::kStatusField] = s.status;
    entry[store::kFirstDateField] = store::formatDate(s.first);
    return entry;
}

// The entry of `s` as listEntries gives it, under `ticker` and `name`, with status `status`.
inline std::string entryLine(const Security& s, std::string_view ticker, std::string_view name,
                             std::string_view status) {
    return std::string(ticker) + "|" + std::string(name) + "|C|NY|01|A|" + std::string(status) +
           "|" + store::formatDate(s.first);
}
inline std::string entryLine(const Security& s, std::string_view ticker, std::string_view name) {
    return entryLine(s, ticker, name, s.status);
}

// The typing console, and keys that are typed while the program works rather than waits:
// they stand waiting once only `aheadWhenLeft` keys of the script remain.
struct WorkingBackend : tui::testing::TypingBackend {
    std::deque<platform::Key> ahead;
    std::size_t aheadWhenLeft = 0;

    // The screen's 25 rows whenever a key was asked for.
    std::vector<std::vector<std::string>> screens;

    platform::Key readKey(const platform::VideoMemory& video) override {
        std::vector<std::string> rows;
        for (int r = 0; r < 25; ++r)
            rows.push_back(tui::testing::rowChars(video, r));
        screens.push_back(std::move(rows));
        platform::Key key = TypingBackend::readKey(video);
        if (!ahead.empty() && keys.size() == aheadWhenLeft) {
            typedAhead.insert(typedAhead.end(), ahead.begin(), ahead.end());
            ahead.clear();
        }
        return key;
    }
};

struct WorkingConsole : tui::testing::FakeConsole {
    WorkingBackend* typing;

    WorkingConsole() {
        auto owned = std::make_unique<WorkingBackend>();
        typing = owned.get();
        backend = owned.get();
        console.backend = std::move(owned);
    }
};

// The program's state on a fresh suite directory.
struct OperationFixture {
    platform::testing::ScratchDir dir;
    store::StoreState store;
    tui::MessageCatalogue catalogue;
    WorkingConsole typing;
    FieldTable fields;
    std::optional<Datamod> d;

    OperationFixture() {
        std::filesystem::create_directory("DATA");
        store.parameters.dataDirectory = kDataDirectory;
        store.parameters.colours = store::defaultScreenColours();
        store.parameters.holidayTable = testHolidays();
        store.lastMarketDate = day(1990, 3, 30);
        initFieldTable(fields);
        d.emplace(Datamod{typing.console, store, catalogue, {}, fields, {}, {}});
        d->editor.colours = store.parameters.colours;
        d->editor.dateFormat = store.dateFormat;
    }

    // The price file of every trading day from `first` to `last`, the header's last date
    // `last`, as the copier fills a file.
    void writeHistory(const Security& s) {
        int handle =
            store::createPriceFile(kDataDirectory, s.ticker, s.name, s.first, "C", "NY", "01", "A");
        ASSERT_GE(handle, 0) << s.ticker;
        store::PriceFileCaches caches;
        int k = 0;
        for (int x = s.first; x <= s.last; ++x) {
            auto date = static_cast<store::MarketDate>(x);
            if (store::isTradingDay(date, testHolidays()))
                store::copyDailyRecord(caches, handle, s.first, date, dayRecord(k++));
        }
        ASSERT_EQ(store::copyDailyRecord(caches, handle, 0, 0, {}), 0);
    }

    // The history of `s` (its header naming s.ticker) in the data directory's file `file`: the
    // price file of a security TEMP has the scratch file's name, which no ticker may make.
    void writeHistoryAs(const Security& s, std::string_view file) {
        Security made = s;
        made.ticker = "MADE";
        writeHistory(made);
        std::filesystem::rename(hostFile("MADE.DAT"), hostFile(file));
        Bytes bytes = readBytes(hostFile(file));
        std::fill(bytes.begin(), bytes.begin() + 8, 0);
        std::copy(s.ticker.begin(), s.ticker.end(), bytes.begin());
        platform::testing::writeBytes(hostFile(file), bytes);
    }

    // One record written straight into its slot; the header stays as it is.
    void plant(std::string_view ticker, store::MarketDate first, store::MarketDate date,
               const store::DailyRecord& record) {
        store::PriceFileHeader header;
        int handle = store::openPriceFile(kDataDirectory, ticker, header);
        ASSERT_GE(handle, 0);
        store::writeDailyRecord(handle, first, date, record);
        store::closePriceFile(handle);
    }

    void writeList(const std::vector<Security>& securities) {
        store::KeyedFileState list;
        store::SecurityFieldTexts texts;
        std::string base = store::securityListBase(kDataDirectory);
        ASSERT_GE(store::keyedFile(list, 'O', base, 0, texts, store::kSecurityListLayout,
                                   store::kIdentityFieldNumbers, store::kSecurityRecordLength),
                  0);
        for (const Security& s : securities) {
            store::SecurityFieldTexts entry = listEntry(s);
            ASSERT_GE(store::storeSecurity(list, s.ticker, entry), 0);
        }
        store::closeSecurityList(list);
    }

    void writeSecurities(const std::vector<Security>& securities) {
        for (const Security& s : securities)
            writeHistory(s);
        writeList(securities);
    }

    // Every entry of the list in ticker order, its eight fields joined by '|'.
    std::vector<std::string> listEntries() {
        std::vector<std::string> out;
        store::KeyedFileState list;
        store::SecurityFieldTexts texts;
        if (store::openSecurityListToRead(list, kDataDirectory) < 0) return out;
        std::string key;
        for (int at = store::firstSecurity(list, key, texts); at > 0;
             at = store::nextSecurity(list, key, texts)) {
            std::string line = key;
            for (std::size_t k = 2; k <= 8; ++k)
                line += "|" + texts[k];
            out.push_back(line);
        }
        store::closeSecurityList(list);
        return out;
    }

    void keys(std::string_view script) { tui::testing::appendKeys(typing.typing->keys, script); }

    // Keys that wait while the program works, once only `left` keys of the script remain.
    void typeAheadWhenLeft(std::size_t left, std::string_view script) {
        typing.typing->aheadWhenLeft = left;
        tui::testing::appendKeys(typing.typing->ahead, script);
    }

    // Row 23 of every screen that asked for a key with a notice there.
    std::vector<std::string> notices() const {
        std::vector<std::string> out;
        for (const auto& rows : typing.typing->screens)
            if (rows[23].find_first_not_of(' ') != std::string::npos) out.push_back(rows[23]);
        return out;
    }

    // The first screen that asked for a key with `prompt` right after one that asked with
    // `before`.
    std::vector<std::string> screenAfter(std::string_view before, std::string_view prompt) const {
        const auto& all = typing.typing->screens;
        for (std::size_t i = 1; i < all.size(); ++i)
            if (all[i][24].find(prompt) != std::string::npos &&
                all[i - 1][24].find(before) != std::string::npos)
                return all[i];
        return std::vector<std::string>(25, std::string(80, ' '));
    }

    // The first screen that asked for a key with `prompt` on row 24 (after `skip` others).
    std::vector<std::string> screenAsking(std::string_view prompt, int skip = 0) const {
        for (const auto& rows : typing.typing->screens)
            if (rows[24].find(prompt) != std::string::npos && skip-- == 0) return rows;
        return std::vector<std::string>(25, std::string(80, ' '));
    }

    // Keys asked for after the script was used up: a form that lost its way.
    int readsPastEnd() const { return typing.typing->readsPastEnd; }

    std::string row(int r, int col = 0, int count = 80) { return typing.chars(r, col, count); }
};

}  // namespace datamod::testing
