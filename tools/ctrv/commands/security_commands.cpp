/*
 * Adds securities to the list, takes them out and prints them, keeping list and price files in
 * step. runAdd and runRemove settle what was typed, load the suite, and open the list to change
 * it; a ListCloser then holds it open until they return. runAdd hands the change itself to
 * addKeptFile or addNew, which turn the outcome into a message and a status. runRemove takes the
 * entry out before it deletes the file, so a run that stops between the two can be finished by a
 * second one. runList copies the entries, closes the list and then reads the price files one by
 * one.
 */
#include <array>
#include <ostream>

#include "common/store/security_list.h"
#include "platform/file_services.h"
#include "tools/ctrv/commands/list_access.h"
#include "tools/ctrv/commands/suite_commands.h"
#include "tools/ctrv/suite/date_text.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/holiday_rules.h"
#include "tools/ctrv/suite/price_changes.h"
#include "tools/ctrv/suite/suite_files.h"
#include "tools/ctrv/suite/ticker_rules.h"

namespace ctrv {

namespace {

// The limits told here are kept elsewhere: typedTicker judges the ticker, nameRefusal the name,
// and runAdd the first date. A change to one of them needs this text changed with it.
const char* const kAddHelp =
    "Usage: ctrv add TICKER NAME [--first DATE]\n"
    "       ctrv add TICKER --existing\n"
    "Adds a security to the list of the suite directory (the current directory), status A,\n"
    "and makes its empty price file, whose first day is DATE (YYYY-MM-DD, MM/DD/YYYY or\n"
    "MM/DD/YY; a trading day from 1980 to today), by default the last trading day on or before\n"
    "today. Its prices are then typed in the launcher's daily price entry, or read with ctrv\n"
    "import. The price file is made whole before the list names it.\n"
    "  TICKER      1 to 8 letters and digits, at most one \"-\" (not first) followed by one\n"
    "              letter or digit; small letters are taken as capitals\n"
    "  NAME        1 to 35 printable characters (quote it when it holds blanks)\n"
    "  --existing  list again the price file that the data directory keeps for TICKER (ctrv\n"
    "              remove keeps it), with the name, status and first date of its header\n";

const char* const kRemoveHelp =
    "Usage: ctrv remove TICKER [--delete-file]\n"
    "Takes the security out of the list; with --delete-file its price file goes too (also\n"
    "when an interrupted remove left the file of a security the list no longer holds).\n";

const char* const kListHelp =
    "Usage: ctrv list\n"
    "The securities of the list in ticker order: ticker, name, status, the first and last date\n"
    "of the price file's header, and the days with data (a close above 0). It only reads, so it\n"
    "works in a read-only suite too.\n";

// Text as long as the width or longer is returned whole, never cut, so it pushes the rest of its
// row to the right.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// The complaint of a change of the data directory that failed.
void tellFailure(std::ostream& err, std::string_view command, const std::string& what,
                 ChangeProblem problem, const std::string& dataDirectory, const std::string& left) {
    err << failureLine(command, what, problem, "the data directory " + dataDirectory, left);
}

// Lists a kept price file again. listKeptFile makes the change, and the rest tells its outcome.
int addKeptFile(store::KeyedFileState& list, const std::string& dataDirectory,
                const std::string& ticker, std::ostream& out, std::ostream& err) {
    const std::string file = escaped(store::priceFileName(dataDirectory, ticker));
    const AddResult r = listKeptFile(list, dataDirectory, ticker);
    switch (r.outcome) {
        case AddOutcome::kAdded: {
            // Read after the change and just for the message: if the file cannot be read now, the
            // details are left out and the status stays 0.
            const std::optional<PriceFileContents> kept = readPriceFile(dataDirectory, ticker);
            out << "Listed " << ticker << " again with its price file " << file;
            if (kept)
                out << " (" << escaped(kept->header.name) << "), first date "
                    << store::formatDate(kept->header.firstDate) << ", " << kept->days.size()
                    << " day(s)";
            out << ".\n";
            return 0;
        }
        case AddOutcome::kNoFile:
            err << "ctrv add: the data directory keeps no price file " << file << " of " << ticker
                << "; ctrv add " << ticker << " NAME makes a new one; nothing changed\n";
            return 2;
        // Status 1 here but 2 in addNew: here the damaged file is the very one asked for, there it
        // merely stands in the way of a new one.
        case AddOutcome::kFileDamaged:
            err << "ctrv add: " << file
                << " has no price file header; restore it from a backup; nothing changed\n";
            return 1;
        // These outcomes have no message of their own and get the general one below, with its
        // reason taken from `r.problem`. Without a default case, a compiler that checks switches
        // can point out an outcome added later.
        case AddOutcome::kFileKept:
        case AddOutcome::kNotAdded:
            break;
    }
    tellFailure(err, "add", ticker + " was not listed", r.problem, dataDirectory,
                "the list is as it was");
    return 1;
}

// Makes a new security through addSecurity, which reports a file already there as kFileKept or
// kFileDamaged; neither is overwritten. The name is printed as typed, because runAdd has put it
// through nameRefusal.
int addNew(store::KeyedFileState& list, const std::string& dataDirectory,
           const NewSecurity& security, std::ostream& out, std::ostream& err) {
    const std::string& ticker = security.ticker;
    const std::string file = escaped(store::priceFileName(dataDirectory, ticker));
    const AddResult r = addSecurity(list, dataDirectory, security);
    switch (r.outcome) {
        case AddOutcome::kAdded:
            out << "Added " << ticker << " (" << security.name << "), first date "
                << store::formatDate(security.firstDate) << ".\n";
            return 0;
        case AddOutcome::kFileKept:
            // ctrv remove keeps the file unless told otherwise; its prices are not to be lost.
            err << "ctrv add: the data directory keeps a price file of " << ticker
                << " though the list lacks it (ctrv remove leaves it); ctrv add " << ticker
                << " --existing lists it again with its prices; nothing changed\n";
            return 2;
        case AddOutcome::kFileDamaged:
            err << "ctrv add: " << file
                << " is in the way and has no price file header; move it out of the data "
                   "directory, then run ctrv add again; nothing changed\n";
            return 2;
        case AddOutcome::kNoFile:
        case AddOutcome::kNotAdded:
            break;
    }
    tellFailure(err, "add", ticker + " was not added", r.problem, dataDirectory,
                "the list and the data directory are as they were");
    return 1;
}

}  // namespace

int runAdd(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    // The flag tells whether an option takes a value: --first does, --existing does not. The 1 and
    // 2 in the next call are the fewest and the most plain arguments.
    constexpr std::array<OptionRule, 2> kOptions{{{"first", true}, {"existing", false}}};
    ToolArguments parsed = parseToolArguments(arguments, kOptions, 1, 2);
    const bool kept = parsed.has("existing");
    // The parser cannot know that --existing changes how many arguments are needed, so that is
    // settled here. "ctrv add ABC" parses, but lacks a NAME; "ctrv add XYZ NAME --existing" parses
    // too, but has one too many. An error the parser found is not replaced, and a call for help is
    // left alone.
    if (parsed.error.empty() && !parsed.help) {
        if (kept && (parsed.positional.size() > 1 || parsed.has("first")))
            parsed.error = "--existing takes the name and the first date from the price file";
        else if (!kept && parsed.positional.size() < 2)
            parsed.error = "too few arguments";
    }
    if (const CommandStart s = startCommand("add", kAddHelp, parsed, out, err); !s.goOn)
        return s.status;
    const std::optional<ToolContext> context = commandContext("add", parsed, err);
    if (!context) return 2;
    const std::optional<std::string> ticker = typedTicker("add", parsed.positional[0], err, true);
    if (!ticker) return 2;
    // Reading the second argument is in bounds because fewer than two without --existing were
    // refused above. With --existing the name stays empty and what nameRefusal says of it is
    // ignored.
    const std::string name = kept ? "" : parsed.positional[1];
    if (const std::string refusal = nameRefusal(name); !kept && !refusal.empty()) {
        err << "ctrv add: " << refusal << '\n';
        return 2;
    }
    const std::optional<std::string> firstText = parsed.value("first");
    const std::optional<store::MarketDate> firstTyped =
        firstText ? parseDateText(*firstText) : std::nullopt;
    // Reads `*firstText`, so it may be called only when --first was given. Both calls keep to
    // that, since `firstTyped` is never set without `firstText`.
    auto refuseFirst = [&] {
        err << "ctrv add: "
            << dateOptionRefusal("first", "a trading day from 1980-01-01 to today", *firstText)
            << '\n';
        return 2;
    };
    // Text that is no date is refused before the suite is loaded. Whether a date is a trading day
    // has to wait, because that takes the suite's holiday table.
    if (firstText && !firstTyped) return refuseFirst();
    const std::optional<store::SystemParameters> suite = loadSuite("add", err);
    if (!suite) return 1;
    const ToolCalendar calendar = toolCalendar(suite->holidayTable, context->today);
    // The default when --first is absent. On a Sunday after a Friday holiday it is the Thursday,
    // if that was a trading day. With --existing it goes unused.
    store::MarketDate first = tradingDayOnOrBefore(calendar, context->today);
    if (firstTyped) {
        // Both ends of the range are allowed: the earliest price date and today itself pass, if
        // they are trading days.
        if (!isTradingDay(calendar, *firstTyped) || *firstTyped < kEarliestPriceDate ||
            *firstTyped > context->today)
            return refuseFirst();
        first = *firstTyped;
    }

    store::KeyedFileState list;
    if (openListToChange("add", suite->dataDirectory, list, err) < 0) return 1;
    const ListCloser closer{list};
    store::SecurityFieldTexts texts;
    // Comes before the two ways to add part, so that neither lists a ticker twice.
    if (store::findSecurity(list, *ticker, texts) == 1) {
        err << "ctrv add: " << *ticker << " is in the security list already ("
            << escaped(texts[store::kNameField]) << "); nothing changed\n";
        return 2;
    }
    if (kept) return addKeptFile(list, suite->dataDirectory, *ticker, out, err);
    return addNew(list, suite->dataDirectory, {*ticker, name, first, "A", {}}, out, err);
}

int runRemove(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    constexpr std::array<OptionRule, 1> kOptions{{{"delete-file", false}}};
    const ToolArguments parsed = parseToolArguments(arguments, kOptions, 1, 1);
    if (const CommandStart s = startCommand("remove", kRemoveHelp, parsed, out, err); !s.goOn)
        return s.status;
    const std::optional<std::string> ticker = typedTicker("remove", parsed.positional[0], err);
    if (!ticker) return 2;
    const std::optional<store::SystemParameters> suite = loadSuite("remove", err);
    if (!suite) return 1;
    const std::string& dataDirectory = suite->dataDirectory;
    store::KeyedFileState list;
    if (openListToChange("remove", dataDirectory, list, err) < 0) return 1;
    const ListCloser closer{list};
    const std::string file = store::priceFileName(dataDirectory, *ticker);
    const bool deleteFile = parsed.has("delete-file");
    // An empty file name counts as no file, so nothing is looked up or deleted for it. The answer
    // is taken before the list changes and serves all the decisions below.
    const bool fileThere = !file.empty() && platform::findFile(file).found;
    const bool listed = listsSecurity(list, *ticker);
    // A remove stopped between the entry and the file left the file that was to go.
    if (!listed && !(deleteFile && fileThere)) return unknownTicker("remove", *ticker, err);
    // A ticker that is not listed skips the deletion and goes on to its leftover file. For a
    // listed one any result but 1 ends the run here, before the price file is touched.
    if (listed && store::deleteSecurity(list, *ticker) != 1) {
        tellFailure(err, "remove", "cannot take " + *ticker + " out of the security list",
                    problemOf(dataDirectory, kListChangeRoom), dataDirectory,
                    "it stays listed and the suite is as it was");
        return 1;
    }
    const std::string done = listed ? "Removed " + *ticker + " from the security list"
                                    : *ticker + " was not in the security list";
    // Just a listed ticker gets here, since one not listed came past the check above with a file
    // to delete. The message has three endings: file kept, no file though its deletion was asked
    // for, or nothing more to say.
    if (!deleteFile || !fileThere) {
        out << done;
        if (fileThere)
            out << "; its price file is kept (ctrv add " << *ticker
                << " --existing lists it again)";
        else if (deleteFile)
            out << "; it had no price file";
        out << ".\n";
        return 0;
    }
    // The entry is already out of the list when this fails, so `out` still says what was done
    // while the status is 1. Running the same command again then takes the path of a ticker not
    // listed and tries the file once more.
    if (platform::deleteFile(file) != 0) {
        out << done << ".\n";
        tellFailure(err, "remove", "cannot delete " + escaped(file), problemOf(dataDirectory, 0),
                    dataDirectory, "the file is kept");
        return 1;
    }
    out << done << (listed ? " and deleted its price file.\n" : "; deleted its price file.\n");
    return 0;
}

// Prints one row for each entry, in the order in which the list gives them.
int runList(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const ToolArguments parsed = parseToolArguments(arguments, {}, 0, 0);
    if (const CommandStart s = startCommand("list", kListHelp, parsed, out, err); !s.goOn)
        return s.status;
    const std::optional<ToolContext> context = commandContext("list", parsed, err);
    if (!context) return 2;
    const std::optional<store::SystemParameters> suite = loadSuite("list", err);
    if (!suite) return 1;
    store::KeyedFileState list;
    if (openListToRead("list", suite->dataDirectory, list, err) < 0) return 1;
    // Holds its own copies of the texts, because `texts` is filled anew at each step and the list
    // is closed before the rows are printed.
    struct Entry {
        std::string ticker, name, status;
    };
    std::vector<Entry> entries;
    {
        const ListCloser closer{list};
        store::SecurityFieldTexts texts;
        std::string ticker;
        for (int r = store::firstSecurity(list, ticker, texts); r != 0;
             r = store::nextSecurity(list, ticker, texts))
            entries.push_back({ticker, texts[store::kNameField], texts[store::kStatusField]});
    }
    if (entries.empty()) {
        out << "The security list is empty; ctrv add or ctrv import adds a security.\n";
        return 0;
    }
    // Each width is the longest text plus a gap: 8 characters of ticker and 1 blank, 35 of name
    // and 1, and below 8 of a date such as 10/02/26 and 2. The blanks in the heading's last part
    // follow the widths 4, 10 and 10 used in the rows, so they must change together.
    out << padded("TICKER", 9) << padded("NAME", 36) << "ST  FIRST     LAST      DAYS\n";
    for (const Entry& e : entries) {
        out << padded(escaped(e.ticker), 9) << padded(escaped(e.name), 36)
            << padded(escaped(e.status), 4);
        const std::optional<PriceFileContents> file =
            readPriceFile(suite->dataDirectory, e.ticker, context->today);
        // A security whose file is missing or cannot be read keeps its row, and the status stays
        // 0.
        if (!file) {
            out << "(no price file)\n";
            continue;
        }
        out << padded(store::formatDate(file->header.firstDate), 10)
            << padded(store::formatDate(file->header.lastDate), 10) << file->days.size() << '\n';
    }
    return 0;
}

}  // namespace ctrv
