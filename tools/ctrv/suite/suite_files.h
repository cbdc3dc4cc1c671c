// The suite directory as the tools meet it: the system parameters in the current directory,
// the data directory they name, and the message to give when there is no suite here.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "common/store/system_parameters.h"

namespace ctrv {

// How to make a suite directory, for a command run outside one.
extern const char* const kNoSuiteHelp;

// The system parameters of the suite directory (the current directory), the data directory
// with its backslash; nothing, and "ctrv COMMAND: " with the reason on `err`, when
// SYSPARMS.IDX is missing or empty.
std::optional<store::SystemParameters> loadSuite(std::string_view command, std::ostream& err);

// "ctrv COMMAND: the data directory … holds no security list …" with what to do, a line.
std::string noListComplaint(std::string_view command, std::string_view dataDirectory);

using ParameterBlock = std::array<std::uint8_t, store::kSystemParametersSize>;

// The record as stored, every byte, so that a change keeps the fields of other programs.
std::optional<ParameterBlock> readParameterBlock();
bool writeParameterBlock(const ParameterBlock& block);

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
