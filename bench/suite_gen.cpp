// Makes a suite directory for the whole-program benchmarks:
//
//   bench_suite DIR SECURITIES DAYS
//
// DIR becomes a suite directory (it must not be one yet) with SECURITIES active securities
// B0001 … of DAYS trading days each, ending with the last trading day before today. Prints the
// days the scripts type, one NAME=VALUE a line: the last day as the launcher passes it (a day
// number), as MM/DD/YY and as typed into a date field (MMDDYY); the day a reduction starts the
// files anew as MM/DD/YY and as typed.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "bench/bench_suite.h"

namespace {

bool positiveNumber(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0;
}

// "MM/DD/YY" as the date field takes it typed: the digits alone.
std::string typed(store::MarketDate date) {
    std::string digits;
    for (char c : store::formatDate(date))
        if (c != '/') digits += c;
    return digits;
}

}  // namespace

int main(int argc, char** argv) {
    int securities = 0, days = 0;
    if (argc != 4 || !positiveNumber(argv[2], securities) || !positiveNumber(argv[3], days)) {
        std::cerr << "usage: bench_suite DIR SECURITIES DAYS\n";
        return 2;
    }
    const std::optional<bench::SuiteDates> dates =
        bench::makeSuite(argv[1], securities, days, std::cerr);
    if (!dates) return 1;
    std::cout << "last=" << dates->last << '\n'
              << "last_date=" << store::formatDate(dates->last) << '\n'
              << "last_typed=" << typed(dates->last) << '\n'
              << "reduce_date=" << store::formatDate(dates->reduceTo) << '\n'
              << "reduce_typed=" << typed(dates->reduceTo) << '\n';
    return 0;
}
