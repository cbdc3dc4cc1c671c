/*
 * Writes one security's stored days as CSV to the output stream, while refusals and counts of days
 * left out go to the error stream, so redirected output holds nothing but CSV. The date range is
 * settled before the suite is touched; then the ticker is looked up in the list, the price file is
 * read, and its days pass first the range and then the holiday table. Days the reader has already
 * passed over arrive as a separate list and are only counted.
 */
#include <array>
#include <ostream>

#include "common/store/security_list.h"
#include "tools/ctrv/commands/list_access.h"
#include "tools/ctrv/commands/suite_commands.h"
#include "tools/ctrv/suite/date_text.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/price_csv.h"
#include "tools/ctrv/suite/price_history.h"
#include "tools/ctrv/suite/suite_files.h"
#include "tools/ctrv/suite/ticker_rules.h"

namespace ctrv {

namespace {

const char* const kExportHelp =
    "Usage: ctrv export TICKER [--from DATE] [--to DATE]\n"
    "Writes the days of TICKER's price file that have data (a close above 0) as CSV on\n"
    "standard output: Date (YYYY-MM-DD), High, Low, Close (decimals, exactly as stored) and\n"
    "Volume (shares), oldest first, the form ctrv import reads back. Days that the holiday\n"
    "table makes holidays are left out, as the chart leaves them out, and counted on standard\n"
    "error; so are days after the header's last date that cannot be days of the price data\n"
    "(a negative price, a high below its low, a date after today), which ctrv check lists.\n"
    "It only reads, so it works in a read-only suite too.\n"
    "Example: ctrv export ABC --from 2024-01-02 > abc.csv\n"
    "  --from DATE, --to DATE  only the days from / up to DATE\n";

}  // namespace

int runExport(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    constexpr std::array<OptionRule, 2> kOptions{{{"from", true}, {"to", true}}};
    const ToolArguments parsed = parseToolArguments(arguments, kOptions, 1, 1);
    if (const CommandStart s = startCommand("export", kExportHelp, parsed, out, err); !s.goOn)
        return s.status;
    const std::optional<ToolContext> context = commandContext("export", parsed, err);
    if (!context) return 2;
    const std::optional<std::string> ticker = typedTicker("export", parsed.positional[0], err);
    if (!ticker) return 2;
    // The ends of the signed 16-bit range, so a missing option leaves its side open.
    store::MarketDate from = -32768, to = 32767;
    // Pairs each option with the variable it sets, so both go through the same reading and
    // refusal.
    for (auto [option, bound] : {std::pair{"from", &from}, std::pair{"to", &to}}) {
        if (auto text = parsed.value(option)) {
            const std::optional<store::MarketDate> date = parseDateText(*text);
            if (!date) {
                err << "ctrv export: " << dateOptionRefusal(option, "a date", *text) << '\n';
                return 2;
            }
            *bound = *date;
        }
    }
    // Equal bounds are allowed and give a single day.
    if (from > to) {
        err << "ctrv export: --from " << isoDate(from) << " is after --to " << isoDate(to)
            << "; swap them\n";
        return 2;
    }
    const std::optional<store::SystemParameters> suite = loadSuite("export", err);
    if (!suite) return 1;
    {
        // The list is needed just for the lookup; this block closes it before the price file is
        // read.
        store::KeyedFileState list;
        if (openListToRead("export", suite->dataDirectory, list, err) < 0) return 1;
        const ListCloser closer{list};
        // Asking the list matters because a removed security can leave its price file behind, and
        // that file could still be read.
        if (!listsSecurity(list, *ticker)) return unknownTicker("export", *ticker, err);
    }
    const std::optional<PriceFileContents> file =
        readPriceFile(suite->dataDirectory, *ticker, context->today);
    if (!file) {
        err << "ctrv export: the price file of " << *ticker
            << " cannot be read; is it in the data directory " << escaped(suite->dataDirectory)
            << "?\n";
        return 1;
    }
    out << kCsvHeader << '\n';
    int holidays = 0;
    for (const PriceDay& day : file->days) {
        // The range test comes first, so a holiday outside the range is not counted.
        if (day.date < from || day.date > to) continue;
        if (store::isTradingDay(day.date, suite->holidayTable))
            out << csvRowText(day) << '\n';
        else
            ++holidays;
    }
    // This count covers the whole file, not just the range asked for. Neither note changes the
    // status, which stays 0.
    if (!file->passedOver.empty())
        err << "ctrv export: left out " << file->passedOver.size()
            << " day(s) after the last date that cannot be days of the price data; ctrv check "
               "lists them\n";
    if (holidays > 0)
        err << "ctrv export: left out " << holidays
            << " day(s) with data that the holiday table makes holidays\n";
    return 0;
}

}  // namespace ctrv
