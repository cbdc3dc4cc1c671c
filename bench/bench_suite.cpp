/*
 * Builds the data that benchmarks run on, in a temporary folder deleted along with its owner.
 * makeScratchSuite creates the folder, lets makeSuite fill a suite directory inside it, then
 * reloads the system parameters to hand back with the dates. makeSuite initialises the directory,
 * enters it, opens the security list and adds the securities one by one, each as a list entry
 * followed by its price file. The first failure ends the work, and the caller gets an empty
 * result.
 */
#include "bench/bench_suite.h"

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

#include "common/store/price_file.h"
#include "common/store/security_list.h"
#include "tools/ctrv/commands/suite_commands.h"
#include "tools/ctrv/suite/demo_history.h"
#include "tools/ctrv/suite/price_history.h"
#include "tools/ctrv/suite/suite_files.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

// At least four digits, so that the names sort as they count.
std::string fourDigits(int k) {
    const std::string digits = std::to_string(k);
    // 7 becomes "0007", while 12345 keeps its five digits. The size test comes first because 4
    // minus a larger unsigned size would wrap round to a huge count.
    return std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
}

// The sample suite's kinds of history but the inactive one: a reduction takes only active
// securities, and every security of a made suite should cost the same work.
constexpr std::size_t kActiveKinds = ctrv::kDemoSecurities.size() - 1;

// The prices of one history, copied in date order as an import does; every record must land.
bool writeHistory(std::string_view dataDirectory, std::string_view ticker,
                  const std::vector<ctrv::PriceDay>& history) {
    store::PriceFileHeader header;
    const int handle = store::openPriceFile(dataDirectory, ticker, header);
    if (handle < 0) return false;
    store::PriceFileCaches caches;
    int refused = 0;
    for (const ctrv::PriceDay& day : history)
        if (store::copyDailyRecord(caches, handle, header.firstDate, day.date, day.record) != 0)
            ++refused;
    // This closing call, with zero dates and an empty record, is made even after refusals, and a
    // non-zero result from it fails the history too.
    const int closed = store::copyDailyRecord(caches, handle, 0, 0, {});
    return refused == 0 && closed == 0;
}

bool addBenchSecurity(store::KeyedFileState& list, std::string_view dataDirectory, int k,
                      const std::vector<store::MarketDate>& days) {
    // k must be at least 1: security 1 takes kind 0, and the remainder never reaches the last
    // kind, the one left out.
    const ctrv::DemoSecurity& kind =
        ctrv::kDemoSecurities[static_cast<std::size_t>(k - 1) % kActiveKinds];
    const std::string ticker = benchTicker(k);
    const std::string name = "BENCH " + ticker + " " + std::string(kind.name.substr(0, 20));
    // The start price is scaled by 1.00 to 1.50 in steps of 0.05: k = 1 gives 1.05, k = 10 gives
    // 1.50 and k = 11 is back at 1.00.
    const ctrv::DemoSecurity security{ticker, name, kind.character,
                                      kind.startPrice * (1 + 0.05 * (k % 11)), kind.baseVolume};
    const std::vector<ctrv::PriceDay> history = ctrv::demoHistory(security, days);
    // The order matters: an empty history stops before front() is read, and the entry is added
    // before its prices are written.
    return !history.empty() &&
           ctrv::addSecurity(list, dataDirectory, ticker, name, history.front().date) &&
           writeHistory(dataDirectory, ticker, history);
}

}  // namespace

ScratchFolder::ScratchFolder(std::string_view tag) {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    std::string pattern =
        ((error ? fs::path("/tmp") : base) / ("bench-" + std::string(tag) + "-XXXXXX")).string();
    // mkdtemp replaces the X's inside the string itself, so pattern then holds the real name. On
    // failure path_ stays empty, which is what made() tests.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (made()) fs::remove_all(path_, ignored);
}

bool addOtherFiles(const fs::path& folder, int count) {
    const std::string block(512, 'x');
    for (int k = 1; k <= count; ++k) {
        std::ofstream out(folder / ("OTHER" + fourDigits(k) + ".DAT"),
                          std::ios::binary | std::ios::trunc);
        out << block;
        // Flushing brings out a failed open or write here, where it can still be returned; the
        // stream's destructor would drop it.
        if (!out.flush()) return false;
    }
    return true;
}

std::string benchTicker(int k) {
    return "B" + fourDigits(k);
}

std::optional<SuiteDates> makeSuite(const fs::path& dir, int securities, int days,
                                    std::ostream& err) {
    std::string error;
    const std::optional<ctrv::ToolContext> context =
        ctrv::makeToolContext(ctrv::ToolArguments{}, error);
    if (!context) {
        err << error << '\n';
        return std::nullopt;
    }
    std::ostringstream said;
    if (ctrv::initSuite("bench", dir, "DATA", *context, said, err) != 0) return std::nullopt;
    // Stays in force until the function returns, so the loading and the store calls below all run
    // inside dir.
    const ctrv::ScopedDirectory inside(dir);
    const std::optional<store::SystemParameters> suite = ctrv::loadSuite("bench", err);
    if (!inside.entered() || !suite) return std::nullopt;

    const std::vector<store::MarketDate> tradingDays = ctrv::demoTradingDays(context->today, days);
    // With three days the index size / 3 is 1, so reduceTo falls after the first day; with two it
    // would be the first day itself.
    if (tradingDays.size() < 3) {
        err << "too few trading days for a suite: " << days << '\n';
        return std::nullopt;
    }
    store::KeyedFileState list;
    store::SecurityFieldTexts texts;
    if (store::openSecurityList(list, suite->dataDirectory, texts) < 0) {
        err << "the new security list cannot be opened in " << dir.string() << '\n';
        return std::nullopt;
    }
    bool written = true;
    for (int k = 1; k <= securities && written; ++k) {
        written = addBenchSecurity(list, suite->dataDirectory, k, tradingDays);
        if (!written) err << "cannot write the security " << benchTicker(k) << '\n';
    }
    // Reached after a failed security as well, so the list is closed on both outcomes.
    store::closeSecurityList(list);
    if (!written) return std::nullopt;
    return SuiteDates{tradingDays.front(), tradingDays.back(), tradingDays[tradingDays.size() / 3]};
}

std::shared_ptr<ScratchSuite> makeScratchSuite(std::string_view tag, int securities, int days,
                                               std::ostream& err) {
    auto suite = std::make_shared<ScratchSuite>(tag);
    if (!suite->scratch.made()) {
        err << "cannot make a scratch folder\n";
        return nullptr;
    }
    const std::optional<SuiteDates> dates = makeSuite(suite->directory(), securities, days, err);
    if (!dates) return nullptr;
    suite->dates = *dates;
    // Declared after suite and so destroyed before it: on a failed load the directory is left
    // before the scratch folder is removed.
    const ctrv::ScopedDirectory inside(suite->directory());
    const std::optional<store::SystemParameters> parameters = ctrv::loadSuite("bench", err);
    if (!inside.entered() || !parameters) return nullptr;
    suite->parameters = *parameters;
    return suite;
}

}  // namespace bench
