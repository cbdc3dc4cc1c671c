// How the commands open the security list and take a ticker, with the messages every command
// gives alike.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "common/store/keyed/keyed_file.h"

namespace ctrv {

// The list opened to change it, for the commands that change the suite: one a stopped program
// left in the middle of a change is put back first. A data directory that takes no change is
// refused before anything is opened. The data handle, or negative with the complaint on `err`.
int openListToChange(std::string_view command, const std::string& dataDirectory,
                     store::KeyedFileState& list, std::ostream& err);

// The list opened only to read it, which works in a read-only folder: the data handle, or
// negative with the complaint on `err`.
int openListToRead(std::string_view command, const std::string& dataDirectory,
                   store::KeyedFileState& list, std::ostream& err);

// Closes the list when it goes out of scope.
struct ListCloser {
    store::KeyedFileState& list;
    ~ListCloser();
};

// The ticker typed, as the ticker field holds it; nothing and the complaint on `err` when it is
// no ticker, or, for a security to be made (`toAdd`), one whose price file would bear the name
// of one of the suite's own files. The other commands give such a ticker unknownTicker's
// message through listsSecurity.
std::optional<std::string> typedTicker(std::string_view command, std::string_view text,
                                       std::ostream& err, bool toAdd = false);

// The message of a ticker the list does not hold: status 2. A ticker that names one of the
// suite's own files (SECLIST, TEMP) names no security and gets it too.
int unknownTicker(std::string_view command, std::string_view ticker, std::ostream& err);

// Whether `ticker` names a security of the open list: never one that names a suite file.
bool listsSecurity(store::KeyedFileState& list, std::string_view ticker);

}  // namespace ctrv
