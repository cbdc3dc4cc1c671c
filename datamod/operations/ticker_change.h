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
    kNoFileName,        // the new ticker cannot name a price file
    kNewFileExists,     // a price file of the new name is there already
    kNewListed,         // the new ticker is another security's
    kListRefused,       // the security list did not take the new entry
    kRenameRefused,     // the price file could not be renamed; the list is as it was
    kUndoRefused,       // nor could the new entry be taken back: both stay listed
    kHeaderNotWritten,  // renamed, but its header names the old ticker: both stay listed
    kOldEntryNotGone,   // done but for the old entry, which the list did not delete
};

// Where a change from the old ticker to the new one stands. The steps of a change are: the new
// entry stored, the price file renamed, its header rewritten, the old entry deleted; whatever
// stops a run, both entries stay listed until the last step, so the same change typed again
// finds the half-done one and finishes it.
enum class ChangeState {
    kNotBegun,  // the new ticker is not listed
    kHalfDone,  // both listed with the same attributes, and the price file under one name only
    kNewTaken,  // the new ticker is another security's
};
ChangeState changeStateOf(store::KeyedFileState& list, std::string_view dataDirectory,
                          const store::SecurityFieldTexts& oldEntry, std::string_view oldTicker,
                          std::string_view newTicker);

// The price file of the listed security `ticker`, or empty when it can have none. A security
// TEMP, whose file has the scratch file's name, can still be given another ticker.
std::string listedPriceFile(std::string_view dataDirectory, std::string_view ticker);

// Whether a price file could be made under the new ticker: kChanged when it could, else
// kNoFileName or kNewFileExists (a file of the old ticker's own is no obstacle).
TickerChangeOutcome checkNewTicker(std::string_view dataDirectory, std::string_view oldTicker,
                                   std::string_view newTicker);

// Moves the entry `entry` (holding the old entry's fields) from `oldTicker` to `newTicker`
// with `newName`, and the price file with it, or finishes such a change left half done.
// Nothing is changed when a check before the first step refuses. A security without a price
// file has only its entry moved.
TickerChangeOutcome changeTicker(store::KeyedFileState& list, std::string_view dataDirectory,
                                 store::SecurityFieldTexts& entry, std::string_view oldTicker,
                                 std::string_view newTicker, std::string_view newName,
                                 const DiskServices& disk);

}  // namespace datamod
