/*
 * Turns the arguments of ctrv scan into a request or an error text. Each argument is looked up in
 * a table of options; a match passes its value to the entry's function, which writes the request
 * and returns an empty string on success. What matches nothing is collected and handed to the
 * platform's own parser after the loop. An error in a table option therefore ends the parsing at
 * once, while a stray ticker or --csv beside --tsv is found only at the end.
 */
#include "tools/ctrv/scan/scan_request.h"

#include <array>
#include <charconv>
#include <string_view>

#include "platform/options.h"
#include "tools/ctrv/suite/date_text.h"
#include "tools/ctrv/suite/escaped_text.h"

namespace ctrv {

const char* const kScanHelp =
    "Usage: ctrv scan [--date DATE] [--min N] [--side up|down|both]\n"
    "                 [--sort up|down|change|ticker] [--all] [--csv|--tsv] [--columns LIST]\n"
    "Rates every active security of the list as the chart rates the last day of its window:\n"
    "the window ending on DATE is loaded, the passes, the indicators and the expert rules run,\n"
    "and the last day with data is rated, with exactly the numbers ctrv values prints for it.\n"
    "One row a security: ticker, name, date, close, change (percent since the day before with\n"
    "data), upRating and downRating (whole percent, as the rating box shows them),\n"
    "marketPhase (1 to 6) and ruleMessages (the fired rules' numbers joined by '+').\n"
    "Securities that cannot be rated (no price file, no data up to DATE, no days at all) are\n"
    "listed after the table with the reason (on standard error with --csv or --tsv), and the\n"
    "exit status is then 1.\n"
    "Run it in the suite directory, as ctrv values.\n"
    "  --date DATE    the day the windows end on (YYYY-MM-DD, MM/DD/YYYY or MM/DD/YY); by\n"
    "                 default the last market date, the trading day on or before today\n"
    "  --min N        only the rows whose rating (see --side) is N or more (0 to 100)\n"
    "  --side SIDE    the rating --min looks at: up, down or both (either; the default)\n"
    "  --sort KEY     the rows' order: up or down (the rating, highest first), change\n"
    "                 (largest first) or ticker (the list's order; the default)\n"
    "  --all          inactive securities too\n"
    "  --csv, --tsv   comma- or tab-separated values with a header row, for a spreadsheet\n"
    "  --columns LIST the columns, separated by commas: ticker, name, change and every column\n"
    "                 of ctrv values (ctrv values --help), for example\n"
    "                 --columns ticker,upRating,rsi,mfi10\n"
    "Example: ctrv scan --min 70 --side up --sort up\n";

namespace {

// The order here is the order of the printed columns. The list is only a starting value: --columns
// replaces it whole rather than adding to it.
const std::vector<std::string> kDefaultColumns{
    "ticker",   "name",       "date",        "close",        "change",
    "upRating", "downRating", "marketPhase", "ruleMessages",
};

// The words an option takes, in the order the help names them.
template <typename Value>
struct Word {
    std::string_view text;
    Value value;
};
constexpr std::array<Word<ScanSide>, 3> kSides{{
    {"both", ScanSide::kBoth},
    {"up", ScanSide::kUp},
    {"down", ScanSide::kDown},
}};
// Only four of the sort orders have a word here, so the orders by name, date, close, phase and
// rules cannot be asked for with --sort.
constexpr std::array<Word<ScanOrder>, 4> kOrders{{
    {"up", ScanOrder::kUp},
    {"down", ScanOrder::kDown},
    {"change", ScanOrder::kChange},
    {"ticker", ScanOrder::kTicker},
}};

// Sets `value` and returns an empty string when `text` is exactly one of the words, case included.
// Otherwise `value` stays as it was and the error lists the words gathered on the way, which are
// complete because no word ended the loop early.
template <typename Value, std::size_t N>
std::string takeWord(const std::array<Word<Value>, N>& words, std::string_view option,
                     std::string_view text, Value& value) {
    std::string known;
    for (const Word<Value>& w : words) {
        if (w.text == text) {
            value = w.value;
            return {};
        }
        // The element's address tells whether it is the last, which works because the loop takes
        // it by reference. For kSides the text grows from "both" to "both, up" to "both, up or
        // down".
        known += known.empty() ? "" : (&w == &words.back() ? " or " : ", ");
        known += w.text;
    }
    return "--" + std::string(option) + " wants " + known + ", not " + escaped(text);
}

// A text that is no date also clears a date set by an earlier option, since the parse result is
// assigned before it is tested.
std::string takeDate(std::string_view option, std::string_view text,
                     std::optional<store::MarketDate>& date) {
    date = parseDateText(text);
    return date ? std::string() : dateOptionRefusal(option, "a date", text);
}

std::string takeMinimum(std::string_view text, int& minimum) {
    // The end test refuses trailing text, so "70%" and "7.5" fail although their first digits
    // parse. A number too large for an int comes back as an error, and -5 parses but fails the
    // range test. A refused number such as 300 is already in `minimum` by then, so the error has
    // to be looked at before the request.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minimum);
    if (error == std::errc() && end == text.data() + text.size() && minimum >= 0 && minimum <= 100)
        return {};
    return "--min wants a whole percent from 0 to 100, not " + escaped(text);
}

// Replaces the list with the names in `text`, in their order; whether such columns exist is not
// tested here. An empty text, a doubled comma and a comma at either end each give an empty name
// and are refused.
std::string takeColumns(std::string_view text, std::vector<std::string>& columns) {
    columns.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Without a further comma the count is npos, which takes the rest of the text.
        // "ticker,rsi" gives "ticker" from the comma at 6, then "rsi" from position 7.
        columns.emplace_back(text.substr(start, comma == text.npos ? comma : comma - start));
        if (columns.back().empty())
            return "--columns wants column names separated by commas, not " + escaped(text);
        if (comma == text.npos) return {};
        start = comma + 1;
    }
}

// One option of the command: whether it takes a value, and how the request takes it.
struct ScanOption {
    std::string_view name;
    bool takesValue;
    // Returns an error text, or an empty string when the value was taken. A plain function pointer
    // is enough because the table's lambdas capture nothing, and it lets the table be constexpr.
    std::string (*take)(ScanRequest& r, std::string_view value);
};
constexpr std::array<ScanOption, 10> kOptions{{
    {"date", true, [](ScanRequest& r, std::string_view v) { return takeDate("date", v, r.date); }},
    {"today", true,
     [](ScanRequest& r, std::string_view v) { return takeDate("today", v, r.today); }},
    {"min", true, [](ScanRequest& r, std::string_view v) { return takeMinimum(v, r.minimum); }},
    {"side", true,
     [](ScanRequest& r, std::string_view v) { return takeWord(kSides, "side", v, r.side); }},
    {"sort", true,
     [](ScanRequest& r, std::string_view v) { return takeWord(kOrders, "sort", v, r.order); }},
    {"columns", true, [](ScanRequest& r, std::string_view v) { return takeColumns(v, r.columns); }},
    {"all", false,
     [](ScanRequest& r, std::string_view) {
         r.all = true;
         return std::string();
     }},
    {"csv", false,
     [](ScanRequest& r, std::string_view) {
         r.format = ScanFormat::kCsv;
         return std::string();
     }},
    {"tsv", false,
     [](ScanRequest& r, std::string_view) {
         r.format = ScanFormat::kTsv;
         return std::string();
     }},
    {"help", false,
     [](ScanRequest& r, std::string_view) {
         r.help = true;
         return std::string();
     }},
}};

// Matches whole names only, so an abbreviated option is not found here. The empty name of an
// argument without leading dashes matches no entry.
const ScanOption* findOption(std::string_view name) {
    for (const ScanOption& o : kOptions)
        if (o.name == name) return &o;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& defaultScanColumns() {
    return kDefaultColumns;
}

ParsedScan parseScanArguments(const std::vector<std::string>& arguments) {
    ParsedScan parsed;
    ScanRequest& r = parsed.request;
    r.columns = kDefaultColumns;
    // The request keeps only the format set last, so these two remember whether both options were
    // given, in whichever order.
    bool csv = false, tsv = false;
    // The suite's console options are taken and ignored, as ctrv values does: no screen here.
    std::vector<std::string> rest{"ctrv"};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view a = arguments[i];
        const std::size_t eq = a.find('=');
        // For "--min=70" the sign is at 5, so the name is the 3 characters from position 2 and the
        // value starts at 6. Without a sign, npos as the count takes everything after the dashes.
        const std::string_view name =
            a.substr(0, 2) == "--" ? a.substr(2, eq == a.npos ? eq : eq - 2) : std::string_view();
        const ScanOption* option = findOption(name);
        if (option == nullptr) {
            // Tickers, single-dash arguments and unknown options wait here in their order for the
            // platform's parser.
            rest.emplace_back(a);
            continue;
        }
        std::string_view value;
        if (option->takesValue && eq != a.npos) {
            value = a.substr(eq + 1);
        } else if (option->takesValue) {
            if (i + 1 == arguments.size()) {
                parsed.error = "--" + std::string(name) + " wants a value; see ctrv scan --help";
                return parsed;
            }
            // The next argument is the value whatever it looks like: "--date --all" tries "--all"
            // as a date and is refused. The increment also keeps the loop from reading it as an
            // option. `name` still views the option's own string, which stays put because the
            // arguments are const.
            value = arguments[++i];
        } else if (eq != a.npos) {
            parsed.error = "--" + std::string(name) + " takes no value";
            return parsed;
        }
        csv = csv || name == "csv";
        tsv = tsv || name == "tsv";
        parsed.error = option->take(r, value);
        if (!parsed.error.empty()) return parsed;
    }
    // These pointers lead into the strings of `rest`, so `rest` must not change until the
    // platform's parser is done. Its first entry stands in the program name's place.
    std::vector<const char*> argv;
    for (const std::string& s : rest)
        argv.push_back(s.c_str());
    const platform::CommandLine line =
        platform::parseCommandLine(static_cast<int>(argv.size()), argv.data());
    // Help may have been asked for through either parser. It can be set together with an error,
    // and both are then returned.
    r.help = r.help || line.options.help;
    if (!line.error.empty())
        parsed.error = escaped(line.error);  // it may quote the option as typed
    else if (!line.arguments.empty())
        parsed.error = "scan takes no ticker (it rates the whole list); see ctrv scan --help";
    else if (csv && tsv)
        parsed.error = "--csv and --tsv exclude each other";
    return parsed;
}

}  // namespace ctrv
