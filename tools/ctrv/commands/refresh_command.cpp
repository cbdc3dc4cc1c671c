#include <ostream>

#include "common/store/security_list.h"
#include "tools/ctrv/commands/suite_commands.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/price_history.h"
#include "tools/ctrv/suite/suite_files.h"
#include "tools/ctrv/suite/ticker_rules.h"

namespace ctrv {

namespace {

const char* const kRefreshHelp =
    "Usage: ctrv refresh [TICKER]\n"
    "Brings the last date in the header of each price file of the list (or of TICKER's) up\n"
    "to its latest day with a close above 0; the daily price entry does not keep it. A last\n"
    "date is never lowered. The launcher does this after every daily price entry.\n";

}  // namespace

int runRefresh(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const ToolArguments parsed = parseToolArguments(arguments, {}, 0, 1);
    if (const CommandStart s = startCommand("refresh", kRefreshHelp, parsed, out, err); !s.goOn)
        return s.status;
    std::optional<std::string> ticker;
    if (!parsed.positional.empty()) {
        ticker = normalisedTicker(parsed.positional[0]);
        if (!ticker) {
            err << "ctrv refresh: " << tickerRefusal(parsed.positional[0]) << '\n';
            return 2;
        }
    }
    const std::optional<store::SystemParameters> suite = loadSuite("refresh", err);
    if (!suite) return 1;
    if (!ticker) {
        const int raised = refreshAllLastDates(suite->dataDirectory);
        if (raised < 0) {
            err << noListComplaint("refresh", suite->dataDirectory);
            return 1;
        }
        out << "Raised the last date of " << raised << " price file(s).\n";
        return 0;
    }
    if (!isListed(suite->dataDirectory, *ticker)) {
        err << "ctrv refresh: " << *ticker
            << " is not in the security list; ctrv list shows the securities it holds\n";
        return 2;
    }
    const int raised = refreshLastDate(suite->dataDirectory, *ticker);
    if (raised < 0) {
        err << "ctrv refresh: the price file of " << *ticker
            << " cannot be read or written; is it in the data directory "
            << escaped(suite->dataDirectory) << " and writable?\n";
        return 1;
    }
    out << (raised == 1 ? "Raised" : "Kept") << " the last date of " << *ticker << ".\n";
    return 0;
}

}  // namespace ctrv
