// The changes the tools make to the price data, each whole or absent whatever stops them: a
// new security (its price file made whole first, then its list entry), a kept price file
// listed again, and days written into a listed security's file (the changed file made whole
// beside it and renamed over it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/store/keyed/keyed_file.h"
#include "tools/ctrv/suite/change_problems.h"
#include "tools/ctrv/suite/price_history.h"
#include "tools/ctrv/suite/whole_file.h"

namespace ctrv {

// The most bytes of a price file that hold slots: the header and the blocks up to the last
// slot. Bytes after them are no part of any day, and a rewritten file ends there.
constexpr std::size_t kMostPriceFileBytes =
    (store::kLastSlot / store::kRecordsPerBlock + 2) * store::kBlockSize;

// `days` stored into the file `image` (a price file's bytes: header first), which grows by zero
// bytes to hold them; the header's last date raised to `raiseTo` when that is later.
void storeDays(FileBytes& image, const std::vector<PriceDay>& days, store::MarketDate raiseTo);

struct NewSecurity {
    std::string ticker;
    std::string name;
    store::MarketDate firstDate = 0;
    std::string status = "A";
    std::vector<PriceDay> days;  // within the slots from firstDate
};

enum class AddOutcome {
    kAdded,
    kFileKept,     // a price file the list lacks, other than this one: kept, nothing changed
    kFileDamaged,  // a file of the price file's name has no price file header: not replaced
    kNoFile,       // listing a kept file again: there is none
    kNotAdded,     // a write failed: the list and the data directory are as they were
};
struct AddResult {
    AddOutcome outcome = AddOutcome::kNotAdded;
    ChangeProblem problem = ChangeProblem::kNone;
};

// Adds `security`: its price file with its days is made whole and takes its name, then the
// list entry is stored (the file is taken away again should that fail). A price file the list
// lacks that holds exactly the file this add makes (what the same add, stopped before the
// entry, leaves) is taken as it is; any other is kept and refused. The list must be open to
// change it and lack the ticker.
AddResult addSecurity(store::KeyedFileState& list, std::string_view dataDirectory,
                      const NewSecurity& security);

// Lists a price file the list lacks again (one that ctrv remove kept): the entry takes the
// name, attributes, status and first date of its header. The file is not changed.
AddResult listKeptFile(store::KeyedFileState& list, std::string_view dataDirectory,
                       std::string_view ticker);

// Writes `days` into the price file of a listed security and raises its last date to `raiseTo`:
// the changed file is made whole beside it, read back, forced and renamed over it in one step.
// kNone, or what stopped it (the file is as it was then).
ChangeProblem writeDays(std::string_view dataDirectory, std::string_view ticker,
                        const std::vector<PriceDay>& days, store::MarketDate raiseTo);

}  // namespace ctrv
