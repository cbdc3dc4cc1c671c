/*
 * Runs a command's remaining words through the platform's option parser and reduces the result to
 * a ticker, a help request or a complaint.
 */
#include "tools/ctrv/suite/ticker_line.h"

#include "platform/options.h"
#include "tools/ctrv/suite/escaped_text.h"

namespace ctrv {

TickerLine readTickerLine(std::string_view command, const std::vector<std::string>& rest) {
    // The parser expects a program name first. The other pointers borrow from `rest`, which
    // outlives the call.
    std::vector<const char*> argv{"ctrv"};
    for (const std::string& s : rest)
        argv.push_back(s.c_str());
    const platform::CommandLine line =
        platform::parseCommandLine(static_cast<int>(argv.size()), argv.data());
    TickerLine out;
    out.help = line.options.help;
    // A parser error wins over everything else, and --help lifts the demand for exactly one
    // ticker.
    if (!line.error.empty()) {
        out.error = escaped(line.error);  // it may quote the option as typed
    } else if (!out.help && line.arguments.size() != 1) {
        out.error = std::string(command) + " wants one ticker; see ctrv " + std::string(command) +
                    " --help";
    } else if (!line.arguments.empty()) {
        out.ticker = line.arguments.front();
    }
    return out;
}

}  // namespace ctrv
