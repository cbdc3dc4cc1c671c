/*
 * Checks a suite directory and gathers findings, each a text on what is wrong paired with a
 * remedy. Checker::run looks for a leftover scratch file and for the data directory, then readList
 * verifies the security list and fills tickers_. Each ticker's price file is then checked by
 * checkEntry, and keptFiles looks the other way, for price files without an entry. Both depend on
 * tickers_, so they run only when readList succeeded. The list and the price files are opened for
 * reading only.
 */
#include "tools/ctrv/suite/suite_check.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "common/store/keyed/keyed_file_checker.h"
#include "common/store/reduction_scratch.h"
#include "common/store/security_list.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "tools/ctrv/suite/date_text.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/price_history.h"
#include "tools/ctrv/suite/suite_files.h"
#include "tools/ctrv/suite/ticker_rules.h"

namespace ctrv {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFaultsShown = 3;
constexpr std::string_view kListBackup = "SECLIST.IDX and SECLIST.DAT from a backup";

// Good for one run: run moves result_ out to the caller, so a second call would start from a
// moved-from result.
class Checker {
  public:
    Checker(const store::SystemParameters& parameters, store::MarketDate lastMarketDate)
        : dir_(parameters.dataDirectory), lastMarketDate_(lastMarketDate) {}

    SuiteCheck run() {
        // Comes before the test of the data directory because this file lies in the suite
        // directory itself and can be left there even when the data directory is missing.
        leftOver(kSuiteScratchFile,
                 "is left by an interrupted ctrv init, demo or holidays; it holds nothing the "
                 "suite needs");
        if (!fs::is_directory(platform::hostPath(dir_))) {
            add("The data directory " + escaped(dir_) + " is missing.",
                "Restore it from a backup, or make a new suite with ctrv init DIR.");
            return std::move(result_);
        }
        const bool listRead = readList();
        if (listRead)
            for (const std::string& ticker : tickers_)
                checkEntry(ticker);
        // Needs only the data directory, so it runs even when the list could not be read.
        // keptFiles does not: with no tickers it would report every price file as unlisted.
        scratchFiles();
        if (listRead) keptFiles();
        return std::move(result_);
    }

  private:
    // The texts are stored as given, so callers pass tickers and file names through escaped first.
    void add(std::string what, std::string mend) {
        result_.findings.push_back({std::move(what), std::move(mend)});
    }

    // Takes `file` as the suite names it; only the rm command shows the host's path. `why` follows
    // the name directly and must come without a full stop, which is added here.
    void leftOver(std::string_view file, std::string_view why) {
        if (!platform::findFile(file).found) return;
        add(escaped(file) + " " + std::string(why) + ".",
            "Delete it (rm " + escaped(platform::hostPath(file)) + ").");
    }

    // The list: its journal, its bytes against the keyed file's rules, then its entries. False
    // when its entries cannot be taken as they stand.
    bool readList() {
        // Asked before the open, so that a missing list gets its own remedy and is not reported as
        // one that cannot be opened.
        if (!store::securityListExists(dir_)) {
            add("The data directory " + escaped(dir_) + " holds no security list (SECLIST.IDX).",
                "Restore " + std::string(kListBackup) +
                    ", or make a new suite with ctrv init DIR.");
            return false;
        }
        store::KeyedFileState list;
        const int handle = store::openSecurityListToRead(list, dir_);
        // Kept apart from other failed opens because the remedy differs: the pending change can be
        // put back, so no backup is needed.
        if (handle == store::kJournalNeedsRecovery) {
            add(escaped(store::securityListBase(dir_)) +
                    ".JNL holds a change of the security list that a stopped program left "
                    "unfinished; the list is checked once it is put back.",
                "Run ctrv refresh here (the data directory must be writable): its open of the "
                "list puts the change back.");
            return false;
        }
        if (handle < 0) {
            add("The security list in " + escaped(dir_) + " cannot be opened to read it.",
                "See that SECLIST.IDX and SECLIST.DAT are readable plain files, or restore " +
                    std::string(kListBackup) + ".");
            return false;
        }
        const std::string base = store::securityListBase(dir_);
        const store::KeyedFileReport report =
            store::checkKeyedFile(base + ".IDX", base + ".DAT", store::kSecurityRecordLength);
        // Entries are taken only from a list that passed the check, as a walk through a damaged
        // one could miss or invent tickers and lead to false findings about price files.
        if (!report.sound()) {
            static_cast<void>(store::closeSecurityList(list));  // opened to read
            std::string faults;
            // At most kFaultsShown faults are quoted and the rest counted: with five, the text
            // holds three joined by semicolons and ends in "; and 2 more".
            for (std::size_t k = 0; k < std::min(kFaultsShown, report.faults.size()); ++k)
                faults += (k == 0 ? "" : "; ") + report.faults[k];
            if (report.faults.size() > kFaultsShown)
                faults += "; and " + std::to_string(report.faults.size() - kFaultsShown) + " more";
            add("The security list breaks the rules of its format: " + faults + ".",
                "Restore " + std::string(kListBackup) + ".");
            return false;
        }
        tickers_ = listedTickers(list);
        static_cast<void>(store::closeSecurityList(list));  // opened to read
        // Set only here, so the count stays 0 when the list is missing, unreadable or unsound.
        result_.securities = static_cast<int>(tickers_.size());
        return true;
    }

    // Stops at the first obstacle that hides the file's contents: no usable file name, no file, no
    // valid header. Past those, the two checks on dates are independent and can both report.
    void checkEntry(const std::string& ticker) {
        const std::string shown = escaped(ticker);
        const std::string file = store::priceFileName(dir_, ticker);
        if (file.empty()) {
            // The price file of TEMP in TEMP.DAT is told of with the scratch file.
            if (platform::sameNameIgnoringCase(ticker, "TEMP")) return;
            add("The list's entry " + shown +
                    " is no ticker that can name a price file (it names one of the suite's own "
                    "files, or holds no plain file name).",
                "Restore " + std::string(kListBackup) + ".");
            return;
        }
        const std::string name = escaped(file);
        // Asked separately because readPriceFileAt returns nothing both for a missing file and for
        // a damaged one, and the remedies differ.
        if (!platform::findFile(file).found) {
            add(shown + " is in the list, but its price file " + name + " is missing.",
                "Restore " + name + " from a backup; without one, ctrv remove " + shown +
                    " takes the entry out.");
            return;
        }
        const std::optional<PriceFileContents> contents = readPriceFileAt(file, lastMarketDate_);
        if (!contents) {
            add(name + " of " + shown +
                    " cannot be read or has no price file header (its marker or dates are "
                    "damaged).",
                "Restore " + name + " from a backup.");
            return;
        }
        // Counts files whose header could be read, including those that get a finding below.
        ++result_.priceFiles;
        const store::MarketDate last = contents->header.lastDate;
        // `days` holds a date after the header's only if the day rules accepted it, so a refresh
        // can raise the header to it. If the header says day 100, day 101 is accepted and day 102
        // refused, this finding names 101 and the next one 102.
        if (!contents->days.empty() && contents->days.back().date > last)
            add(name + ": days with data lie after the header's last date " +
                    store::formatDate(last) + " (up to " + isoDate(contents->days.back().date) +
                    "), so the chart and the data file reduction do not see them.",
                "ctrv refresh " + shown + ".");
        if (!contents->passedOver.empty()) {
            // Refused days are collected in slot order, so the front one is the earliest.
            const ImpossibleDay& firstBad = contents->passedOver.front();
            add(name + ": " + std::to_string(contents->passedOver.size()) +
                    " day(s) after the header's last date cannot be days of the price data (the "
                    "first " +
                    isoDate(firstBad.day.date) + ": " + firstBad.why +
                    "); ctrv export and ctrv refresh pass them over.",
                "The data file reduction (entry 3 of the ctrv menu, which refreshes the last "
                "dates first) rewrites the file up to its last date without them.");
        }
    }

    void scratchFiles() {
        leftOver(store::workFileName(dir_),
                 "is left by an interrupted change of a price file; it holds nothing the price "
                 "files lack (the next change deletes it)");
        // There are three outcomes: no scratch file adds nothing, a partial copy is described
        // here, and any other state takes its wording from the store's own notice.
        const store::ScratchCheck scratch = store::checkScratchFile(dir_);
        const std::string name = escaped(store::scratchFileName(dir_));
        if (scratch.state == store::ScratchState::kPartialCopy) {
            add(name +
                    " is a partial copy left by an interrupted data file reduction; it holds "
                    "nothing the price files lack (the next reduction deletes it).",
                "Delete it (rm " + escaped(platform::hostPath(store::scratchFileName(dir_))) +
                    ").");
        } else if (scratch.state != store::ScratchState::kNone) {
            const store::ScratchNotice notice = store::scratchNotice(scratch, dir_);
            add(escaped(notice.what), escaped(notice.todo));
        }
    }

    // Price files of the data directory that no entry names.
    void keptFiles() {
        // Holds the tickers exactly as the list gives them, so the lookups below are
        // case-sensitive and need the upper-cased names.
        const std::set<std::string> listed(tickers_.begin(), tickers_.end());
        std::error_code error;
        // With the error code, a directory that cannot be opened gives an empty walk instead of an
        // exception.
        for (const fs::directory_entry& e :
             fs::directory_iterator(platform::hostPath(dir_), error)) {
            std::string name = e.path().filename().string();
            // Folds ASCII letters only, whatever the locale, so abc.dat on the host is compared as
            // ABC.DAT.
            std::transform(name.begin(), name.end(), name.begin(), [](char c) {
                return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            });
            // Five is one character plus ".DAT". The length test comes first because the
            // subtraction would wrap round for a name shorter than four.
            if (name.size() < 5 || name.substr(name.size() - 4) != ".DAT") continue;
            const std::optional<std::string> ticker =
                normalisedTicker(name.substr(0, name.size() - 4));
            // Skips names that are no ticker and those for which priceFileName gives no path,
            // which cannot be a security's price file.
            if (!ticker || store::priceFileName(dir_, *ticker).empty()) continue;
            // CONXX.DAT is the file of CON as well as of CONXX.
            const std::string device = ticker->size() == 5 ? ticker->substr(0, 3) : "";
            if (listed.count(*ticker) > 0 ||
                (!device.empty() && store::priceFileName("", device) == name &&
                 listed.count(device) > 0))
                continue;
            keptFile(*ticker, store::priceFileName(dir_, *ticker));
        }
    }

    // Only whether the file opens with a valid header matters here; the days read are dropped.
    // That decides between listing the file again and moving it away.
    void keptFile(const std::string& ticker, const std::string& file) {
        const std::string shown = escaped(ticker);
        if (readPriceFileAt(file, lastMarketDate_))
            add(escaped(file) + " is a price file that no entry of the list names.",
                "ctrv add " + shown + " --existing lists it again with its prices.");
        else
            add(escaped(file) +
                    " has no price file header and no entry names it; it stands in the way of "
                    "ctrv add " +
                    shown + ".",
                "Move it out of the data directory.");
    }

    std::string dir_;
    store::MarketDate lastMarketDate_;
    // Filled by readList once the list has passed its check, and empty until then.
    std::vector<std::string> tickers_;
    SuiteCheck result_;
};

}  // namespace

SuiteCheck checkSuite(const store::SystemParameters& parameters, store::MarketDate lastMarketDate) {
    return Checker(parameters, lastMarketDate).run();
}

}  // namespace ctrv
