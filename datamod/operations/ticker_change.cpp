// The ticker symbol change: the old ticker, the new ticker, the new name and the go-ahead.
// The change is checked before anything is written, and made in an order that leaves both
// list entries until the price file and its header are the new ticker's, so an interrupted
// change is finished by typing it again.
#include "datamod/operations/ticker_change.h"

#include <string>

#include "common/store/price_file.h"
#include "common/store/reduction_scratch.h"
#include "common/tui/fields/field_editor.h"
#include "common/tui/tui.h"
#include "datamod/field_table.h"
#include "datamod/form_steps.h"
#include "datamod/operation_notice.h"
#include "datamod/screen_support.h"
#include "platform/dos_path.h"

namespace datamod {

namespace {

// Number of the help text shown when the new ticker belongs to another security, both while it is
// typed and when changeTicker finds it at the end.
constexpr int kTickerTakenMessage = 3;

// The values double as offsets from kFirstField into the field table, so their order must stay
// that of the table's run.
enum Step : int { kOldStep = 0, kNewStep = 1, kNameStep = 2, kAnswerStep = 3 };
constexpr int kFirstField = kTickerChangeRun.first;

struct Label {
    int row;
    std::string_view text;
};
// Four labels but three typed fields: row 5 only displays the old security's present name. The
// question for the fourth step is drawn when that step is reached.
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
    // Compared as host paths, so two spellings that hostPath turns into the same path count as one
    // file.
    return platform::hostPath(a) == platform::hostPath(b);
}

// Carries the typed values from step to step while the security list is open. run opens the list
// and the destructor closes it, whichever way the form is left. texts_ holds the old ticker's list
// entry from chooseOld onwards; chooseNew compares against it and changeTicker overwrites it, so a
// new round has to begin with chooseOld again.
class TickerChange {
  public:
    TickerChange(Datamod& d, const DiskServices& disk) : d_(d), disk_(disk) {}
    ~TickerChange() { store::closeSecurityList(d_.keyed); }
    TickerChange(const TickerChange&) = delete;
    TickerChange& operator=(const TickerChange&) = delete;

    void run() {
        // The list must be open before the first step, because chooseOld looks the ticker up in
        // it.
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

    // The answer starts as N, so going ahead takes a typed Y. The new name is blank only until
    // chooseOld fills in the present one.
    void startAfresh() {
        for (int step = kOldStep; step <= kNameStep; ++step)
            field(step).current.assign("");
        field(kAnswerStep).current.assign("N");
    }

    // Wipes what would be out of date once the earlier step is typed again: the old name when
    // going back to the old ticker, the new name when going back to the new ticker. It returns -1
    // for kOldStep, so it must not be called for the first step.
    int back(int step) {
        if (step == kNewStep) tui::eraseChars(d_.console, 5, 30, 36);
        if (step == kNameStep) tui::eraseChars(d_.console, 9, 30, 36);
        return step - 1;
    }

    // Returns the step to go to next; returning the same step means the value was refused and is
    // asked for again. The new name is taken as typed, even when empty.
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
                // An answer other than Y changes nothing. Either way the form is cleared and
                // begins again at the old ticker.
                if (f.result.view() == "Y") change();
                // Clearing starts at column 30, which leaves the labels at column 10 standing. The
                // question has 42 characters, so 45 cells from column 10 remove it and the three
                // cells after it.
                clearArea(d_, 3, 30, 9, 66);
                tui::eraseChars(d_.console, 11, 10, 45);
                startAfresh();
                return kOldStep;
        }
    }

    bool chooseOld(std::string_view ticker) {
        // A reserved ticker is let through only if listedPriceFile has a file for it, as it does
        // for TEMP when the scratch file is that security's own history.
        if (store::isReservedTicker(ticker) && listedPriceFile(dataDirectory(), ticker).empty())
            return false;
        // Also loads the entry into texts_, from which the name is taken below.
        if (store::findSecurity(d_.keyed, ticker, texts_) != 1) return false;
        // Its history left in TEMP.DAT names the old ticker: the recovery needs it as it is.
        const store::ScratchCheck scratch = store::checkScratchFile(dataDirectory());
        if (store::scratchHoldsPricesOf(scratch, ticker)) {
            showScratchNotice(d_, scratch, dataDirectory());
            return false;
        }
        // Reached only after the checks have passed, so a refused ticker leaves the members as
        // they were.
        oldTicker_ = ticker;
        oldName_ = texts_[store::kNameField];
        tui::eraseChars(d_.console, 3, 30, 8);
        showFieldText(d_, 3, 30, oldTicker_);
        tui::eraseChars(d_.console, 5, 30, 38);
        showFieldText(d_, 5, 30, oldName_);
        // The present name is offered as the new one, so a change of ticker alone need not have it
        // typed again.
        field(kNameStep).current.assign(oldName_);
        return true;
    }

    // Settles whether the pair typed is a new change, the rest of an interrupted one, or a clash
    // with another security. Nothing is written here; changeTicker repeats the checks before it
    // acts.
    bool chooseNew(std::string_view ticker) {
        if (ticker.empty()) return false;
        switch (changeStateOf(d_.keyed, dataDirectory(), texts_, oldTicker_, ticker)) {
            case ChangeState::kNewTaken:
                tui::helpControl(d_.console, d_.store, d_.catalogue, kTickerTakenMessage);
                return false;
            case ChangeState::kHalfDone:
                showNotice(d_,
                           "The change of " + oldTicker_ + " to " + std::string(ticker) +
                               " was left half done.",
                           "Answer Y to finish it (the name can be typed again). Press a key.");
                break;
            case ChangeState::kNotBegun: {
                // A ticker whose price file could not be made is refused here, while another
                // one can still be typed.
                TickerChangeOutcome problem = checkNewTicker(dataDirectory(), oldTicker_, ticker);
                // kChanged from checkNewTicker means that it has no objection, not that something
                // was changed.
                if (problem != TickerChangeOutcome::kChanged) {
                    // newTicker_ is not set yet at this point, which is why tellRefusal takes the
                    // ticker as an argument.
                    tellRefusal(problem, std::string(ticker));
                    return false;
                }
                break;
            }
        }
        newTicker_ = ticker;
        tui::eraseChars(d_.console, 7, 30, 8);
        showFieldText(d_, 7, 30, newTicker_);
        return true;
    }

    void change() {
        // The outcome goes to tellRefusal even on success, where kChanged shows no notice.
        tellRefusal(changeTicker(d_.keyed, dataDirectory(), texts_, oldTicker_, newTicker_,
                                 newName_, disk_),
                    newTicker_);
    }

    void tellRefusal(TickerChangeOutcome outcome, const std::string& newTicker) {
        const std::string oldFile = listedPriceFile(dataDirectory(), oldTicker_);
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
            case TickerChangeOutcome::kNewListed:
                tui::helpControl(d_.console, d_.store, d_.catalogue, kTickerTakenMessage);
                break;
            // These three leave the new entry in the list, so typing the same change again is
            // recognised as half done and carried on from where it stopped.
            case TickerChangeOutcome::kUndoRefused:
            case TickerChangeOutcome::kHeaderNotWritten:
            case TickerChangeOutcome::kOldEntryNotGone:
                showNotice(
                    d_,
                    "The change of " + oldTicker_ + " to " + newTicker + " could not be finished.",
                    "Free some disk space, then type the same change again. Press a key.");
                break;
            case TickerChangeOutcome::kChanged:
                break;
        }
    }

    Datamod& d_;
    // Held by reference, so the services passed in must outlive this object.
    const DiskServices& disk_;
    store::SecurityFieldTexts texts_;
    std::string oldTicker_;
    std::string oldName_;
    std::string newTicker_;
    std::string newName_;
};

}  // namespace

// Path of the price file a listed ticker stands for, or empty if it can have none. priceFileName
// gives no name for TEMP; when the scratch check reports that the scratch file is TEMP's own
// history, that file is returned instead, in whatever case the ticker is written. Callers test for
// empty before looking for the file.
std::string listedPriceFile(std::string_view dataDirectory, std::string_view ticker) {
    std::string file = store::priceFileName(dataDirectory, ticker);
    if (file.empty() &&
        store::checkScratchFile(dataDirectory).state == store::ScratchState::kTempsOwn &&
        platform::sameNameIgnoringCase(ticker, "TEMP"))
        file = store::scratchFileName(dataDirectory);
    return file;
}

// Looks without changing anything, so it can run while the ticker is typed and again just before
// the change.
TickerChangeOutcome checkNewTicker(std::string_view dataDirectory, std::string_view oldTicker,
                                   std::string_view newTicker) {
    const std::string newFile = store::priceFileName(dataDirectory, newTicker);
    if (newFile.empty()) return TickerChangeOutcome::kNoFileName;
    const std::string oldFile = listedPriceFile(dataDirectory, oldTicker);
    const bool hasFile = !oldFile.empty() && tui::fileExists(oldFile);
    // A file already under the new name is accepted only if it is the old ticker's own file under
    // another spelling. If the old ticker has no file, an existing one blocks the change, since it
    // would otherwise be taken over as this security's history.
    if (tui::fileExists(newFile) && !(hasFile && sameFile(oldFile, newFile)))
        return TickerChangeOutcome::kNewFileExists;
    return TickerChangeOutcome::kChanged;
}

// Tells an interrupted change from a ticker that is really taken, using only the list and the
// files on disk; no separate record of the change is kept. oldEntry must still be the old ticker's
// entry as listed.
ChangeState changeStateOf(store::KeyedFileState& list, std::string_view dataDirectory,
                          const store::SecurityFieldTexts& oldEntry, std::string_view oldTicker,
                          std::string_view newTicker) {
    // A separate buffer, so that the lookup does not overwrite the entry it is compared with.
    store::SecurityFieldTexts listed;
    if (store::findSecurity(list, newTicker, listed) != 1) return ChangeState::kNotBegun;
    const std::string newFile = store::priceFileName(dataDirectory, newTicker);
    const std::string oldFile = listedPriceFile(dataDirectory, oldTicker);
    // Typing the old ticker again ends here: it is listed and names the same file, so it counts as
    // taken.
    if (newFile.empty() || sameFile(oldFile, newFile)) return ChangeState::kNewTaken;
    // A change copies fields 3 to 8; the file is under one of the two names, or under none.
    for (std::size_t k = 3; k <= store::kFirstDateField; ++k)
        if (listed[k] != oldEntry[k]) return ChangeState::kNewTaken;
    // A rename moves the file, so an interrupted change cannot leave one under both names; two
    // files mean two securities. Only the old file means the change stopped before the rename,
    // only the new one that it stopped after it, and neither that the security has no file.
    const bool oldThere = !oldFile.empty() && tui::fileExists(oldFile);
    if (oldThere && tui::fileExists(newFile)) return ChangeState::kNewTaken;
    return ChangeState::kHalfDone;
}

// Makes or finishes the change; entry must hold the old ticker's entry and is overwritten. Take
// AAA to BBB, stopped after the rename: both are listed and only BBB's file exists. The next run
// finds this half done, stores BBB again with the name now typed, skips the rename because AAA's
// file is gone, writes the header and deletes AAA.
TickerChangeOutcome changeTicker(store::KeyedFileState& list, std::string_view dataDirectory,
                                 store::SecurityFieldTexts& entry, std::string_view oldTicker,
                                 std::string_view newTicker, std::string_view newName,
                                 const DiskServices& disk) {
    // Must come before entry is given the new ticker and name, and is kept because a failed rename
    // is undone only for a change begun in this run.
    const ChangeState state = changeStateOf(list, dataDirectory, entry, oldTicker, newTicker);
    if (state == ChangeState::kNewTaken) return TickerChangeOutcome::kNewListed;
    if (state == ChangeState::kNotBegun) {
        TickerChangeOutcome problem = checkNewTicker(dataDirectory, oldTicker, newTicker);
        if (problem != TickerChangeOutcome::kChanged) return problem;
    }
    const std::string oldFile = listedPriceFile(dataDirectory, oldTicker);
    const std::string newFile = store::priceFileName(dataDirectory, newTicker);

    // 1. The new entry: until the old one goes, the two name the same security.
    entry[store::kTickerField] = newTicker;
    entry[store::kNameField] = newName;
    if (store::storeSecurity(list, newTicker, entry) < 0) return TickerChangeOutcome::kListRefused;
    // 2. The price file follows, unless an earlier run renamed it already.
    if (!oldFile.empty() && tui::fileExists(oldFile) && !tui::fileExists(newFile) &&
        disk.rename(oldFile, newFile) != 0) {
        // A new entry the list keeps is a change begun: typed again, it is finished.
        if (state == ChangeState::kNotBegun && store::deleteSecurity(list, newTicker) != 1)
            return TickerChangeOutcome::kUndoRefused;
        // A change begun in this run has had its new entry removed by now. In a finishing run that
        // entry stays, so the change still counts as half done.
        return TickerChangeOutcome::kRenameRefused;
    }
    // 3. Its header names the new ticker (a security without a file has none).
    const int header = store::renamePriceHeader(dataDirectory, newTicker, newName);
    // A missing price file is no failure here. With any other error the old entry is still listed,
    // so the change can be typed again.
    if (header != 0 && header != store::kPriceFileMissing)
        return TickerChangeOutcome::kHeaderNotWritten;
    // 4. Only now the old entry goes.
    if (store::deleteSecurity(list, oldTicker) != 1 &&
        store::findSecurity(list, oldTicker, entry) == 1)
        return TickerChangeOutcome::kOldEntryNotGone;
    // Also reached when the delete reports failure but the old ticker can no longer be found,
    // since the entry is then gone all the same.
    return TickerChangeOutcome::kChanged;
}

// The caller supplies the disk services, so the rename can be made to fail on purpose. The
// TickerChange is a temporary, so its destructor closes the list as soon as run returns.
void runTickerChange(Datamod& d, const DiskServices& disk) {
    runOnSecurityList(
        d, kTickerChangeRun, [&d] { drawTickerScreen(d); },
        [&d, &disk] { TickerChange(d, disk).run(); });
}

void runTickerChange(Datamod& d) {
    runTickerChange(d, machineDisk());
}

}  // namespace datamod
