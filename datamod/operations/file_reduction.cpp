// The screen of the data file reduction: a four-step form (all securities or one, the ticker,
// the new first date, the go-ahead), then the reduction of each chosen security with its name
// and the day being copied shown as it goes.
#include "datamod/operations/file_reduction.h"

#include <chrono>
#include <cstdint>
#include <string>

#include "common/store/security_list.h"
#include "common/tui/fields/field_editor.h"
#include "common/tui/tui.h"
#include "datamod/field_table.h"
#include "datamod/form_steps.h"
#include "datamod/operation_notice.h"
#include "datamod/screen_support.h"
#include "platform/file_services.h"

namespace datamod {

namespace {

constexpr int kNoSpaceMessage = 2;
constexpr int kLongestStepBack = 16;  // a weekend and every holiday of the table, and more

// The long copy shows its progress at most this often.
constexpr auto kProgressInterval = std::chrono::milliseconds(30);

enum Step : int { kAllStep = 0, kTickerStep = 1, kDateStep = 2, kAnswerStep = 3 };
constexpr int kFirstField = kFileReductionRun.first;

struct Label {
    int row;
    std::string_view text;
};
constexpr Label kLabels[] = {
    {3, "Do you want to reduce all data files Y/N?"}, {5, "ticker"}, {7, "first date"}};
constexpr std::string_view kAnswerLabel = "Do you want to continue to reduce files Y/N?";

// Three groups of two digits with one separator between them, as the date field fills them.
bool isWholeDate(std::string_view text) {
    if (text.size() != 8) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (digit != (i % 3 != 2)) return false;
    }
    return true;
}

void drawReductionScreen(Datamod& d) {
    const store::ScreenColours& c = d.editor.colours;
    tui::setCursorShape(d.console, 1, 0, 0);
    tui::clearScreen(d.console, c.screenFg, c.screenBg);
    tui::drawFrame(d.console, 1, 13, 5, 75, 3, c.frameFg, c.frameBg, c.titleFg,
                   " Reduce Data File Size ");
    for (const Label& label : kLabels)
        showScreenText(d, label.row, 10, label.text);
}

class FileReduction {
  public:
    FileReduction(Datamod& d, const DiskServices& disk) : d_(d), disk_(disk) {}
    ~FileReduction() { store::closeSecurityList(d_.keyed); }
    FileReduction(const FileReduction&) = delete;
    FileReduction& operator=(const FileReduction&) = delete;

    void run() {
        store::openSecurityListToRead(d_.keyed, dataDirectory());
        reportLeftOver();
        startAfresh();
        runFormSteps(d_,
                     {kFirstField, kAnswerStep, [this] { showScreenText(d_, 9, 10, kAnswerLabel); },
                      [this](int step) { return back(step); },
                      [this](int step, tui::FieldDesc& f) { return accept(step, f); }});
    }

  private:
    const std::string& dataDirectory() const { return d_.store.parameters.dataDirectory; }
    const store::HolidayTable& holidays() const { return d_.store.parameters.holidayTable; }
    tui::FieldDesc& field(int step) {
        return d_.fields[static_cast<std::size_t>(kFirstField + step)];
    }

    void startAfresh() {
        field(kAllStep).current.assign("N");
        field(kTickerStep).current.assign("");
        field(kDateStep).current.assign("");
        field(kAnswerStep).current.assign("N");
    }

    // A scratch file of an interrupted run may hold the only whole copy of a history; the
    // user hears of it before choosing anything, since no file is reduced while it is there.
    // A partial copy, which holds nothing the price files lack, goes without a word.
    void reportLeftOver() {
        store::ScratchCheck check = store::checkScratchFile(dataDirectory());
        if (store::removePartialScratch(dataDirectory(), check) != 0)
            showScratchNotice(d_, check, dataDirectory());
    }

    int back(int step) {
        switch (step) {
            case kTickerStep:
                tui::eraseChars(d_.console, 5, 25, 46);
                return kAllStep;
            case kDateStep:
                tui::eraseChars(d_.console, 5, 25, 46);
                return allSecurities_ ? kAllStep : kTickerStep;
            default:
                tui::eraseChars(d_.console, 9, 25, 46);
                return kDateStep;
        }
    }

    int accept(int step, tui::FieldDesc& f) {
        switch (step) {
            case kAllStep:
                allSecurities_ = f.result.view() == "Y";
                return allSecurities_ ? kDateStep : kTickerStep;
            case kTickerStep:
                return chooseSecurity(f.result.view()) ? kDateStep : kTickerStep;
            case kDateStep:
                return acceptDate(f) ? kAnswerStep : kDateStep;
            default:
                if (f.result.view() == "Y") reduce();
                tui::eraseChars(d_.console, 5, 25, 46);
                tui::eraseChars(d_.console, 7, 25, 8);
                tui::eraseChars(d_.console, 9, 10, 56);
                tui::eraseChars(d_.console, 11, 10, 56);
                startAfresh();
                return kAllStep;
        }
    }

    bool chooseSecurity(std::string_view ticker) {
        store::PriceFileHeader header;
        int handle = store::openPriceFile(dataDirectory(), ticker, header);
        if (handle < 0) return false;
        store::closePriceFile(handle);
        ticker_ = ticker;
        firstDate_ = header.firstDate;
        lastDate_ = header.lastDate;
        tui::eraseChars(d_.console, 5, 25, 8);
        showFieldText(d_, 5, 25, ticker_);
        tui::eraseChars(d_.console, 5, 35, 36);
        showFieldText(d_, 5, 35, std::string_view(header.name).substr(0, 36));
        return true;
    }

    // The date moves back to a trading day, shown at each step; then it must lie within the
    // file's dates (one security) or not after the last market date (all securities).
    bool acceptDate(tui::FieldDesc& f) {
        // Missing digits read as 0, so an empty or half-typed field would name a day around
        // 2000 and cut every history that reaches it: only a whole date is taken.
        if (!isWholeDate(f.result.view())) return false;
        int date = store::parseDate(f.result.view(), d_.store.dateFormat);
        for (int k = 0; k < kLongestStepBack && !isTrading(date); ++k) {
            --date;
            std::string shown =
                store::formatDate(static_cast<store::MarketDate>(date), d_.store.dateFormat);
            showFieldValue(d_, f.row, f.column, f.size, shown);
            f.current.assign(shown);
        }
        if (!isTrading(date)) return false;
        // Day 0 ends the copier's work, so it cannot begin a file.
        if (date == 0) return false;
        newFirst_ = static_cast<store::MarketDate>(date);
        if (allSecurities_) return newFirst_ <= d_.store.lastMarketDate;
        return firstDate_ <= newFirst_ && newFirst_ <= lastDate_;
    }

    bool isTrading(int date) const {
        return date >= INT16_MIN && date <= INT16_MAX &&
               store::isTradingDay(static_cast<store::MarketDate>(date), holidays());
    }

    void reduce() {
        if (allSecurities_) {
            reduceAll();
        } else if (store::findSecurity(d_.keyed, ticker_, texts_) == 1 &&
                   store::isActiveSecurity(texts_)) {
            reduceOne();
        }
        // The renames onto the disk, once for the run: every file they name is whole already,
        // so a folder that cannot be forced leaves each name on the old file or the new one.
        if (replaced_) static_cast<void>(platform::flushFolder(dataDirectory()));
        tui::setCursorShape(d_.console, 1, 0, 0);
    }

    // Every active security whose file reaches over the new first date; Esc stops the walk
    // after the security at hand.
    void reduceAll() {
        std::string key;
        for (int at = store::firstSecurity(d_.keyed, key, texts_); at > 0;
             at = store::nextSecurity(d_.keyed, key, texts_)) {
            if (store::isActiveSecurity(texts_) && coversNewFirst()) reduceOne();
            if (tui::escapePressed(d_.console)) return;
        }
    }

    bool coversNewFirst() {
        store::PriceFileHeader header;
        int handle = store::openPriceFile(dataDirectory(), texts_[store::kTickerField], header);
        if (handle < 0) return false;
        store::closePriceFile(handle);
        return header.firstDate <= newFirst_ && newFirst_ <= header.lastDate;
    }

    void reduceOne() {
        tui::setCursorShape(d_.console, 1, 0, 0);
        tui::eraseChars(d_.console, 11, 10, 36);
        showFieldText(d_, 11, 10, std::string_view(texts_[store::kNameField]).substr(0, 36));
        auto shown = std::chrono::steady_clock::now();
        ReductionObserver progress = [&](ReductionStage stage, store::MarketDate day) {
            if (stage != ReductionStage::kCopying) return;
            showFieldText(d_, 11, 53, store::formatDate(day, d_.store.dateFormat));
            auto now = std::chrono::steady_clock::now();
            if (now - shown >= kProgressInterval) {
                tui::keyWaiting(d_.console);  // the poll shows the screen as it stands
                shown = now;
            }
        };
        const ReductionRequest request{dataDirectory(), texts_, newFirst_, holidays()};
        ReductionOutcome outcome = reduceSecurityFile(request, d_.caches, disk_, progress);
        replaced_ = replaced_ || outcome == ReductionOutcome::kReduced;
        if (outcome == ReductionOutcome::kNoSpace) {
            tui::helpControl(d_.console, d_.store, d_.catalogue, kNoSpaceMessage);
            return;
        }
        const store::ScratchCheck left = outcome == ReductionOutcome::kScratchLeftOver
                                             ? store::checkScratchFile(dataDirectory())
                                             : store::ScratchCheck{};
        ReductionNotice notice =
            reductionNotice(outcome, texts_[store::kTickerField], dataDirectory(), left);
        if (!notice.what.empty()) showNotice(d_, notice.what, notice.todo);
    }

    Datamod& d_;
    const DiskServices& disk_;
    store::SecurityFieldTexts texts_;
    bool allSecurities_ = false;
    bool replaced_ = false;  // a price file was replaced by its reduced copy
    std::string ticker_;
    store::MarketDate firstDate_ = 0;
    store::MarketDate lastDate_ = 0;
    store::MarketDate newFirst_ = 0;
};

}  // namespace

ReductionNotice reductionNotice(ReductionOutcome outcome, std::string_view ticker,
                                std::string_view dataDirectory, const store::ScratchCheck& left) {
    const std::string name(ticker);
    const std::string scratch = store::scratchFileName(dataDirectory);
    const std::string file = store::priceFileName(dataDirectory, ticker);
    switch (outcome) {
        case ReductionOutcome::kScratchLeftOver: {
            const store::ScratchNotice held = store::scratchNotice(left, dataDirectory);
            if (left.state == store::ScratchState::kTempsOwn)
                return {name + " not reduced: " + scratch + " is the price file of TEMP.",
                        withKeyPrompt(held.todo)};
            const store::ScratchCheck unknown{store::ScratchState::kUnknown, ""};
            return {
                name + " was not reduced: " + scratch + " is left from an earlier run.",
                withKeyPrompt(held.todo.empty() ? store::scratchNotice(unknown, dataDirectory).todo
                                                : held.todo)};
        }
        case ReductionOutcome::kDamagedFile:
            return {name + " was not reduced: " + file + " has no price file header.",
                    "It is kept as it is; put a sound copy in its place. Press a key."};
        case ReductionOutcome::kNotRewritten:
            return {
                name + " was not reduced: the new file could not be written whole.",
                "Its price file is kept as it was. Free some disk space and retry. Press a key."};
        case ReductionOutcome::kNotReplaced:
            return {name + " was not reduced: " + file + " could not be replaced.",
                    "Its price file is kept as it was. Check the data folder. Press a key."};
        default:
            return {};
    }
}

void runFileReduction(Datamod& d, const DiskServices& disk) {
    runOnSecurityList(
        d, kFileReductionRun, [&d] { drawReductionScreen(d); },
        [&d, &disk] { FileReduction(d, disk).run(); });
}

void runFileReduction(Datamod& d) {
    runFileReduction(d, machineDisk());
}

}  // namespace datamod
