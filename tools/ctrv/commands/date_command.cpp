/*
 * Prints the day number of a typed date, or of today when none is given. Help and bad arguments
 * are settled before the date is read, and the result goes out as a bare number on one line, so a
 * shell can put it straight into another program's arguments.
 */
#include <ostream>

#include "tools/ctrv/commands/suite_commands.h"
#include "tools/ctrv/suite/date_text.h"
#include "tools/ctrv/suite/escaped_text.h"

namespace ctrv {

namespace {

const char* const kDateHelp =
    "Usage: ctrv date [DATE]\n"
    "Prints the day number of DATE (YYYY-MM-DD, MM/DD/YYYY or MM/DD/YY; default: today), the\n"
    "form in which datamod and plotmod take the market date when started by hand: day 0 is\n"
    "Monday 31 December 1979, and each calendar day adds 1. The launcher passes the last\n"
    "trading day on or before the market date it shows. Example, the chart in a window:\n"
    "  plotmod S $(ctrv date 1990-06-15) 0 0 3 5 1 --console=window\n";

}  // namespace

int runDate(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const ToolArguments parsed = parseToolArguments(arguments, {}, 0, 1);
    if (const CommandStart s = startCommand("date", kDateHelp, parsed, out, err); !s.goOn)
        return s.status;
    const std::optional<ToolContext> context = commandContext("date", parsed, err);
    if (!context) return 2;
    store::MarketDate day = context->today;
    // Today stands unless a date was typed: 1980-01-01 prints 1 and 1990-06-15 prints 3819, a
    // Friday, as day 0 is a Monday.
    if (!parsed.positional.empty()) {
        const std::optional<store::MarketDate> typed = parseDateText(parsed.positional[0]);
        if (!typed) {
            err << "ctrv date: " << escaped(parsed.positional[0]) << " is no date (" << kDateForms
                << ")\n";
            return 2;
        }
        day = *typed;
    }
    out << day << '\n';
    return 0;
}

}  // namespace ctrv
