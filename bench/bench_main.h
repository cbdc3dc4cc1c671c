// The shared start of the benchmark programs: the quick mode that proves a program still runs,
// the results collected as Google Benchmark reports them, and the summary rows each program
// prints after its runs (and adds to the table of `make bench` when asked).
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct BenchOptions {
    bool quick = false;     // --quick: small sizes and a short minimum time
    std::string tableFile;  // --table=FILE: the summary rows are appended there as well
};

// One finished benchmark, per iteration.
struct Measured {
    std::string name;
    double realSeconds = 0;
    double cpuSeconds = 0;
    double itemsPerSecond = 0;  // 0 when the benchmark counts no items
};

class Results {
  public:
    void add(Measured m) { runs_.push_back(std::move(m)); }
    // The run of that name; nullptr when it did not run (filtered out, or failed).
    const Measured* find(std::string_view name) const;

  private:
    std::vector<Measured> runs_;
};

// A row of the summary table: what was measured, the figure, its goal ("-" for none) and how
// far the figure is from it (the figure over the goal, or the goal over the figure for a rate
// that should be high: above 1 the goal is not met yet).
struct TableRow {
    std::string figure;
    std::string measured;
    std::string goal = "-";
    std::string ratio = "-";
};

struct BenchProgram {
    // Registers the program's benchmarks (benchmark::RegisterBenchmark); what they work on is
    // owned by the registered functions, so that it lives until the runs are over. False when
    // it cannot be made.
    std::function<bool(const BenchOptions&)> registerBenchmarks;
    std::function<std::vector<TableRow>(const BenchOptions&, const Results&)> summarise;
};

// Takes --quick and --table=FILE, hands the other arguments to Google Benchmark, runs, prints
// the summary. 0, or 1 when a benchmark failed or a summary row could not be written.
int benchMain(int argc, char** argv, const BenchProgram& program);

// Runs `round` once an iteration, its rate `items` an iteration. A round that returns an error
// ends the benchmark with it: true when every round went well.
bool timeRounds(benchmark::State& state, std::size_t items,
                const std::function<std::string()>& round);

// Formatting for the rows: "12,345/s", "0.52 ms", "16.2x", "<= 1.5x".
std::string ratePerSecond(double perSecond);
std::string milliseconds(double seconds);
std::string microseconds(double seconds);
std::string times(double factor);

// A row whose figure is a factor with a goal of at most (or at least) `goal` times.
TableRow factorRow(std::string figure, double factor, double goal, bool atMost);

// A row of one benchmark's time per iteration, or rate, without a goal; "not run" when absent.
TableRow timeRow(std::string figure, const Measured* m);
TableRow rateRow(std::string figure, const Measured* m);

}  // namespace bench
