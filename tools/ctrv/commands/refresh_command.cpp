/*
 * Raises the last date in the headers of price files, for one ticker or for the whole list.
 * runRefresh settles the arguments, the context and the suite first, then opens the list just long
 * enough to learn which tickers to do, and closes it before the first price file is touched.
 * refreshOne does one file, counts it when its date was raised and puts what stopped it on `err`.
 * A file that fails does not end the run: the others are still done, and the status is 1 at the
 * end.
 */
#include <ostream>

#include "common/store/security_list.h"
#include "tools/ctrv/commands/list_access.h"
#include "tools/ctrv/commands/suite_commands.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/price_history.h"
#include "tools/ctrv/suite/suite_files.h"

namespace ctrv {

namespace {

const char* const kRefreshHelp =
    "Usage: ctrv refresh [TICKER]\n"
    "Brings the last date in the header of each price file of the list (or of TICKER's) up\n"
    "to its latest day with a close above 0; the daily price entry does not keep it. A last\n"
    "date is never lowered, and it is changed in one block write. Days after it that cannot be\n"
    "days of the price data (a negative price, a high below its low, a date after today) are\n"
    "passed over and counted; ctrv check lists them. The launcher does this after every daily\n"
    "price entry.\n";

// One file's refresh, with what stopped it on `err`: false when a write failed, or when `only`
// names it and it cannot be read (in a refresh of the whole list a file that cannot be read is
// passed over: it has no last date to raise).
bool refreshOne(const std::string& dataDirectory, const std::string& ticker,
                store::MarketDate today, bool only, int& raised, std::ostream& err) {
    const LastDateChange change = refreshLastDate(dataDirectory, ticker, today);
    if (change.passedOver > 0)
        err << "ctrv refresh: passed over " << change.passedOver << " day(s) of " << ticker
            << " after its last date that cannot be days of the price data; ctrv check lists "
               "them\n";
    // `change.raised` has three readings: 1 is a date raised, 0 a date that could stay, which is a
    // success too, and a negative value a file that was not refreshed.
    if (change.raised == 1) ++raised;
    if (change.raised >= 0) return true;
    const std::string file = store::priceFileName(dataDirectory, ticker);
    // Negative without a problem means that no write failed: there was no usable file to begin
    // with.
    if (change.problem == ChangeProblem::kNone) {
        err << "ctrv refresh: the price file " << escaped(file) << " of " << ticker
            << " is missing or has no price file header" << (only ? "" : "; passed over")
            << "; ctrv check tells what to do\n";
        return !only;
    }
    err << failureLine("refresh", "the last date of " + ticker + " was not raised", change.problem,
                       "the price file " + file, "it is as it was");
    return false;
}

}  // namespace

int runRefresh(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const ToolArguments parsed = parseToolArguments(arguments, {}, 0, 1);
    if (const CommandStart s = startCommand("refresh", kRefreshHelp, parsed, out, err); !s.goOn)
        return s.status;
    const std::optional<ToolContext> context = commandContext("refresh", parsed, err);
    if (!context) return 2;
    std::optional<std::string> ticker;
    if (!parsed.positional.empty()) {
        // No `toAdd` here, so the name of a suite file passes this step and is refused by
        // listsSecurity below.
        ticker = typedTicker("refresh", parsed.positional[0], err);
        if (!ticker) return 2;
    }
    const std::optional<store::SystemParameters> suite = loadSuite("refresh", err);
    if (!suite) return 1;
    const std::string& dataDirectory = suite->dataDirectory;
    std::vector<std::string> tickers;
    {
        // Opened to change it: a change a stopped program left unfinished is put back first.
        store::KeyedFileState list;
        if (openListToChange("refresh", dataDirectory, list, err) < 0) return 1;
        // Made after the open succeeded and declared after `list`, so it closes an open list while
        // `list` still exists.
        const ListCloser closer{list};
        if (ticker && !listsSecurity(list, *ticker)) return unknownTicker("refresh", *ticker, err);
        tickers = ticker ? std::vector<std::string>{*ticker} : listedTickers(list);
    }
    int raised = 0;
    bool allMade = true;
    for (const std::string& t : tickers)
        if (!refreshOne(dataDirectory, t, context->today, ticker.has_value(), raised, err))
            allMade = false;
    // With one ticker `raised` is 0 or 1, and a failure leaves `out` empty. A whole refresh prints
    // its count even then: of 5 files with 2 raised and 1 failed write it says 2 and gives status
    // 1.
    if (ticker && allMade)
        out << (raised == 1 ? "Raised" : "Kept") << " the last date of " << *ticker << ".\n";
    else if (!ticker)
        out << "Raised the last date of " << raised << " price file(s).\n";
    return allMade ? 0 : 1;
}

}  // namespace ctrv
