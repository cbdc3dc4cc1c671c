#include <array>
#include <ostream>
#include <sstream>

#include "common/store/security_list.h"
#include "tools/ctrv/commands/suite_commands.h"
#include "tools/ctrv/suite/date_text.h"
#include "tools/ctrv/suite/demo_history.h"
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
    "half year). The same end date always gives the same files.\n";

// Writes one security's list entry and price file: false when either cannot be written.
bool writeDemoSecurity(store::KeyedFileState& list, const std::string& dataDirectory,
                       const DemoSecurity& security, const std::vector<store::MarketDate>& days) {
    const std::vector<PriceDay> history = demoHistory(security, days);
    const std::string_view status = security.character == DemoCharacter::kInactive ? "I" : "A";
    if (history.empty() || !addSecurity(list, dataDirectory, security.ticker, security.name,
                                        history.front().date, status))
        return false;
    store::PriceFileHeader header;
    const int handle = store::openPriceFile(dataDirectory, security.ticker, header);
    if (handle < 0) return false;
    store::PriceFileCaches caches;
    for (const PriceDay& day : history)
        store::copyDailyRecord(caches, handle, header.firstDate, day.date, day.record);
    return store::copyDailyRecord(caches, handle, 0, 0, {}) == 0;
}

}  // namespace

int runDemo(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    constexpr std::array<OptionRule, 2> kOptions{{{"end", true}, {"data", true}}};
    const ToolArguments parsed = parseToolArguments(arguments, kOptions, 0, 1);
    if (const CommandStart s = startCommand("demo", kDemoHelp, parsed, out, err); !s.goOn)
        return s.status;
    std::string error;
    const std::optional<ToolContext> context = makeToolContext(parsed, error);
    if (!context) {
        err << "ctrv demo: " << error << '\n';
        return 2;
    }
    store::MarketDate end = context->today;
    if (auto text = parsed.value("end")) {
        const std::optional<store::MarketDate> date = parseDateText(*text);
        if (!date || *date < store::marketDateOf(1991, 1, 1)) {
            err << "ctrv demo: " << dateOptionRefusal("end", "a date after 1990", *text) << '\n';
            return 2;
        }
        end = *date;
    }
    const fs::path dir = parsed.positional.empty() ? fs::path(".") : fs::path(parsed.positional[0]);
    std::ostringstream made;
    if (const int status =
            initSuite("demo", dir, parsed.value("data").value_or("DATA"), *context, made, err);
        status != 0)
        return status;

    ScopedDirectory inside(dir);
    const std::optional<store::SystemParameters> suite = loadSuite("demo", err);
    if (!inside.entered() || !suite) return 1;
    store::KeyedFileState list;
    store::SecurityFieldTexts texts;
    if (store::openSecurityList(list, suite->dataDirectory, texts) < 0) {
        err << "ctrv demo: the new security list cannot be opened; is the directory writable?\n";
        return 1;
    }
    const std::vector<store::MarketDate> days = demoTradingDays(end, kDemoDays);
    int status = 0;
    for (const DemoSecurity& security : kDemoSecurities) {
        if (!writeDemoSecurity(list, suite->dataDirectory, security, days)) {
            err << "ctrv demo: cannot write the security " << security.ticker
                << "; is the disk full?\n";
            status = 1;
            break;
        }
    }
    store::closeSecurityList(list);
    if (status == 0)
        out << made.str() << "Added " << kDemoSecurities.size() << " sample securities, "
            << store::formatDate(days.front()) << " to " << store::formatDate(days.back()) << ".\n";
    return status;
}

}  // namespace ctrv
