/*
 * Computes a year's exchange holidays and stores them in the suite's parameter file, then lists
 * what was stored. The year is settled first, the suite is loaded as a test that it is usable, and
 * the parameter block is read, given the new table and written back. The listing comes last, so it
 * appears only when the write has succeeded.
 */
#include <array>
#include <charconv>
#include <ostream>

#include "platform/file_services.h"
#include "tools/ctrv/commands/suite_commands.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/holiday_rules.h"
#include "tools/ctrv/suite/suite_files.h"

namespace ctrv {

namespace {

const char* const kHolidaysHelp =
    "Usage: ctrv holidays [YEAR]\n"
    "Writes the ten exchange holidays of YEAR (1981 to 2068; default: this year, or the next\n"
    "year once this year's Labor Day has passed) into the holiday table of SYSPARMS.IDX in the\n"
    "suite directory, in date order, and lists them. A holiday the year does not keep (New\n"
    "Year's Day on a Saturday, Juneteenth before 2022) keeps its place as an empty entry, so\n"
    "that the eighth entry is always Labor Day and the programs' holiday reminder falls due\n"
    "once it has passed. SYSPARMS.IDX is written whole beside the old one and then takes its\n"
    "place.\n";

}  // namespace

int runHolidays(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const ToolArguments parsed = parseToolArguments(arguments, {}, 0, 1);
    if (const CommandStart s = startCommand("holidays", kHolidaysHelp, parsed, out, err); !s.goOn)
        return s.status;
    const std::optional<ToolContext> context = commandContext("holidays", parsed, err);
    if (!context) return 2;
    int year = holidayYearFor(context->today);
    if (!parsed.positional.empty()) {
        const std::string& text = parsed.positional[0];
        // The whole text must be the number: 2027x stops at the x and is refused, as are an empty
        // text and a number too large for an int.
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), year);
        if (failure != std::errc() || end != text.data() + text.size() ||
            year < kFirstHolidayYear || year > kLastHolidayYear) {
            err << "ctrv holidays: the year must be a number from " << kFirstHolidayYear << " to "
                << kLastHolidayYear << ", not " << escaped(text) << '\n';
            return 2;
        }
    }
    // The loaded parameters are not used; a suite that fails to load ends the run before its block
    // is touched.
    if (!loadSuite("holidays", err)) return 1;
    std::optional<ParameterBlock> block = readParameterBlock();
    if (!block) {
        err << "ctrv holidays: cannot read SYSPARMS.IDX; is it readable?\n";
        return 1;
    }
    const store::HolidayTable holidays = exchangeHolidays(year);
    // Changes the block in memory; the file keeps its old table until the write below.
    putHolidayTable(*block, holidays);
    // The new file is made beside the old one, so the directory itself has to be writable.
    if (!platform::folderWritable(".")) {
        err << readOnlyRefusal("holidays", "the suite directory");
        return 1;
    }
    if (const ChangeProblem p = writeParameterBlock(*block, true); p != ChangeProblem::kNone) {
        err << failureLine("holidays", "cannot write SYSPARMS.IDX", p, "the suite directory",
                           "the holiday table is as it was");
        return 1;
    }
    // Place k of the table belongs to name k, so an empty entry must keep its place. For 2021
    // Juneteenth has no date and prints as not kept.
    for (std::size_t k = 0; k < holidays.size(); ++k) {
        if (holidays[k] > 0)
            out << store::formatDate(holidays[k]) << "  " << kHolidayNames[k] << '\n';
        else
            out << "--/--/--  " << kHolidayNames[k] << " (not kept in " << year << ")\n";
    }
    return 0;
}

}  // namespace ctrv
