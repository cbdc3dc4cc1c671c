/*
 * Runs a benchmark program from its command line to its summary table. benchMain takes out its own
 * options, hands the rest to Google Benchmark, and lets the program register its benchmarks. While
 * they run, the reporter prints them as usual and stores per-iteration figures in Results, from
 * which the program then builds the rows. The row helpers at the end give times, rates and factors
 * a common form, so that the console summary and the table file agree.
 */
#include "bench/bench_main.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace bench {
namespace {

// The console report as usual, and every plain run kept for the summary.
class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    // In colour on a terminal only, as the library's own report would be.
    explicit CollectingReporter(Results& results)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
          results_(results) {}

    // Failed runs, aggregates such as means over repetitions, and runs without iterations are left
    // out of the results; the last would divide by zero below. A failure is still remembered,
    // because it decides the exit code, and the console report gets the full list.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) failed_ = true;
            if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            Measured m;
            // The bare function name is stored, without arguments, and Results::find compares with
            // that. If several runs share a name, it returns the first one.
            m.name = run.run_name.function_name;
            const double iterations = static_cast<double>(run.iterations);
            // The library accumulates time over the whole run: 2 seconds over 1000 iterations
            // become 0.002 seconds here.
            m.realSeconds = run.real_accumulated_time / iterations;
            m.cpuSeconds = run.cpu_accumulated_time / iterations;
            // This counter exists only for benchmarks that set their items processed, as
            // timeRounds does at its end.
            if (auto it = run.counters.find("items_per_second"); it != run.counters.end())
                m.itemsPerSecond = it->second.value;
            results_.add(std::move(m));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool failed() const { return failed_; }

  private:
    Results& results_;
    bool failed_ = false;
};

// Takes out the arguments this main reads itself; the rest are Google Benchmark's.
BenchOptions takeOwnArguments(std::vector<char*>& args) {
    BenchOptions options;
    std::vector<char*> rest;
    for (char* a : args) {
        const std::string_view arg = a;
        if (arg == "--quick") {
            options.quick = true;
        } else if (arg.starts_with("--table=")) {
            options.tableFile = std::string(arg.substr(8));
        } else {
            // The program name passes through here too and stays first, where Initialize expects
            // it.
            rest.push_back(a);
        }
    }
    args = rest;
    return options;
}

std::string withThousands(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Works from the right so that earlier positions stay valid after an insertion: 1234567
    // becomes 1234,567 and then 1,234,567. The sign is added last so that it is not counted as a
    // digit.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return (n < 0 ? "-" : "") + digits;
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Three decimals below 1, two below 10, one below 100, none above: the figures are from
// single runs.
std::string shortNumber(double value) {
    const double size = std::fabs(value);
    // The number of decimals is chosen before rounding, so 0.9996 is shown as 1.000.
    return fixed(value, size < 1 ? 3 : size < 10 ? 2 : size < 100 ? 1 : 0);
}

// A goal as it is written: "2x", "1.5x".
std::string goalTimes(double factor) {
    char text[32];
    std::snprintf(text, sizeof text, "%gx", factor);
    return text;
}

void printSummary(const std::vector<TableRow>& rows) {
    std::size_t width = 0;
    for (const TableRow& row : rows)
        width = std::max(width, row.figure.size());
    std::cout << '\n';
    for (const TableRow& row : rows) {
        std::cout << row.figure << std::string(width + 2 - row.figure.size(), ' ') << row.measured;
        if (row.goal != "-") std::cout << "   (goal " << row.goal << ", ratio " << row.ratio << ')';
        std::cout << '\n';
    }
}

bool appendRows(const std::string& file, const std::vector<TableRow>& rows) {
    std::ofstream out(file, std::ios::app);
    for (const TableRow& row : rows)
        out << row.figure << '\t' << row.measured << '\t' << row.goal << '\t' << row.ratio << '\n';
    // Output is buffered, so a full disk may show only at the flush; the stream's state is read
    // after it. A file that could not be opened also ends up as false.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace

const Measured* Results::find(std::string_view name) const {
    for (const Measured& m : runs_)
        if (m.name == name) return &m;
    return nullptr;
}

int benchMain(int argc, char** argv, const BenchProgram& program) {
    std::vector<char*> args(argv, argv + argc);
    const BenchOptions options = takeOwnArguments(args);
    // A quick run proves the benchmarks still work; its figures mean nothing.
    std::string minTime = "--benchmark_min_time=0.001";
    // Placed right after the program name, ahead of the user's own flags, so a minimum time given
    // there still wins. The library gets a pointer into minTime, which therefore has to be a named
    // string that outlives the call.
    if (options.quick) args.insert(args.begin() + 1, minTime.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    // Initialize removes the flags it knows and lowers the count; anything left after the program
    // name is an error. Exit code 2 marks a bad command line, 1 a failure in setting up, running
    // or saving.
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

    if (!program.registerBenchmarks(options)) {
        std::cerr << argv[0] << ": cannot make the scratch folder to work in\n";
        return 1;
    }
    Results results;
    CollectingReporter reporter(results);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // What the benchmarks own (scratch folders among it) goes before the summary is printed.
    benchmark::ClearRegisteredBenchmarks();
    benchmark::Shutdown();

    const std::vector<TableRow> rows = program.summarise(options, results);
    printSummary(rows);
    // A table that cannot be written does not hide the summary, which is already printed, but it
    // does make the program fail.
    bool written = true;
    if (!options.tableFile.empty() && !appendRows(options.tableFile, rows)) {
        std::cerr << "cannot add the summary to " << options.tableFile << '\n';
        written = false;
    }
    return reporter.failed() || !written ? 1 : 0;
}

// `round` returns an empty string on success and an error text otherwise. The first error ends the
// benchmark without setting a rate, and the reporter then counts it as failed.
bool timeRounds(benchmark::State& state, std::size_t items,
                const std::function<std::string()>& round) {
    for (auto _ : state) {
        if (const std::string error = round(); !error.empty()) {
            state.SkipWithError(error.c_str());
            return false;
        }
    }
    // `items` is the number per round, so the total is scaled by the rounds actually run.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items));
    return true;
}

std::string ratePerSecond(double perSecond) {
    return withThousands(std::llround(perSecond)) + "/s";
}

std::string milliseconds(double seconds) {
    return shortNumber(seconds * 1e3) + " ms";
}

std::string microseconds(double seconds) {
    return shortNumber(seconds * 1e6) + " us";
}

std::string times(double factor) {
    return shortNumber(factor) + "x";
}

TableRow factorRow(std::string figure, double factor, double goal, bool atMost) {
    // The ratio is turned round for lower limits so that 1 or less means the goal is met in both
    // cases: a factor of 3 against "at least 2" gives 0.67, and 1.5 against "at most 2" gives
    // 0.75.
    const double ratio = atMost ? factor / goal : goal / factor;
    return {std::move(figure), times(factor), (atMost ? "<= " : ">= ") + goalTimes(goal),
            fixed(ratio, 2)};
}

TableRow timeRow(std::string figure, const Measured* m) {
    if (m == nullptr) return {std::move(figure), "not run"};
    // Below a millisecond the time is given in microseconds: 0.0005 s shows as 500 us, 0.002 s as
    // 2.00 ms.
    return {std::move(figure),
            m->realSeconds < 1e-3 ? microseconds(m->realSeconds) : milliseconds(m->realSeconds)};
}

TableRow rateRow(std::string figure, const Measured* m) {
    // A benchmark that ran but set no item count has no rate to show, so it gets the same text as
    // one that is absent.
    if (m == nullptr || m->itemsPerSecond <= 0) return {std::move(figure), "not run"};
    return {std::move(figure), ratePerSecond(m->itemsPerSecond)};
}

}  // namespace bench
