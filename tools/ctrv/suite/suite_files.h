// The suite directory as the tools meet it: the system parameters in the current directory,
// the data directory they name, and the message to give when there is no suite here.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/store/system_parameters.h"
#include "tools/ctrv/suite/change_problems.h"

namespace ctrv {

// How to make a suite directory, for a command run outside one.
extern const char* const kNoSuiteHelp;

// The system parameters of the suite directory (the current directory), the data directory
// with its backslash; nothing, and "ctrv COMMAND: " with the reason on `err`, when
// SYSPARMS.IDX is missing or empty or names a data directory outside the suite directory.
std::optional<store::SystemParameters> loadSuite(std::string_view command, std::ostream& err);

// "ctrv COMMAND: the data directory … holds no security list …" with what to do, a line.
std::string noListComplaint(std::string_view command, std::string_view dataDirectory);

// Where a file of the suite directory (the system parameters, a catalogue) is made before it
// takes its name; one left by an interrupted run holds nothing the suite needs.
constexpr const char* kSuiteScratchFile = "SUITE.TMP";

using ParameterBlock = std::array<std::uint8_t, store::kSystemParametersSize>;

// The record as stored, every byte, so that a change keeps the fields of other programs.
std::optional<ParameterBlock> readParameterBlock();

// Writes SYSPARMS.IDX whole (whole_file.h): over the one there when `replace`, else only where
// there is none. kNone, or what stopped it; the file is as it was then.
ChangeProblem writeParameterBlock(const ParameterBlock& block, bool replace);

// Writes `bytes` as the file `name` of the suite directory, whole, over any file there.
ChangeProblem writeSuiteFile(std::string_view name, std::span<const std::uint8_t> bytes);

// The holiday table at its offset of the record.
void putHolidayTable(ParameterBlock& block, const store::HolidayTable& holidays);

// Makes `dir` the current directory while it lives, and the old one again afterwards.
class ScopedDirectory {
  public:
    explicit ScopedDirectory(const std::filesystem::path& dir);
    ~ScopedDirectory();
    ScopedDirectory(const ScopedDirectory&) = delete;
    ScopedDirectory& operator=(const ScopedDirectory&) = delete;
    bool entered() const { return entered_; }

  private:
    std::filesystem::path previous_;
    bool entered_ = false;
};

}  // namespace ctrv
