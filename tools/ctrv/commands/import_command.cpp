/*
 * Brings CSV rows into a security's price file, and into the list when the security is new. The
 * input is read and parsed before the list is opened; then row problems from the parser and from
 * the calendar are merged by line number, and the rows on lines without a problem go on. Nothing
 * is written until the checks have passed or --skip-bad has accepted the loss. A new security goes
 * through addSecurity, a listed one through writeDays, and the summary follows only a successful
 * write.
 */
#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "common/store/security_list.h"
#include "platform/file_services.h"
#include "tools/ctrv/commands/list_access.h"
#include "tools/ctrv/commands/suite_commands.h"
#include "tools/ctrv/suite/date_text.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/price_changes.h"
#include "tools/ctrv/suite/price_csv.h"
#include "tools/ctrv/suite/suite_files.h"
#include "tools/ctrv/suite/ticker_rules.h"

namespace ctrv {

namespace {

const char* const kImportHelp =
    "Usage: ctrv import TICKER FILE [--name NAME] [--skip-bad]\n"
    "Reads daily prices from the CSV file FILE (- for standard input) into the price file of\n"
    "TICKER, in the suite directory (the current directory).\n"
    "The first line names the columns, in any case and order: Date, High, Low, Close and\n"
    "Volume (in shares); other columns, such as Open, are passed over. Fields are separated\n"
    "by commas, or by semicolons (then a decimal comma is read too); dates are YYYY-MM-DD or\n"
    "MM/DD/YYYY; prices are decimals such as 12.375.\n"
    "Prices are kept to ten-thousandths of a dollar (more decimals are rounded, and said so),\n"
    "volumes to hundreds of shares.\n"
    "A security not yet in the list is added (named NAME, by default its ticker) with a price\n"
    "file starting on the earliest row. Days the file holds already are replaced, and listed.\n"
    "The header's last date moves forward to the latest row, never back. A new price file is\n"
    "made whole before the list names it; a changed one is made whole beside the old one and\n"
    "then takes its place, so an interrupted import leaves the file as it was or as it is meant\n"
    "to be.\n"
    "The whole file is checked first: rows that cannot be read, fall on a weekend or a\n"
    "holiday of the holiday table, lie before 1980, after today or before the price file's\n"
    "first date, repeat a date, have a high below the low, or prices or volumes not above 0\n"
    "or too large, are listed with their line numbers, and then nothing is written.\n"
    "  --name NAME  the name of a security the list does not have yet (up to 35 characters)\n"
    "  --skip-bad   import the good rows all the same (the bad ones are still listed)\n";

std::optional<std::string> readInput(const std::string& file) {
    std::ostringstream text;
    // An empty input sets the string stream's fail bit, but str() still returns an empty text;
    // only a file that will not open gives no value.
    if (file == "-") {
        text << std::cin.rdbuf();
        return text.str();
    }
    // Binary mode hands the parser the bytes as they are, line ends included.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    text << in.rdbuf();
    return text.str();
}

// Every problem of the file, in line order, on `err`; the lines that have one.
std::set<int> reportProblems(const std::string& file, std::vector<CsvProblem> problems,
                             std::ostream& err) {
    // The list holds the parser's problems followed by the calendar's; a stable sort mixes them by
    // line and keeps that order within a line.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const CsvProblem& a, const CsvProblem& b) { return a.line < b.line; });
    // A set, so a line with two problems prints twice but counts as one bad row.
    std::set<int> lines;
    for (const CsvProblem& p : problems) {
        err << escaped(file) << ":" << p.line << ": " << p.message << '\n';
        lines.insert(p.line);
    }
    return lines;
}

// The rows that replace other prices the file holds for their day.
std::vector<const CsvRow*> replacingRows(const std::vector<CsvRow>& rows,
                                         const std::vector<PriceDay>& held) {
    std::map<store::MarketDate, StoredRecord> byDate;
    for (const PriceDay& day : held)
        byDate.emplace(day.date, day.stored);
    // These pointers lead into the caller's rows, which must outlive them and not be resized.
    std::vector<const CsvRow*> replacing;
    for (const CsvRow& row : rows) {
        // Compares what would be stored, not what was typed: a price that rounds to the record
        // already held is no replacement, so importing the same file again reports none.
        const auto found = byDate.find(row.date);
        if (found != byDate.end() && found->second != storedRecord(row.record))
            replacing.push_back(&row);
    }
    return replacing;
}

// The rows as the days the price file is to hold.
std::vector<PriceDay> daysOf(const std::vector<CsvRow>& rows) {
    std::vector<PriceDay> days;
    for (const CsvRow& row : rows)
        days.push_back({row.date, row.record, storedRecord(row.record)});
    return days;
}

// A new security with its rows: 0, or the status of the refusal or failure told on `err`.
int importNew(store::KeyedFileState& list, const std::string& dataDirectory,
              const NewSecurity& security, std::ostream& err) {
    const std::string& ticker = security.ticker;
    const AddResult r = addSecurity(list, dataDirectory, security);
    // No default case, so a compiler that checks switches over enums can point out an outcome
    // added later. Refusals the user can settle return 2; the last two outcomes share the failure
    // line below and return 1.
    switch (r.outcome) {
        case AddOutcome::kAdded:
            return 0;
        case AddOutcome::kFileKept:
            err << "ctrv import: the data directory keeps a price file of " << ticker
                << " that the list lacks (ctrv remove leaves it); ctrv add " << ticker
                << " --existing lists it again, then import into it; nothing imported\n";
            return 2;
        case AddOutcome::kFileDamaged:
            err << "ctrv import: " << escaped(store::priceFileName(dataDirectory, ticker))
                << " is in the way and has no price file header; move it out of the data "
                   "directory, then import again; nothing imported\n";
            return 2;
        case AddOutcome::kNoFile:
        case AddOutcome::kNotAdded:
            break;
    }
    err << failureLine("import", ticker + " was not imported", r.problem,
                       "the data directory " + dataDirectory,
                       "the list and the data directory are as they were");
    return 1;
}

}  // namespace

// Exit status 2 stands for what the user typed or can settle, such as a bad ticker, file or row; 1
// for trouble with the suite or with writing.
int runImport(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    constexpr std::array<OptionRule, 2> kOptions{{{"name", true}, {"skip-bad", false}}};
    const ToolArguments parsed = parseToolArguments(arguments, kOptions, 2, 2);
    if (const CommandStart s = startCommand("import", kImportHelp, parsed, out, err); !s.goOn)
        return s.status;
    const std::optional<ToolContext> context = commandContext("import", parsed, err);
    if (!context) return 2;
    const std::optional<std::string> ticker =
        typedTicker("import", parsed.positional[0], err, true);
    if (!ticker) return 2;
    const std::string& file = parsed.positional[1];
    const std::optional<std::string> name = parsed.value("name");
    if (name && !nameRefusal(*name).empty()) {
        err << "ctrv import: " << nameRefusal(*name) << '\n';
        return 2;
    }
    const std::optional<store::SystemParameters> suite = loadSuite("import", err);
    if (!suite) return 1;
    // Read in full before the list is opened, so waiting on standard input does not hold the list
    // open.
    const std::optional<std::string> text = readInput(file);
    if (!text) {
        err << "ctrv import: cannot read " << escaped(file) << '\n';
        return 2;
    }
    const CsvTable table = parsePriceCsv(*text);
    // An error here concerns the file as a whole; faults of single rows are in table.problems and
    // wait for the merge below.
    if (!table.error.empty()) {
        err << "ctrv import: " << escaped(file) << ": " << table.error << "; nothing imported\n";
        return 2;
    }

    store::KeyedFileState list;
    if (openListToChange("import", suite->dataDirectory, list, err) < 0) return 1;
    // Closes the list on the returns below; it stays open through the write because adding a
    // security changes it.
    const ListCloser closer{list};

    store::SecurityFieldTexts texts;
    const bool listed = store::findSecurity(list, *ticker, texts) == 1;
    // The field texts describe the entry only when the security was found, so listed is tested
    // before they are read.
    if (listed && name && *name != texts[store::kNameField])
        err << "ctrv import: " << *ticker << " is in the list already as \""
            << escaped(texts[store::kNameField])
            << "\"; --name is not used (the ticker symbol change of the menu renames)\n";
    // Past the next block existing has a value exactly when listed is true; the code below tests
    // one or the other.
    std::optional<PriceFileContents> existing;
    if (listed) {
        existing = readPriceFile(suite->dataDirectory, *ticker, context->today);
        if (!existing) {
            err << "ctrv import: " << *ticker << " is in the list but its price file "
                << escaped(store::priceFileName(suite->dataDirectory, *ticker))
                << " cannot be read or has no price file header; restore it from a backup, or "
                   "take the security out with ctrv remove "
                << *ticker << " --delete-file and import again; nothing imported\n";
            return 1;
        }
    }

    std::vector<CsvProblem> problems = table.problems;
    // A security not listed has no first date yet, so its rows are not held against one; the
    // earliest good row will set it.
    const std::optional<store::MarketDate> firstDate =
        existing ? std::optional(existing->header.firstDate) : std::nullopt;
    const std::vector<CsvProblem> calendar =
        checkRowDates(table.rows, suite->holidayTable, firstDate, context->today);
    problems.insert(problems.end(), calendar.begin(), calendar.end());
    const std::set<int> badLines = reportProblems(file, problems, err);
    // A problem condemns the whole line, whichever check found it.
    std::vector<CsvRow> good;
    for (const CsvRow& row : table.rows)
        if (badLines.count(row.line) == 0) good.push_back(row);
    // All or nothing unless --skip-bad is given: one bad row among 500 stops the import with
    // status 2.
    if (!badLines.empty() && !parsed.has("skip-bad")) {
        err << "ctrv import: " << badLines.size()
            << " bad row(s); nothing imported. Mend them, or import the good rows with "
               "--skip-bad\n";
        return 2;
    }
    // Also reached when --skip-bad leaves no row. The steps below need at least one, since they
    // dereference the earliest and latest.
    if (good.empty()) {
        err << "ctrv import: " << escaped(file) << " has no rows to import; nothing imported\n";
        return 2;
    }

    // The rows may come in whatever order the file has them. Both results are iterators into good,
    // which must not change from here on.
    const auto [earliest, latest] = std::minmax_element(
        good.begin(), good.end(), [](const CsvRow& a, const CsvRow& b) { return a.date < b.date; });
    const std::vector<const CsvRow*> replacing =
        existing ? replacingRows(good, existing->days) : std::vector<const CsvRow*>{};
    if (!listed) {
        // The name falls back to the ticker, and the file starts on the earliest row: rows for
        // 2027-01-06 and 2027-01-04 give a first date of 2027-01-04.
        const NewSecurity security{*ticker, name.value_or(*ticker), earliest->date, "A",
                                   daysOf(good)};
        if (const int status = importNew(list, suite->dataDirectory, security, err); status != 0)
            return status;
    } else if (const ChangeProblem p =
                   writeDays(suite->dataDirectory, *ticker, daysOf(good), latest->date);
               p != ChangeProblem::kNone) {
        err << failureLine("import", "the price file of " + *ticker + " was not changed", p,
                           "the price file " + store::priceFileName(suite->dataDirectory, *ticker),
                           "it is as it was");
        return 1;
    }
    // Reported only now, since a failed write has replaced nothing.
    for (const CsvRow* row : replacing)
        out << escaped(file) << ":" << row->line << ": replaced the prices held for "
            << isoDate(row->date) << '\n';
    const long rounded = std::count_if(good.begin(), good.end(),
                                       [](const CsvRow& row) { return row.pricesRounded; });
    // The parts after the dates appear only when their count is above 0: Imported 3 day(s) of ABC,
    // 2027-01-04 to 2027-01-06; 1 replaced other prices.
    out << "Imported " << good.size() << " day(s) of " << *ticker << ", " << isoDate(earliest->date)
        << " to " << isoDate(latest->date);
    if (!replacing.empty()) out << "; " << replacing.size() << " replaced other prices";
    if (rounded > 0) out << "; " << rounded << " had prices rounded to ten-thousandths";
    if (!badLines.empty()) out << "; " << badLines.size() << " bad row(s) passed over";
    out << ".\n";
    return 0;
}

}  // namespace ctrv
