/*
 * Starts a program: it checks the launcher's mark, takes the working date from the arguments, sets
 * the fixed settings and loads the system parameters into the shared StoreState. startModule runs
 * these steps in order and stops with one line of output at the first refusal. The load puts
 * defaults in place before it opens the file, so a missing or empty file still leaves a usable
 * state. holidayReminderDue then reads that state and is meaningful only after a load.
 */
#include "common/store/module_start.h"

#include <cctype>
#include <ostream>

#include "common/store/block_io.h"
#include "platform/clock.h"
#include "platform/file_services.h"

namespace store {

int launcherArgument(const std::vector<std::string>& arguments, int k) {
    // k is tested for being below 1 before the cast, which would turn a negative k into a huge
    // index.
    if (k < 1 || static_cast<std::size_t>(k) > arguments.size()) return 0;
    const std::string& text = arguments[static_cast<std::size_t>(k - 1)];
    std::size_t i = 0;
    // The cast matters: isspace and isdigit are undefined for negative char values.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    long long value = 0;
    // Digits stop counting once the value reaches 10^12. That is already beyond an int, so the
    // clamp below gives the right limit and the long long cannot overflow.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        if (value < 1'000'000'000'000LL) value = value * 10 + (text[i] - '0');
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;  // beyond any argument the launcher passes
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int>(value);
}

bool startedByLauncher(const std::vector<std::string>& arguments) {
    return !arguments.empty() && !arguments[0].empty() && arguments[0][0] == 'S';
}

bool startModule(const std::vector<std::string>& arguments, std::string_view catalogueName,
                 StoreState& state, std::ostream& out) {
    // This refusal comes before any write to state, which stays as the caller passed it.
    if (!startedByLauncher(arguments)) {
        out << kRefusalText << '\n';
        return false;
    }
    state.arguments = arguments;
    // Narrowed to 16 bits, so an argument of 40000 arrives as −25536.
    state.lastMarketDate = static_cast<MarketDate>(launcherArgument(arguments, 2));
    state.dateFormat = kDateFormat;
    state.decimalPrices = false;
    state.helpAutoClose = 0;
    state.catalogueName = catalogueName;
    for (std::size_t k = 0; k < state.fieldNumberList.size(); ++k)
        state.fieldNumberList[k] = static_cast<std::int16_t>(k);
    loadSystemParameters(state);
    // A missing parameter file sets no problem text, so the start goes on with an empty data
    // directory.
    if (!state.dataDirectoryProblem.empty()) {
        out << state.dataDirectoryProblem << '\n';
        return false;
    }
    return true;
}

void loadSystemParameters(StoreState& state) {
    loadSystemParameters(state, todayOf(platform::currentDateTime()));
}

void loadSystemParameters(StoreState& state, MarketDate today) {
    // Everything from an earlier load is reset first, because the early returns below leave the
    // state as it stands here.
    state.today = today;
    state.parametersRead = false;
    state.dataDirectoryProblem.clear();
    state.parameters = SystemParameters{};
    // Without a record every colour would be 0, black on black: take the suite's own scheme.
    state.parameters.colours = defaultScreenColours();
    state.parameters.chart = defaultChartColours();

    int handle = platform::openFile(kSystemParametersFile, platform::Access::kRead);
    if (handle < 0) return;
    std::array<std::uint8_t, kSystemParametersSize> block{};
    long got = readBlock(handle, 1, block);
    static_cast<void>(platform::closeFile(handle));  // opened for reading: nothing to report
    if (got <= 0) return;

    // Replaces the defaults as a whole: a colour stored as 0 stays 0. Only the bytes actually read
    // are decoded.
    state.parameters =
        decodeSystemParameters(std::span(block).first(static_cast<std::size_t>(got)));
    state.parameters.dataDirectory = withTrailingBackslash(state.parameters.dataDirectory);
    state.dataDirectoryProblem = dataDirectoryRefusal(state.parameters.dataDirectory);
    // Set even when the directory was refused, so callers must look at dataDirectoryProblem as
    // well.
    state.parametersRead = true;
}

bool holidayReminderDue(const StoreState& state) {
    const HolidayTable& h = state.parameters.holidayTable;
    // Without parametersRead the empty default table, whose first entry is 0, would call for a
    // reminder. An eighth holiday that falls today is not yet past.
    return state.parametersRead && (h[7] < state.today || h[0] == 0);
}

}  // namespace store
