// The reduction of one security's price file, apart from its screen: the old file becomes the
// scratch file "TEMP.DAT", a new file is filled from the new first date on, checked, forced to
// the disk, and only then is the scratch file deleted. At every moment the old history is
// whole under one of the two names, so an interrupted run loses no record.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/store/market_date.h"
#include "common/store/price_file.h"
#include "common/store/security_list.h"
#include "datamod/disk_services.h"

namespace datamod {

enum class ReductionOutcome {
    kReduced,
    kNoPriceFile,      // no plain name, or no size: skipped silently
    kNoSpace,          // the file is at least as large as the free space: left untouched
    kScratchLeftOver,  // a scratch file of an earlier run stands in the way: both untouched
    kRenameRefused,    // the price file could not become the scratch file: left untouched
    kNotRewritten,     // the new file could not be made whole; the old one is back in place
    kOldInScratch,     // as kNotRewritten, but the old file could not be renamed back
    kScratchKept,      // reduced, but the scratch file could not be deleted
};

// The points a reduction passes, in order; kCopying once for every day copied.
enum class ReductionStage { kRenamed, kCreated, kCopying, kCopied, kChecked, kFlushed, kDone };
using ReductionObserver = std::function<void(ReductionStage stage, store::MarketDate day)>;

struct ReductionRequest {
    std::string_view dataDirectory;
    const store::SecurityFieldTexts& entry;  // the security-list entry: ticker, name, fields
    store::MarketDate firstDate;             // the new first date, a trading day
    const store::HolidayTable& holidays;
};

// The base name of the scratch file, as the price file functions take it.
constexpr std::string_view kScratchBase = "TEMP";

// data directory + "TEMP.DAT", the name the old price file has during a reduction.
std::string scratchFileName(std::string_view dataDirectory);

// The drive whose free space is asked: the data directory's drive letter (A = 1 … Z = 26),
// or 0, the current drive, when it names none.
int dataDrive(std::string_view dataDirectory);

// Reduces the price file of `request.entry` so that it starts at `request.firstDate`.
ReductionOutcome reduceSecurityFile(const ReductionRequest& request, store::PriceFileCaches& caches,
                                    const DiskServices& disk, const ReductionObserver& observer);

}  // namespace datamod
