// A file of the suite written whole or not at all: made under a scratch name, read back, forced
// to the disk, then renamed to its own name in one step, so that its name always holds either
// the file as it was or the file as it is meant to be, whatever stops the program.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/ctrv/suite/change_problems.h"

namespace ctrv {

using FileBytes = std::vector<std::uint8_t>;

struct WholeFile {
    std::string path;      // the DOS path the file takes
    std::string scratch;   // where it is made first; one left by an interrupted run is deleted
    std::string folder;    // the folder both lie in, for the reason of a failure
    bool replace = false;  // the file there is replaced; otherwise a file there refuses it
};

// Writes `bytes` as `file.path`: kNone, or what stopped it. On a failure the scratch file is
// deleted and the path holds what it held before.
ChangeProblem writeWholeFile(const WholeFile& file, std::span<const std::uint8_t> bytes);

// The bytes of a file, at most `most` of them; nothing when it cannot be opened or read. Opened
// for reading only.
std::optional<FileBytes> readFileBytes(std::string_view dosPath, std::size_t most);

}  // namespace ctrv
