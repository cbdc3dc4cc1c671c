// Operation 4, the ticker symbol change: a security gets a new ticker and name; its list entry
// moves to the new key with its other fields, and its price file and header follow.
#pragma once

#include <string>
#include <string_view>

#include "common/store/security_list.h"
#include "datamod/datamod.h"
#include "datamod/disk_services.h"

namespace datamod {

// The operation on the given disk services (runTickerChange uses the machine's).
void runTickerChange(Datamod& d, const DiskServices& disk);

enum class TickerChangeOutcome {
    kChanged,
    kNoFileName,     // the new ticker cannot name a price file
    kNewFileExists,  // a price file of the new name is there already
    kListRefused,    // the security list did not take the new entry
    kRenameRefused,  // the price file could not be renamed; the list is as it was
};

// Whether a price file could be made under the new ticker: kChanged when it could, else
// kNoFileName or kNewFileExists (a file of the old ticker's own is no obstacle).
TickerChangeOutcome checkNewTicker(std::string_view dataDirectory, std::string_view oldTicker,
                                   std::string_view newTicker);

// Moves the entry `entry` (holding the old entry's fields) from `oldTicker` to `newTicker`
// with `newName`, and the price file with it. Nothing is changed unless the outcome is
// kChanged. A security without a price file has only its entry moved.
TickerChangeOutcome changeTicker(store::KeyedFileState& list, std::string_view dataDirectory,
                                 store::SecurityFieldTexts& entry, std::string_view oldTicker,
                                 std::string_view newTicker, std::string_view newName,
                                 const DiskServices& disk);

}  // namespace datamod
