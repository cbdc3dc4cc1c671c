// The ticker symbol change: the old ticker, the new ticker, the new name and the go-ahead.
// The change is checked before anything is written, and made in an order that leaves a list
// entry naming the price file whatever step an interruption stops at.
#include "datamod/operations/ticker_change.h"

#include <string>

#include "common/store/price_file.h"
#include "common/tui/fields/field_editor.h"
#include "common/tui/tui.h"
#include "datamod/field_table.h"
#include "datamod/form_steps.h"
#include "datamod/operation_notice.h"
#include "datamod/screen_support.h"
#include "platform/dos_path.h"

namespace datamod {

namespace {

constexpr int kTickerTakenMessage = 3;

enum Step : int { kOldStep = 0, kNewStep = 1, kNameStep = 2, kAnswerStep = 3 };
constexpr int kFirstField = kTickerChangeRun.first;

struct Label {
    int row;
    std::string_view text;
};
constexpr Label kLabels[] = {
    {3, "old ticker symbol"}, {5, "name"}, {7, "new ticker symbol"}, {9, "new name"}};
constexpr std::string_view kAnswerLabel = "Do you want to continue symbol change Y/N?";

void drawTickerScreen(Datamod& d) {
    const store::ScreenColours& c = d.editor.colours;
    tui::clearScreen(d.console, c.screenFg, c.screenBg);
    tui::drawFrame(d.console, 1, 13, 5, 75, 3, c.frameFg, c.frameBg, c.titleFg,
                   " Ticker Symbol Change ");
    for (const Label& label : kLabels)
        showScreenText(d, label.row, 10, label.text);
}

// Both names of one price file: the rename is then no rename at all.
bool sameFile(const std::string& a, const std::string& b) {
    return platform::hostPath(a) == platform::hostPath(b);
}

class TickerChange {
  public:
    TickerChange(Datamod& d, const DiskServices& disk) : d_(d), disk_(disk) {}
    ~TickerChange() { store::closeSecurityList(d_.keyed); }
    TickerChange(const TickerChange&) = delete;
    TickerChange& operator=(const TickerChange&) = delete;

    void run() {
        store::openSecurityList(d_.keyed, dataDirectory(), texts_);
        startAfresh();
        runFormSteps(
            d_, {kFirstField, kAnswerStep, [this] { showScreenText(d_, 11, 10, kAnswerLabel); },
                 [this](int step) { return back(step); },
                 [this](int step, tui::FieldDesc& f) { return accept(step, f); }});
    }

  private:
    const std::string& dataDirectory() const { return d_.store.parameters.dataDirectory; }
    tui::FieldDesc& field(int step) {
        return d_.fields[static_cast<std::size_t>(kFirstField + step)];
    }

    void startAfresh() {
        for (int step = kOldStep; step <= kNameStep; ++step)
            field(step).current.assign("");
        field(kAnswerStep).current.assign("N");
    }

    int back(int step) {
        if (step == kNewStep) tui::eraseChars(d_.console, 5, 30, 36);
        if (step == kNameStep) tui::eraseChars(d_.console, 9, 30, 36);
        return step - 1;
    }

    int accept(int step, tui::FieldDesc& f) {
        switch (step) {
            case kOldStep:
                return chooseOld(f.result.view()) ? kNewStep : kOldStep;
            case kNewStep:
                return chooseNew(f.result.view()) ? kNameStep : kNewStep;
            case kNameStep:
                newName_ = f.result.view();
                return kAnswerStep;
            default:
                if (f.result.view() == "Y") change();
                clearArea(d_, 3, 30, 9, 66);
                tui::eraseChars(d_.console, 11, 10, 45);
                startAfresh();
                return kOldStep;
        }
    }

    bool chooseOld(std::string_view ticker) {
        if (store::findSecurity(d_.keyed, ticker, texts_) != 1) return false;
        oldTicker_ = ticker;
        oldName_ = texts_[store::kNameField];
        tui::eraseChars(d_.console, 3, 30, 8);
        showFieldText(d_, 3, 30, oldTicker_);
        tui::eraseChars(d_.console, 5, 30, 38);
        showFieldText(d_, 5, 30, oldName_);
        field(kNameStep).current.assign(oldName_);
        return true;
    }

    bool chooseNew(std::string_view ticker) {
        if (ticker.empty()) return false;
        if (store::findSecurity(d_.keyed, ticker, texts_) == 1) {
            tui::helpControl(d_.console, d_.store, d_.catalogue, kTickerTakenMessage);
            store::findSecurity(d_.keyed, oldTicker_, texts_);  // the old entry's fields again
            return false;
        }
        // A ticker whose price file could not be made is refused here, while another one
        // can still be typed.
        TickerChangeOutcome problem = checkNewTicker(dataDirectory(), oldTicker_, ticker);
        if (problem != TickerChangeOutcome::kChanged) {
            tellRefusal(problem, std::string(ticker));
            return false;
        }
        newTicker_ = ticker;
        tui::eraseChars(d_.console, 7, 30, 8);
        showFieldText(d_, 7, 30, newTicker_);
        return true;
    }

    void change() {
        tellRefusal(changeTicker(d_.keyed, dataDirectory(), texts_, oldTicker_, newTicker_,
                                 newName_, disk_),
                    newTicker_);
    }

    void tellRefusal(TickerChangeOutcome outcome, const std::string& newTicker) {
        const std::string oldFile = store::priceFileName(dataDirectory(), oldTicker_);
        const std::string newFile = store::priceFileName(dataDirectory(), newTicker);
        switch (outcome) {
            case TickerChangeOutcome::kNoFileName:
                showNotice(d_, newTicker + " cannot name a price file; nothing was changed.",
                           "Type a ticker of letters and digits. Press a key.");
                break;
            case TickerChangeOutcome::kNewFileExists:
                showNotice(
                    d_, "A price file " + newFile + " exists already; nothing was changed.",
                    "Rename or delete that file first, or choose another ticker. Press a key.");
                break;
            case TickerChangeOutcome::kListRefused:
                showNotice(d_,
                           "The security list did not take " + newTicker + "; nothing was changed.",
                           "Check the security list for damage, then try again. Press a key.");
                break;
            case TickerChangeOutcome::kRenameRefused:
                showNotice(
                    d_, "Cannot rename " + oldFile + " to " + newFile + "; nothing was changed.",
                    "Check that the data directory can be written to, then retry. Press a key.");
                break;
            case TickerChangeOutcome::kChanged:
                break;
        }
    }

    Datamod& d_;
    const DiskServices& disk_;
    store::SecurityFieldTexts texts_;
    std::string oldTicker_;
    std::string oldName_;
    std::string newTicker_;
    std::string newName_;
};

}  // namespace

TickerChangeOutcome checkNewTicker(std::string_view dataDirectory, std::string_view oldTicker,
                                   std::string_view newTicker) {
    const std::string newFile = store::priceFileName(dataDirectory, newTicker);
    if (newFile.empty()) return TickerChangeOutcome::kNoFileName;
    const std::string oldFile = store::priceFileName(dataDirectory, oldTicker);
    const bool hasFile = !oldFile.empty() && tui::fileExists(oldFile);
    if (tui::fileExists(newFile) && !(hasFile && sameFile(oldFile, newFile)))
        return TickerChangeOutcome::kNewFileExists;
    return TickerChangeOutcome::kChanged;
}

TickerChangeOutcome changeTicker(store::KeyedFileState& list, std::string_view dataDirectory,
                                 store::SecurityFieldTexts& entry, std::string_view oldTicker,
                                 std::string_view newTicker, std::string_view newName,
                                 const DiskServices& disk) {
    TickerChangeOutcome problem = checkNewTicker(dataDirectory, oldTicker, newTicker);
    if (problem != TickerChangeOutcome::kChanged) return problem;
    const std::string oldFile = store::priceFileName(dataDirectory, oldTicker);
    const std::string newFile = store::priceFileName(dataDirectory, newTicker);
    const bool hasFile = !oldFile.empty() && tui::fileExists(oldFile);

    // The new entry first: until the old one goes, one of the two names the price file.
    entry[store::kTickerField] = newTicker;
    entry[store::kNameField] = newName;
    if (store::storeSecurity(list, newTicker, entry) < 0) return TickerChangeOutcome::kListRefused;
    if (hasFile && disk.rename(oldFile, newFile) != 0) {
        store::deleteSecurity(list, newTicker);
        return TickerChangeOutcome::kRenameRefused;
    }
    store::deleteSecurity(list, oldTicker);
    store::renamePriceHeader(dataDirectory, newTicker, newName);
    return TickerChangeOutcome::kChanged;
}

void runTickerChange(Datamod& d, const DiskServices& disk) {
    runOnSecurityList(
        d, kTickerChangeRun, [&d] { drawTickerScreen(d); },
        [&d, &disk] { TickerChange(d, disk).run(); });
}

void runTickerChange(Datamod& d) {
    runTickerChange(d, machineDisk());
}

}  // namespace datamod
