#include <array>
#include <ostream>

#include "common/store/security_list.h"
#include "platform/file_services.h"
#include "tools/ctrv/commands/suite_commands.h"
#include "tools/ctrv/suite/date_text.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/holiday_rules.h"
#include "tools/ctrv/suite/price_history.h"
#include "tools/ctrv/suite/suite_files.h"
#include "tools/ctrv/suite/ticker_rules.h"

namespace ctrv {

namespace {

const char* const kAddHelp =
    "Usage: ctrv add TICKER NAME [--first DATE]\n"
    "Adds a security to the list of the suite directory (the current directory), status A,\n"
    "and makes its empty price file, whose first day is DATE (YYYY-MM-DD, MM/DD/YYYY or\n"
    "MM/DD/YY; a trading day from 1980 to today), by default the last trading day on or before\n"
    "today. Its prices are then typed in the launcher's daily price entry, or read with ctrv\n"
    "import.\n"
    "  TICKER  1 to 8 letters and digits, at most one \"-\" (not first) followed by one letter\n"
    "          or digit; small letters are taken as capitals\n"
    "  NAME    1 to 35 printable characters (quote it when it holds blanks)\n";

const char* const kRemoveHelp =
    "Usage: ctrv remove TICKER [--delete-file]\n"
    "Takes the security out of the list; with --delete-file its price file goes too.\n";

const char* const kListHelp =
    "Usage: ctrv list\n"
    "The securities of the list in ticker order: ticker, name, status, the first and last date\n"
    "of the price file's header, and the days with data (a close above 0).\n";

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// The list of the suite, open (only to read it for `toRead`); negative and the complaint when
// there is none.
int openList(const char* command, const std::string& dataDirectory, store::KeyedFileState& list,
             std::ostream& err, bool toRead = false) {
    store::SecurityFieldTexts texts;
    const int handle = toRead ? store::openSecurityListToRead(list, dataDirectory)
                              : store::openSecurityList(list, dataDirectory, texts);
    if (handle == store::kJournalNeedsRecovery)
        err << "ctrv " << command << ": the security list in " << escaped(dataDirectory)
            << " needs recovery from a change that was cut short; run ctrv add or ctrv remove "
               "where the data directory is writable, which puts it back first\n";
    else if (handle == -platform::kAccessDenied && store::securityListExists(dataDirectory))
        err << "ctrv " << command << ": the security list in " << escaped(dataDirectory)
            << " cannot be changed: the data directory (or the list) is read-only\n";
    else if (handle < 0)
        err << noListComplaint(command, dataDirectory);
    return handle;
}

}  // namespace

int runAdd(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    constexpr std::array<OptionRule, 1> kOptions{{{"first", true}}};
    const ToolArguments parsed = parseToolArguments(arguments, kOptions, 2, 2);
    if (const CommandStart s = startCommand("add", kAddHelp, parsed, out, err); !s.goOn)
        return s.status;
    std::string error;
    const std::optional<ToolContext> context = makeToolContext(parsed, error);
    const std::optional<std::string> ticker = normalisedTicker(parsed.positional[0]);
    const std::string& name = parsed.positional[1];
    if (!context) {
        err << "ctrv add: " << error << '\n';
        return 2;
    }
    if (!ticker) {
        err << "ctrv add: " << tickerRefusal(parsed.positional[0]) << '\n';
        return 2;
    }
    if (const std::string refusal = nameRefusal(name); !refusal.empty()) {
        err << "ctrv add: " << refusal << '\n';
        return 2;
    }
    const std::optional<std::string> firstText = parsed.value("first");
    const std::optional<store::MarketDate> firstTyped =
        firstText ? parseDateText(*firstText) : std::nullopt;
    auto refuseFirst = [&] {
        err << "ctrv add: "
            << dateOptionRefusal("first", "a trading day from 1980-01-01 to today", *firstText)
            << '\n';
        return 2;
    };
    if (firstText && !firstTyped) return refuseFirst();
    const std::optional<store::SystemParameters> suite = loadSuite("add", err);
    if (!suite) return 1;
    const ToolCalendar calendar = toolCalendar(suite->holidayTable, context->today);
    store::MarketDate first = tradingDayOnOrBefore(calendar, context->today);
    if (firstTyped) {
        if (!isTradingDay(calendar, *firstTyped) || *firstTyped < kEarliestPriceDate ||
            *firstTyped > context->today)
            return refuseFirst();
        first = *firstTyped;
    }

    store::KeyedFileState list;
    if (openList("add", suite->dataDirectory, list, err) < 0) return 1;
    store::SecurityFieldTexts texts;
    int status = 0;
    if (store::findSecurity(list, *ticker, texts) == 1) {
        err << "ctrv add: " << *ticker << " is in the security list already ("
            << escaped(texts[store::kNameField]) << "); nothing changed\n";
        status = 2;
    } else if (platform::findFile(store::priceFileName(suite->dataDirectory, *ticker)).found) {
        // ctrv remove keeps the file unless told otherwise; its prices are not to be lost.
        err << "ctrv add: the data directory keeps a price file of " << *ticker
            << " though the list lacks it (ctrv remove leaves it); ctrv add " << *ticker
            << " --existing lists it again with its prices; nothing changed\n";
        status = 2;
    } else if (!addSecurity(list, suite->dataDirectory, *ticker, name, first)) {
        err << "ctrv add: cannot write the security list or the price file of " << *ticker
            << "; is the data directory writable and the disk not full?\n";
        status = 1;
    } else {
        out << "Added " << *ticker << " (" << name << "), first date " << store::formatDate(first)
            << ".\n";
    }
    store::closeSecurityList(list);
    return status;
}

int runRemove(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    constexpr std::array<OptionRule, 1> kOptions{{{"delete-file", false}}};
    const ToolArguments parsed = parseToolArguments(arguments, kOptions, 1, 1);
    if (const CommandStart s = startCommand("remove", kRemoveHelp, parsed, out, err); !s.goOn)
        return s.status;
    const std::optional<std::string> ticker = normalisedTicker(parsed.positional[0]);
    if (!ticker) {
        err << "ctrv remove: " << tickerRefusal(parsed.positional[0]) << '\n';
        return 2;
    }
    const std::optional<store::SystemParameters> suite = loadSuite("remove", err);
    if (!suite) return 1;
    store::KeyedFileState list;
    if (openList("remove", suite->dataDirectory, list, err) < 0) return 1;
    store::SecurityFieldTexts texts;
    int status = 0;
    if (store::findSecurity(list, *ticker, texts) != 1) {
        err << "ctrv remove: " << *ticker
            << " is not in the security list; ctrv list shows the securities it holds\n";
        status = 2;
    } else if (store::deleteSecurity(list, *ticker) != 1) {
        err << "ctrv remove: cannot take " << *ticker
            << " out of the security list; is the data directory writable?\n";
        status = 1;
    } else {
        out << "Removed " << *ticker << " from the security list";
        if (parsed.has("delete-file")) {
            const int deleted =
                platform::deleteFile(store::priceFileName(suite->dataDirectory, *ticker));
            out << (deleted == 0 ? " and deleted its price file" : "; it had no price file");
        }
        out << ".\n";
    }
    store::closeSecurityList(list);
    return status;
}

int runList(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const ToolArguments parsed = parseToolArguments(arguments, {}, 0, 0);
    if (const CommandStart s = startCommand("list", kListHelp, parsed, out, err); !s.goOn)
        return s.status;
    const std::optional<store::SystemParameters> suite = loadSuite("list", err);
    if (!suite) return 1;
    store::KeyedFileState list;
    if (openList("list", suite->dataDirectory, list, err, true) < 0) return 1;
    struct Entry {
        std::string ticker, name, status;
    };
    std::vector<Entry> entries;
    store::SecurityFieldTexts texts;
    std::string ticker;
    for (int r = store::firstSecurity(list, ticker, texts); r != 0;
         r = store::nextSecurity(list, ticker, texts))
        entries.push_back({ticker, texts[store::kNameField], texts[store::kStatusField]});
    store::closeSecurityList(list);

    if (entries.empty()) {
        out << "The security list is empty; ctrv add or ctrv import adds a security.\n";
        return 0;
    }
    out << padded("TICKER", 9) << padded("NAME", 36) << "ST  FIRST     LAST      DAYS\n";
    for (const Entry& e : entries) {
        out << padded(escaped(e.ticker), 9) << padded(escaped(e.name), 36)
            << padded(escaped(e.status), 4);
        const std::optional<PriceFileContents> file = readPriceFile(suite->dataDirectory, e.ticker);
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
