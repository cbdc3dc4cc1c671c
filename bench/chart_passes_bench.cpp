// The chart's numbers for one window, as `ctrv values` computes them: the load with the plot
// and parabolic settings, the rating pass, the bands, the indicators of both menu pages and the
// rule engine over the visible days; the whole, and the parts that a redraw repeats.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "analysis/expert/rating_pass.h"
#include "bench/bench_main.h"
#include "bench/bench_suite.h"
#include "tools/ctrv/suite/suite_files.h"
#include "tools/ctrv/values/chart_numbers.h"

namespace bench {
namespace {

constexpr int kSecurities = 6;
constexpr int kDays = 750;

constexpr const char* kWhole = "chart/window_numbers";
constexpr const char* kNumbers = "chart/passes";
constexpr const char* kRatingPass = "chart/rating_pass";
constexpr const char* kRules = "chart/rules";

// The window of the suite's first security with the settings and every number computed, as
// `ctrv values` loads it: "" or why it could not be loaded.
std::string loadNumbers(const ScratchSuite& suite, store::PriceFileCaches& caches,
                        ctrv::ChartNumbers& n) {
    const plotmod::LoadResult loaded = ctrv::loadChartNumbers(caches, ctrv::loadChartSource(),
                                                              benchTicker(1), suite.dates.last, n);
    return loaded.status == plotmod::kLoaded ? "" : plotmod::loadMessage(loaded.status);
}

// The expert rating of every visible day with data; how many were rated.
int rateVisibleDays(const ctrv::ChartNumbers& n) {
    int rated = 0;
    for (int k = plotmod::kFirstVisible; k <= plotmod::kLastVisible; ++k) {
        const ctrv::DayRating day = ctrv::rateDay(n, k);
        benchmark::DoNotOptimize(day.rating);
        rated += day.hasData ? 1 : 0;
    }
    return rated;
}

using Step = void (*)(benchmark::State&, const ScratchSuite&, ctrv::ChartNumbers&);

void wholeWindow(benchmark::State& state, const ScratchSuite& suite, ctrv::ChartNumbers& n) {
    store::PriceFileCaches caches;
    for (auto _ : state) {
        if (const std::string error = loadNumbers(suite, caches, n); !error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(rateVisibleDays(n));
    }
}

void passes(benchmark::State& state, const ScratchSuite&, ctrv::ChartNumbers& n) {
    for (auto _ : state) {
        ctrv::computeChartNumbers(n);
        benchmark::DoNotOptimize(n.indicators);
    }
}

void ratingPass(benchmark::State& state, const ScratchSuite&, ctrv::ChartNumbers& n) {
    for (auto _ : state) {
        plotmod::computeRatingPass(n.window, plotmod::RatingParts::kAll, n.rating);
        benchmark::DoNotOptimize(n.rating);
    }
}

void rules(benchmark::State& state, const ScratchSuite&, ctrv::ChartNumbers& n) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rateVisibleDays(n));
}

bool registerAll(const BenchOptions&) {
    std::shared_ptr<ScratchSuite> suite = makeScratchSuite("chart", kSecurities, kDays, std::cerr);
    if (!suite) return false;
    auto numbers = std::make_shared<ctrv::ChartNumbers>();
    {
        const ctrv::ScopedDirectory inside(suite->directory());
        store::PriceFileCaches caches;
        if (const std::string error = loadNumbers(*suite, caches, *numbers); !error.empty()) {
            std::cerr << "the window cannot be loaded: " << error << '\n';
            return false;
        }
    }
    for (auto [name, step] : {std::pair<const char*, Step>{kWhole, wholeWindow},
                              {kNumbers, passes},
                              {kRatingPass, ratingPass},
                              {kRules, rules}}) {
        benchmark::RegisterBenchmark(name, [suite, numbers, step](benchmark::State& state) {
            const ctrv::ScopedDirectory inside(suite->directory());
            step(state, *suite, *numbers);
        })->Unit(benchmark::kMicrosecond);
    }
    return true;
}

std::vector<TableRow> summarise(const BenchOptions&, const Results& r) {
    return {timeRow("chart numbers of a window (load, passes, rules)", r.find(kWhole)),
            timeRow("chart passes (rating, bands, both pages)", r.find(kNumbers)),
            timeRow("chart rating pass", r.find(kRatingPass)),
            timeRow("chart rules over the visible days", r.find(kRules))};
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    return bench::benchMain(argc, argv, {bench::registerAll, bench::summarise});
}
