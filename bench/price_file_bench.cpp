// The price file as the chart reads it: the loader fills the 346 days of a security's window from
// its end date backwards, in a data directory of a few securities and of many. Every window
// shift and every new ticker of the chart pays one such load.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "analysis/series_loader.h"
#include "bench/bench_main.h"
#include "bench/bench_suite.h"
#include "tools/ctrv/suite/suite_files.h"

namespace bench {
namespace {

constexpr int kDays = 750;
constexpr float kPaneUnit = 18;  // the 350-line screens' layout unit

struct SuiteSize {
    const char* tag;
    int securities;
    int quickSecurities;
};
constexpr SuiteSize kSizes[] = {{"6_securities", 6, 6}, {"1000_securities", 1000, 40}};

std::string benchName(const SuiteSize& size) {
    return std::string("price_file/load_window/") + size.tag;
}

void loadBenchmark(benchmark::State& state, const ScratchSuite& suite) {
    const ctrv::ScopedDirectory inside(suite.directory());
    auto window = std::make_unique<plotmod::SeriesWindow>();
    store::PriceFileCaches caches;  // kept from one load to the next, as the chart keeps them
    const std::string ticker = benchTicker(1);
    for (auto _ : state) {
        const plotmod::LoadResult loaded = plotmod::loadSeriesWindow(
            caches, suite.parameters.dataDirectory, suite.parameters.holidayTable, ticker,
            suite.dates.last, kPaneUnit, *window);
        if (loaded.status != plotmod::kLoaded) {
            state.SkipWithError(plotmod::loadMessage(loaded.status));
            break;
        }
        benchmark::DoNotOptimize(window->close.data());
    }
}

bool registerAll(const BenchOptions& options) {
    for (const SuiteSize& size : kSizes) {
        std::shared_ptr<ScratchSuite> suite = makeScratchSuite(
            "price", options.quick ? size.quickSecurities : size.securities, kDays, std::cerr);
        if (!suite) return false;
        benchmark::RegisterBenchmark(benchName(size).c_str(), [suite](benchmark::State& state) {
            loadBenchmark(state, *suite);
        })->Unit(benchmark::kMicrosecond);
    }
    return true;
}

std::vector<TableRow> summarise(const BenchOptions& options, const Results& r) {
    std::vector<TableRow> rows;
    for (const SuiteSize& size : kSizes)
        rows.push_back(
            timeRow("window load, " +
                        std::to_string(options.quick ? size.quickSecurities : size.securities) +
                        " securities",
                    r.find(benchName(size))));
    return rows;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    return bench::benchMain(argc, argv, {bench::registerAll, bench::summarise});
}
