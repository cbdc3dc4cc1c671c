// Operation 2, the stock split: every trading day before the effective date gets its prices
// divided by the split factor and its volume multiplied by it, so that the history stays
// comparable with the prices after the split. The file is rewritten whole (split_rewrite.h).
#include "datamod/operations/stock_split.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "common/store/price_text.h"
#include "common/store/reduction_scratch.h"
#include "common/tui/fields/field_editor.h"
#include "common/tui/tui.h"
#include "datamod/datamod.h"
#include "datamod/field_table.h"
#include "datamod/operation_notice.h"
#include "datamod/operations/split_rewrite.h"
#include "datamod/screen_support.h"
#include "platform/file_services.h"
#include "platform/key_codes.h"

namespace datamod {

namespace {

using platform::keys::kEsc;
using platform::keys::kUp;
constexpr int kNameRow = 3;
constexpr int kNameColumn = 37;
constexpr int kNameCells = 36;
constexpr double kLargestVolume = 16'777'215.0;  // what the record's three bytes hold

// The long loop shows its progress at most this often.
constexpr auto kProgressInterval = std::chrono::milliseconds(30);

enum Step : int { kTickerStep = 0, kDateStep = 1, kFactorStep = 2, kAnswerStep = 3 };

struct Label {
    int row;
    std::string_view text;
};
constexpr Label kLabels[] = {{3, "ticker"}, {5, "effective date"}, {7, "split factor"}};

void drawSplitScreen(Datamod& d) {
    const store::ScreenColours& c = d.editor.colours;
    tui::clearScreen(d.console, c.screenFg, c.screenBg);
    tui::drawFrame(d.console, 1, 13, 5, 75, 3, c.frameFg, c.frameBg, c.titleFg,
                   " Fix Data for Stock Split ");
    for (const Label& label : kLabels)
        showScreenText(d, label.row, 10, label.text);
}

class StockSplit {
  public:
    explicit StockSplit(Datamod& d) : d_(d) {}
    ~StockSplit() { store::closePriceFile(handle_); }
    StockSplit(const StockSplit&) = delete;
    StockSplit& operator=(const StockSplit&) = delete;

    // The step loop, until Esc in any step.
    void run() {
        int step = kTickerStep;
        for (;;) {
            tui::FieldDesc& f = d_.fields[static_cast<std::size_t>(kSplitTicker + step)];
            if (step == kAnswerStep) {
                f.current.assign("N");
                showScreenText(d_, 9, 10, "Do you want to continue the stock split Y/N?");
            } else {
                f.current.assign("");
            }
            f.value = 0;  // an empty factor leaves the value alone: it counts as 0
            int key = 0;
            int extended = tui::editField(d_.console, d_.editor, f, key);
            if (extended) {
                if (key == kUp && step > kTickerStep) {
                    if (step == kDateStep)
                        tui::eraseChars(d_.console, kNameRow, kNameColumn, kNameCells);
                    --step;
                }
                continue;
            }
            if (key == kEsc) return;
            step = accept(step, f);
        }
    }

  private:
    const store::HolidayTable& holidays() const { return d_.store.parameters.holidayTable; }

    // The step that follows an accepted `step`.
    int accept(int step, tui::FieldDesc& f) {
        switch (step) {
            case kTickerStep:
                return openSecurity(f.result.view()) ? kDateStep : kTickerStep;
            case kDateStep:
                return acceptDate(f) ? kFactorStep : kDateStep;
            case kFactorStep:
                return acceptFactor(f) ? kAnswerStep : kFactorStep;
            default:
                if (f.result.view() == "Y") adjust();
                clearArea(d_, 3, 25, 7, 74);
                clearArea(d_, 9, 10, 11, 74);
                return kTickerStep;
        }
    }

    const std::string& dataDirectory() const { return d_.store.parameters.dataDirectory; }

    bool openSecurity(std::string_view ticker) {
        tui::eraseChars(d_.console, kNameRow, kNameColumn, kNameCells);
        store::closePriceFile(handle_);
        handle_ = -1;
        // A history left in TEMP.DAT would lose the split when renamed back: refused first.
        const store::ScratchCheck scratch = store::checkScratchFile(dataDirectory());
        if (store::scratchHoldsPricesOf(scratch, ticker)) {
            showScratchNotice(d_, scratch, dataDirectory());
            return false;
        }
        store::PriceFileHeader header;
        handle_ = store::openPriceFile(dataDirectory(), ticker, header, platform::Access::kRead);
        if (handle_ < 0) return false;
        ticker_ = ticker;
        firstDate_ = header.firstDate;
        lastDate_ = header.lastDate;
        showFieldText(d_, kNameRow, kNameColumn,
                      std::string_view(header.name).substr(0, kNameCells));
        return true;
    }

    // The effective date moves back to a trading day and must lie within the file's dates.
    bool acceptDate(tui::FieldDesc& f) {
        store::MarketDate date = store::parseDate(f.result.view(), d_.store.dateFormat);
        if (!store::isTradingDay(date, holidays())) {
            date = store::tradingDayOnOrBefore(date, holidays());
            std::string shown = store::formatDate(date, d_.store.dateFormat);
            showFieldValue(d_, f.row, f.column, f.size, shown);
            f.result.assign(shown);
        }
        if (date < firstDate_ || date > lastDate_) return false;
        effectiveDate_ = date;
        return true;
    }

    // The field's number keeps a leading minus, which the price conversion ignores: "-2"
    // would become 2. A factor whose typed value is not above 0 is refused first.
    bool acceptFactor(const tui::FieldDesc& f) {
        if (!(f.value > 0)) return false;
        factor_ = static_cast<float>(store::parsePrice(f.result.view()).value);
        return factor_ > 0;
    }

    // Every trading day from the first date up to the effective date, checked first and then
    // adjusted in a copy that replaces the file whole.
    void adjust() {
        tui::setCursorShape(d_.console, 1, 12, 13);
        showScreenText(d_, 11, 10, "Working...");
        // The first date is shown at once, later ones as often as the screen can follow.
        std::optional<std::chrono::steady_clock::time_point> shown;
        auto adjusting = [&](store::MarketDate day) {
            showFieldText(d_, 11, 26, store::formatDate(day, d_.store.dateFormat));
            auto now = std::chrono::steady_clock::now();
            if (!shown || now - *shown >= kProgressInterval) {
                tui::keyWaiting(d_.console);  // the poll shows the screen as it stands
                shown = now;
            }
        };
        store::closePriceFile(handle_);  // the file is replaced whole; the next ticker opens anew
        handle_ = -1;
        const SplitRequest request{dataDirectory(), ticker_, firstDate_,
                                   effectiveDate_,  factor_, holidays()};
        SplitProblem problem;
        tellOutcome(rewriteForSplit(request, problem, adjusting), problem);
    }

    void tellOutcome(SplitOutcome outcome, const SplitProblem& problem) {
        const std::string file = store::priceFileName(dataDirectory(), ticker_);
        switch (outcome) {
            case SplitOutcome::kDoesNotFit:
                showNotice(d_,
                           "Not split: the " + std::string(problem.price) + " of " +
                               store::formatDate(problem.day, d_.store.dateFormat) + " would be " +
                               priceText(problem.value) + ", beyond the largest price 32767.",
                           "Nothing was changed. Check the split factor. Press a key.");
                break;
            case SplitOutcome::kNotRead:
                showNotice(d_, "Not split: " + file + " cannot be read whole.",
                           "Nothing was changed. Press a key.");
                break;
            case SplitOutcome::kNotWritten:
                showNotice(d_, "Not split: the adjusted copy could not be written whole.",
                           "Nothing was changed. Free some disk space and retry. Press a key.");
                break;
            case SplitOutcome::kNotReplaced:
                showNotice(d_, "Not split: the adjusted copy could not replace " + file + ".",
                           "Nothing was changed. Check the data folder. Press a key.");
                break;
            case SplitOutcome::kSplit:
                break;
        }
    }

    // A price past the field, as a number of dollars and the fraction's sixteenths.
    std::string priceText(float value) const {
        return store::formatPrice(value, d_.store.decimalPrices);
    }

    Datamod& d_;
    int handle_ = -1;
    std::string ticker_;
    store::MarketDate firstDate_ = 0;
    store::MarketDate lastDate_ = 0;
    store::MarketDate effectiveDate_ = 0;
    float factor_ = 1;
};

}  // namespace

store::DailyRecord splitRecord(const store::DailyRecord& record, float factor) {
    // Single precision throughout, as the day's values are held: 1000 hundreds times a factor
    // of 0.7 are 700, where the product in double would fall just short of it.
    store::DailyRecord out;
    out.high = record.high / factor;
    out.low = record.low / factor;
    out.close = record.close / factor;
    const float volume = static_cast<float>(record.volume) * factor;
    out.volume = static_cast<std::int32_t>(
        std::clamp(std::trunc(static_cast<double>(volume)), 0.0, kLargestVolume));
    return out;
}

void runStockSplit(Datamod& d) {
    std::span<tui::FieldDesc> run = fieldRun(d.fields, kStockSplitRun);
    tui::allocFieldBuffers(d.console, run);
    // The answer's two texts are fixed two-byte buffers rather than a run of the table.
    tui::FieldDesc& answer = d.fields[kSplitAnswer];
    tui::allocFieldBuffers(d.console, std::span<tui::FieldDesc>(&answer, 1));
    drawSplitScreen(d);
    if (!refusedReadOnly(d)) StockSplit(d).run();
    tui::freeFieldBuffers(run);
    tui::freeFieldBuffers(std::span<tui::FieldDesc>(&answer, 1));
    restoreCursor(d);
}

}  // namespace datamod
