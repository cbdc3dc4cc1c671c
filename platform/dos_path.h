// DOS file names on the Linux file system, mapped in this one place.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The host path (relative to the suite directory, the current directory) of a DOS path.
// Both `\` and `/` separate; a leading drive `X:` and a leading separator mean the suite
// directory. Each part is matched case-insensitively against the existing entries; a part
// that matches nothing is spelled in upper case, as DOS would create it.
//
// A part spelled exactly as it stands, or in upper case as the suite writes its files, is found
// by asking for that name alone. Any other part is looked up in a listing of its folder, kept
// from one mapping to the next, brought up to date by this program's own changes
// (OwnNameChange) and read again once the folder's times or identity show another change.
std::string hostPath(std::string_view dosPath);

// This program's own change of the name at `hostPath` (a create, each name of a rename, a
// delete): made just before the change and ended just after it, so that a kept listing of the
// folder takes the change in place of being read again. A folder changed by someone else in the
// meantime is read again at the next mapping that needs it.
class OwnNameChange {
  public:
    explicit OwnNameChange(std::string hostPath);
    ~OwnNameChange();
    OwnNameChange(const OwnNameChange&) = delete;
    OwnNameChange& operator=(const OwnNameChange&) = delete;

  private:
    std::string hostPath_;
    bool listingCurrent_ = false;  // a listing of the folder was up to date before the change
};

// True when `name` can stand as one file name inside a directory: not empty, no separator,
// no drive, not "." or "..", no control characters. Names typed by a user or read from a
// file pass this check before they become part of a path.
bool isPlainFileName(std::string_view name);

// Two names compared as DOS compares them: without regard to the case of ASCII letters.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
