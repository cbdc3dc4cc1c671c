/*
 * Loads and writes the files of the suite directory, which is the process's current directory, so
 * the relative names used here depend on it. loadSuite turns the store's loading state into
 * parameters or a complaint. A change of the parameters reads the raw block, edits it, for example
 * with putHolidayTable, and writes it back whole.
 */
#include "tools/ctrv/suite/suite_files.h"

#include <ostream>
#include <system_error>

#include "common/store/block_io.h"
#include "common/store/module_start.h"
#include "platform/file_services.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/whole_file.h"

namespace ctrv {

const char* const kNoSuiteHelp =
    "This is no suite directory: SYSPARMS.IDX is missing here.\n"
    "Make one with `ctrv init DIR` (or `ctrv demo DIR` for one with sample securities),\n"
    "then change into DIR and run ctrv there.\n";

namespace {

constexpr std::size_t kHolidayTableAt = 212;

}  // namespace

std::optional<store::SystemParameters> loadSuite(std::string_view command, std::ostream& err) {
    store::StoreState state;
    store::loadSystemParameters(state);
    // The command "check" gives "ctrv check: " and an empty one "ctrv: ", without a double space.
    const std::string said =
        "ctrv" + std::string(command.empty() ? "" : " ") + std::string(command) + ": ";
    if (!state.parametersRead) {
        err << said << kNoSuiteHelp;
        return std::nullopt;
    }
    if (!state.dataDirectoryProblem.empty()) {
        err << said << escaped(state.dataDirectoryProblem) << '\n';
        return std::nullopt;
    }
    return state.parameters;
}

std::string noListComplaint(std::string_view command, std::string_view dataDirectory) {
    return "ctrv " + std::string(command) + ": the data directory " + escaped(dataDirectory) +
           " holds no security list (SECLIST.IDX); restore it from a backup, or make a new "
           "suite with ctrv init DIR\n";
}

std::optional<ParameterBlock> readParameterBlock() {
    const int handle = platform::openFile(store::kSystemParametersFile, platform::Access::kRead);
    if (handle < 0) return std::nullopt;
    ParameterBlock block{};
    // Blocks are numbered from 1. Reading nothing counts as having no parameters, just like a
    // failed open.
    const long got = store::readBlock(handle, 1, block);
    static_cast<void>(platform::closeFile(handle));  // only read: a failed close loses nothing
    if (got <= 0) return std::nullopt;
    return block;
}

ChangeProblem writeParameterBlock(const ParameterBlock& block, bool replace) {
    return writeWholeFile({store::kSystemParametersFile, kSuiteScratchFile, ".", replace}, block);
}

ChangeProblem writeSuiteFile(std::string_view name, std::span<const std::uint8_t> bytes) {
    return writeWholeFile({std::string(name), kSuiteScratchFile, ".", true}, bytes);
}

// Entries are signed 16-bit values, two bytes apart: entry 3 goes to byte 212 + 6 = 218. Bytes
// outside the table are untouched.
void putHolidayTable(ParameterBlock& block, const store::HolidayTable& holidays) {
    for (std::size_t k = 0; k < holidays.size(); ++k)
        store::writeSigned16(block, kHolidayTableAt + 2 * k, holidays[k]);
}

ScopedDirectory::ScopedDirectory(const std::filesystem::path& dir) {
    std::error_code error;
    previous_ = std::filesystem::current_path(error);
    // Without a known way back the directory is not changed, and entered() stays false. Callers
    // must test it before using relative names.
    if (error) return;
    std::filesystem::current_path(dir, error);
    entered_ = !error;
}

// Goes back only if the constructor moved. The error is swallowed because a destructor must not
// throw.
ScopedDirectory::~ScopedDirectory() {
    std::error_code ignored;
    if (entered_) std::filesystem::current_path(previous_, ignored);
}

}  // namespace ctrv
