/*
 * Makes a suite directory and fills it with sample securities whose histories are computed from
 * one end date. Control goes through initSuite, which is handed the filling step as a callback, so
 * the securities are written as part of making the suite and a failure there comes back as a
 * status. The filling step skips securities that are listed already, which is what lets a stopped
 * run be continued with the same command.
 */
#include <array>
#include <ostream>
#include <sstream>

#include "common/store/security_list.h"
#include "tools/ctrv/commands/list_access.h"
#include "tools/ctrv/commands/suite_commands.h"
#include "tools/ctrv/suite/date_text.h"
#include "tools/ctrv/suite/demo_history.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/price_changes.h"
#include "tools/ctrv/suite/suite_files.h"

namespace ctrv {

namespace fs = std::filesystem;

namespace {

const char* const kDemoHelp =
    "Usage: ctrv demo [DIR] [--end DATE] [--data SUBDIR]\n"
    "Makes DIR (default: the current directory) a suite directory as ctrv init does and fills\n"
    "it with six sample securities: about three years of synthetic daily prices (on\n"
    "sixteenths of a dollar) ending with the last trading day before today, or before DATE.\n"
    "One rises, one falls, one keeps to a range, one moves in waves, one halves in a day as\n"
    "an unadjusted 2-for-1 split shows, and one is inactive (status I, no data for its last\n"
    "half year). The same end date always gives the same files. A demo that was stopped is\n"
    "finished by running it again.\n";

// The six securities, each price file made whole with its history before its list entry. A
// security listed already was written whole by a demo stopped later on, and is kept.
int writeDemoSecurities(const std::string& dataDirectory, store::MarketDate end,
                        std::ostream& err) {
    store::KeyedFileState list;
    if (openListToChange("demo", dataDirectory, list, err) < 0) return 1;
    // Closes the list on each way out below, the early returns included.
    const ListCloser closer{list};
    // The histories are all drawn from this one run of trading days.
    const std::vector<store::MarketDate> days = demoTradingDays(end, kDemoDays);
    for (const DemoSecurity& demo : kDemoSecurities) {
        store::SecurityFieldTexts texts;
        if (store::findSecurity(list, demo.ticker, texts) == 1) continue;
        // The first date stays 0 here because it is known only once the history is made; it is set
        // below from the first day.
        NewSecurity security{std::string(demo.ticker), std::string(demo.name), 0,
                             demo.character == DemoCharacter::kInactive ? "I" : "A",
                             demoHistory(demo, days)};
        // An empty history has no first day to take, so front() must not be reached.
        if (security.days.empty()) return 1;
        security.firstDate = security.days.front().date;
        const AddResult r = addSecurity(list, dataDirectory, security);
        if (r.outcome == AddOutcome::kAdded) continue;
        // A file of this name that the list does not know is left for the user to move, with
        // status 2; other failures give 1.
        if (r.outcome == AddOutcome::kFileKept || r.outcome == AddOutcome::kFileDamaged) {
            err << "ctrv demo: the data directory keeps a file "
                << escaped(store::priceFileName(dataDirectory, demo.ticker))
                << " that is not this demo's; move it out of the data directory, then run "
                   "ctrv demo again\n";
            return 2;
        }
        err << failureLine("demo", "cannot write the security " + std::string(demo.ticker),
                           r.problem, "the data directory " + dataDirectory,
                           "the directory is no suite yet");
        return 1;
    }
    return 0;
}

}  // namespace

int runDemo(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    constexpr std::array<OptionRule, 2> kOptions{{{"end", true}, {"data", true}}};
    const ToolArguments parsed = parseToolArguments(arguments, kOptions, 0, 1);
    if (const CommandStart s = startCommand("demo", kDemoHelp, parsed, out, err); !s.goOn)
        return s.status;
    const std::optional<ToolContext> context = commandContext("demo", parsed, err);
    if (!context) return 2;
    store::MarketDate end = context->today;
    if (auto text = parsed.value("end")) {
        const std::optional<store::MarketDate> date = parseDateText(*text);
        // The first date accepted is 1991-01-01; 1990-12-31 is refused, as is text that is no
        // date.
        if (!date || *date < store::marketDateOf(1991, 1, 1)) {
            err << "ctrv demo: " << dateOptionRefusal("end", "a date after 1990", *text) << '\n';
            return 2;
        }
        end = *date;
    }
    const fs::path dir = parsed.positional.empty() ? fs::path(".") : fs::path(parsed.positional[0]);
    // The report of initSuite is held back and printed only after success, so a run that fails
    // there does not show it.
    std::ostringstream made;
    const int status = initSuite("demo", dir, parsed.value("data").value_or("DATA"), *context, made,
                                 err, [&](const std::string& dataDirectory) {
                                     return writeDemoSecurities(dataDirectory, end, err);
                                 });
    if (status != 0) return status;
    // Worked out again from the same end and length as in the callback, so the span printed
    // matches the days the histories were made from.
    const std::vector<store::MarketDate> days = demoTradingDays(end, kDemoDays);
    out << made.str() << "Added " << kDemoSecurities.size() << " sample securities, "
        << store::formatDate(days.front()) << " to " << store::formatDate(days.back()) << ".\n";
    return 0;
}

}  // namespace ctrv
