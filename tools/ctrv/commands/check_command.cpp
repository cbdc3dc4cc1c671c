/*
 * Runs the suite check and turns its result into text and an exit status. The arguments are
 * settled first, then the suite's parameters are loaded, and the check itself works from those
 * parameters and today's date; findings go to the output stream, refusals to the error stream.
 */
#include <ostream>

#include "tools/ctrv/commands/suite_commands.h"
#include "tools/ctrv/suite/suite_check.h"
#include "tools/ctrv/suite/suite_files.h"

namespace ctrv {

namespace {

const char* const kCheckHelp =
    "Usage: ctrv check\n"
    "Checks the suite directory (the current directory) and says what it finds, each with the\n"
    "one step that mends it: the security list against the rules of its format, a change of it\n"
    "that a stopped program left unfinished (SECLIST.JNL), every price file of the list (its\n"
    "header, marker and dates, days after its last date, days that cannot be prices), entries\n"
    "without a price file and price files without an entry, and files an interrupted run left\n"
    "(WORKFILE.TMP, TEMP.DAT, SUITE.TMP). It only reads, so it works in a read-only suite too.\n"
    "Exit status 0 when all is well, 1 when it found something.\n";

}  // namespace

int runCheck(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const ToolArguments parsed = parseToolArguments(arguments, {}, 0, 0);
    // The start step can end the run by itself, with its own status; goOn false means there is
    // nothing more to do here.
    if (const CommandStart s = startCommand("check", kCheckHelp, parsed, out, err); !s.goOn)
        return s.status;
    const std::optional<ToolContext> context = commandContext("check", parsed, err);
    if (!context) return 2;
    const std::optional<store::SystemParameters> suite = loadSuite("check", err);
    if (!suite) return 1;
    const SuiteCheck check = checkSuite(*suite, context->today);
    // Findings are printed in the order the check gives them, two lines each; with none, the
    // counts of what was looked at are shown instead and the status is 0.
    for (const Finding& f : check.findings)
        out << f.what << "\n  To mend: " << f.mend << '\n';
    if (check.findings.empty()) {
        out << "The suite is sound: " << check.securities << " securities, " << check.priceFiles
            << " price files.\n";
        return 0;
    }
    out << "Found " << check.findings.size() << " thing(s) to mend.\n";
    return 1;
}

}  // namespace ctrv
