// Operation 1, the daily price entry: a security by its ticker, then date by date the day's
// high, low and close in fractions and its volume in hundreds, each accepted value written to
// the day's record at once. After a day's volume the date moves on to the next trading day,
// so a run of days takes four values a day.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/store/price_text.h"
#include "common/store/reduction_scratch.h"
#include "common/tui/fields/field_editor.h"
#include "common/tui/fields/price_entry.h"
#include "common/tui/tui.h"
#include "datamod/datamod.h"
#include "datamod/field_table.h"
#include "datamod/operation_notice.h"
#include "datamod/screen_support.h"
#include "platform/file_services.h"
#include "platform/key_codes.h"

namespace datamod {

namespace {

using platform::keys::kEsc;
constexpr int kValueColumn = 27;
// The name field's width. A header name of the full 36 bytes is cut to it, so that leaving
// the security erases the name whole.
constexpr int kNameCells = 35;
constexpr std::int32_t kLargestVolume = 16'777'215;  // what the record's three bytes hold

struct Label {
    int row;
    std::string_view text;
};
constexpr Label kLabels[] = {{3, "ticker"}, {4, "name"},   {7, "date"},   {8, "high"},
                             {9, "low"},    {10, "close"}, {11, "volume"}};

void drawEntryScreen(Datamod& d) {
    const store::ScreenColours& c = d.editor.colours;
    tui::clearScreen(d.console, c.screenFg, c.screenBg);
    tui::drawFrame(d.console, 1, 13, 16, 64, 3, c.frameFg, c.frameBg, c.titleFg,
                   " Price Data Maintenance ");
    tui::drawDivider(d.console, 5, 16, 48, c.frameFg, c.frameBg);
    for (const Label& label : kLabels)
        showScreenText(d, label.row, 18, label.text);
}

bool isPriceField(int field) {
    return field == kEntryHigh || field == kEntryLow || field == kEntryClose;
}

float& heldPrice(store::DailyRecord& day, int field) {
    if (field == kEntryHigh) return day.high;
    if (field == kEntryLow) return day.low;
    return day.close;
}

// A volume text of the integer field, read as a decimal number and limited to what the
// record holds.
std::int32_t volumeOf(std::string_view text, bool& limited) {
    const long typed = std::strtol(std::string(text).c_str(), nullptr, 10);
    limited = typed > kLargestVolume;
    return static_cast<std::int32_t>(std::clamp(typed, 0L, static_cast<long>(kLargestVolume)));
}

// The open security's price file: opened for reading while its days are only looked at, and
// for writing when the first value is saved.
class EntryFile {
  public:
    EntryFile(std::string_view directory, std::string_view ticker)
        : directory_(directory), ticker_(ticker) {
        handle_ = store::openPriceFile(directory_, ticker_, header_, platform::Access::kRead);
    }
    ~EntryFile() { store::closePriceFile(handle_); }
    EntryFile(const EntryFile&) = delete;
    EntryFile& operator=(const EntryFile&) = delete;

    bool opened() const { return handle_ >= 0; }
    const store::PriceFileHeader& header() const { return header_; }
    int readHandle() const { return handle_; }

    // The handle to write through, or −1 when the file takes no change (a read-only folder,
    // a link): the days stay shown but unsaved.
    int writeHandle() {
        if (!writable_) {
            store::PriceFileHeader now;
            const int handle =
                store::openPriceFile(directory_, ticker_, now, platform::Access::kReadWrite);
            if (handle < 0) return -1;
            store::closePriceFile(handle_);
            handle_ = handle;
            writable_ = true;
        }
        return handle_;
    }

  private:
    std::string directory_;
    std::string ticker_;
    store::PriceFileHeader header_;
    int handle_ = -1;
    bool writable_ = false;
};

// One open security: its price file and the day being edited.
class SecurityEntry {
  public:
    SecurityEntry(Datamod& d, EntryFile& file)
        : d_(d), file_(file), firstDate_(file.header().firstDate) {}

    // The field loop, until Esc in the date field.
    void run() {
        int current = kEntryDate;
        for (;;) {
            tui::FieldDesc& f = d_.fields[static_cast<std::size_t>(current)];
            prepare(current);
            int key = 0;
            int extended = edit(current, key);
            tui::FormMove move = tui::formMoveOf(extended, key);
            if (move == tui::FormMove::kEscape) {
                if (current == kEntryDate) return;
                current = kEntryDate;  // the field is left unsaved
                continue;
            }
            if (move != tui::FormMove::kAccept) {
                if (haveDate_) {
                    showHeld(current);
                    current = tui::formTarget(f, move, current, kEntryDate, kEntryVolume);
                    // PgDn goes from the date straight to the volume, whose write would
                    // otherwise put the previous day's values over this day's record.
                    if (current != kEntryDate && !heldForDate_) readDay();
                }
                continue;
            }
            if (!accept(current)) continue;  // not written: the same field, its text kept
            current = current == kEntryVolume ? kEntryDate : current + 1;
        }
    }

  private:
    const store::HolidayTable& holidays() const { return d_.store.parameters.holidayTable; }

    void readDay() {
        day_ = store::readDailyRecord(d_.caches, true, file_.readHandle(), firstDate_, date_);
        heldForDate_ = true;
    }

    void prepare(int field) {
        tui::FieldDesc& f = d_.fields[static_cast<std::size_t>(field)];
        if (field == kEntryDate) {
            if (!haveDate_) {
                f.current.assign("");
            } else {
                if (date_ < d_.store.lastMarketDate) {
                    date_ = store::nextTradingDay(date_, holidays());
                    // Read when a move leaves the date unaccepted and a value follows.
                    heldForDate_ = false;
                }
                f.current.assign(store::formatDate(date_, d_.store.dateFormat));
            }
            clearArea(d_, 8, kValueColumn, 12, 38);
        } else if (field == kEntryVolume) {
            f.current.assign(std::to_string(day_.volume));
        } else {
            f.current.assign(store::formatPrice(heldPrice(day_, field), d_.store.decimalPrices));
        }
    }

    // A move saves nothing, so the field it leaves shows again what the day holds: a typed
    // date left with PgDn would otherwise stand over the volume of the day held, and a
    // typed price left with an arrow key would look stored.
    void showHeld(int field) {
        const tui::FieldDesc& f = d_.fields[static_cast<std::size_t>(field)];
        std::string held;
        if (field == kEntryDate)
            held = store::formatDate(date_, d_.store.dateFormat);
        else if (field == kEntryVolume)
            held = std::to_string(day_.volume);
        else
            held = store::formatPrice(heldPrice(day_, field), d_.store.decimalPrices);
        showFieldValue(d_, f.row, kValueColumn, f.size, held);
    }

    int edit(int field, int& key) {
        tui::FieldDesc& f = d_.fields[static_cast<std::size_t>(field)];
        if (!isPriceField(field)) {
            int extended = tui::editField(d_.console, d_.editor, f, key);
            f.current.assign(f.result.view());
            return extended;
        }
        std::string text(f.current.view());
        int extended = 0;
        tui::editPrice(d_.console, d_.editor, extended, key, f.row, f.column, f.help, text,
                       f.prompt);
        f.current.assign(text);
        f.result.assign(text);
        return extended;
    }

    // False when the day could not be written.
    bool accept(int field) {
        tui::FieldDesc& f = d_.fields[static_cast<std::size_t>(field)];
        if (field == kEntryDate) {
            acceptDate(f);
            return true;
        }
        if (field == kEntryVolume) {
            bool limited = false;
            const std::int32_t volume = volumeOf(f.result.view(), limited);
            if (limited) {
                std::string shown = std::to_string(volume);
                showFieldValue(d_, f.row, kValueColumn, f.size, shown);
                f.current.assign(shown);
            }
            day_.volume = volume;
        } else {
            float& price = heldPrice(day_, field);
            price = static_cast<float>(store::parsePrice(f.result.view()).value);
            showFieldValue(d_, f.row, kValueColumn, f.size,
                           store::formatPrice(price, d_.store.decimalPrices));
        }
        return writeDay(d_, file_.writeHandle(), firstDate_, date_, day_);
    }

    // A typed date becomes the trading day on or before it, within the file's first date and
    // the launcher's last market date; the day's record is read afresh and shown.
    void acceptDate(const tui::FieldDesc& f) {
        store::MarketDate typed = store::parseDate(f.result.view(), d_.store.dateFormat);
        store::MarketDate date = store::tradingDayOnOrBefore(typed, holidays());
        date = std::min(date, d_.store.lastMarketDate);
        date = std::max(date, firstDate_);
        if (date != typed)
            showFieldValue(d_, f.row, kValueColumn, f.size,
                           store::formatDate(date, d_.store.dateFormat));
        date_ = date;
        haveDate_ = true;
        readDay();
        for (int field = kEntryHigh; field <= kEntryClose; ++field)
            showFieldText(d_, kFieldTable[static_cast<std::size_t>(field)].row, kValueColumn,
                          store::formatPrice(heldPrice(day_, field), d_.store.decimalPrices));
        showFieldText(d_, kFieldTable[kEntryVolume].row, kValueColumn, std::to_string(day_.volume));
    }

    Datamod& d_;
    EntryFile& file_;
    store::MarketDate firstDate_;
    bool haveDate_ = false;     // no date accepted yet for this security
    bool heldForDate_ = false;  // the values held are the record of date_
    store::MarketDate date_ = 0;
    store::DailyRecord day_;
};

}  // namespace

void runDailyPriceEntry(Datamod& d) {
    std::span<tui::FieldDesc> run = fieldRun(d.fields, kPriceEntryRun);
    tui::allocFieldBuffers(d.console, run);
    drawEntryScreen(d);
    const std::string& directory = d.store.parameters.dataDirectory;
    // A history left in TEMP.DAT is told of first; its security is then not opened, since days
    // typed into its partial file would be lost when TEMP.DAT is renamed back.
    showScratchNotice(d, store::checkScratchFile(directory), directory);
    if (!platform::folderWritable(directory))
        showNotice(d, "The data folder " + directory + " is read-only: days are shown, not saved.",
                   "Press a key.");
    tui::FieldDesc& ticker = d.fields[kEntryTicker];
    for (;;) {
        ticker.current.assign("");
        int key = 0;
        int extended = tui::editField(d.console, d.editor, ticker, key);
        if (!extended && key == kEsc) break;

        const store::ScratchCheck scratch = store::checkScratchFile(directory);
        if (store::scratchHoldsPricesOf(scratch, ticker.result.view())) {
            showScratchNotice(d, scratch, directory);
            continue;
        }
        EntryFile file(directory, ticker.result.view());
        if (!file.opened()) continue;
        store::readDailyRecord(d.caches, false, 0, 0, 0);  // a block of another file is stale
        showFieldText(d, 4, kValueColumn,
                      std::string_view(file.header().name).substr(0, kNameCells));

        SecurityEntry(d, file).run();

        tui::eraseChars(d.console, 4, kValueColumn, kNameCells);
        clearArea(d, 7, kValueColumn, 11, 38);
    }
    tui::freeFieldBuffers(run);
    restoreCursor(d);
}

}  // namespace datamod
