// The reduction of one security's price file, apart from its screen: the reduced copy is made
// in the scratch file "TEMP.DAT", read back against the price file, forced to the disk, and
// only then renamed over the price file in one step. Until that rename the price file is not
// touched, so an interrupted run leaves the whole history under its own name and at most a
// partial copy in TEMP.DAT, which the next reduction finds to be one and deletes. The rename
// itself is forced with the data folder once the run's last file is replaced (flushFolder): a
// power loss before that leaves a price file either whole and old or whole and reduced.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/store/market_date.h"
#include "common/store/price_file.h"
#include "common/store/reduction_scratch.h"
#include "common/store/security_list.h"
#include "datamod/disk_services.h"

namespace datamod {

enum class ReductionOutcome {
    kReduced,
    kNoPriceFile,      // no plain name, or no size: skipped silently
    kNoSpace,          // the file is at least as large as the free space: left untouched
    kScratchLeftOver,  // a scratch file that may hold prices stands in the way: both untouched
    kDamagedFile,      // the price file's header is no price file's: left untouched
    kNotRewritten,     // the reduced copy could not be made whole; the price file is as it was
    kNotReplaced,      // the reduced copy could not take the price file's name; as kNotRewritten
};

// The points a reduction passes, in order; kCopying once for every day copied.
enum class ReductionStage { kCreated, kCopying, kCopied, kChecked, kFlushed, kDone };
using ReductionObserver = std::function<void(ReductionStage stage, store::MarketDate day)>;

struct ReductionRequest {
    std::string_view dataDirectory;
    const store::SecurityFieldTexts& entry;  // the security-list entry: ticker, name, fields
    store::MarketDate firstDate;             // the new first date, a trading day
    const store::HolidayTable& holidays;
};

// The drive whose free space is asked: the data directory's drive letter (A = 1 … Z = 26),
// or 0, the current drive, when it names none.
int dataDrive(std::string_view dataDirectory);

// Reduces the price file of `request.entry` so that it starts at `request.firstDate`. A
// scratch file that is a partial copy of an earlier run is deleted first.
ReductionOutcome reduceSecurityFile(const ReductionRequest& request, store::PriceFileCaches& caches,
                                    const DiskServices& disk, const ReductionObserver& observer);

}  // namespace datamod
