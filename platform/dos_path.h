// DOS file names on the Linux file system, mapped in this one place.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The host path (relative to the suite directory, the current directory) of a DOS path.
// Both `\` and `/` separate; a leading drive `X:` and a leading separator mean the suite
// directory. Each part is matched case-insensitively against the existing entries; a part
// that matches nothing is spelled in upper case, as DOS would create it.
std::string hostPath(std::string_view dosPath);

// True when `name` can stand as one file name inside a directory: not empty, no separator,
// no drive, not "." or "..", no control characters. Names typed by a user or read from a
// file pass this check before they become part of a path.
bool isPlainFileName(std::string_view name);

// Two names compared as DOS compares them: without regard to the case of ASCII letters.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
