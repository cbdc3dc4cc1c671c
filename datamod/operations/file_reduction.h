// Operation 3, the data file reduction: the price files of one security or of every active
// security start again at a new first date, and the older days are dropped.
#pragma once

#include <string>
#include <string_view>

#include "datamod/datamod.h"
#include "datamod/operations/price_file_reduction.h"

namespace datamod {

// The operation on the given disk services (runFileReduction uses the machine's).
void runFileReduction(Datamod& d, const DiskServices& disk);

// The two lines of the notice that an outcome other than a reduction or a silent skip shows;
// both empty when it shows none.
struct ReductionNotice {
    std::string what;
    std::string todo;
};
// `left` is what TEMP.DAT holds when it stood in the way (kScratchLeftOver).
ReductionNotice reductionNotice(ReductionOutcome outcome, std::string_view ticker,
                                std::string_view dataDirectory,
                                const store::ScratchCheck& left = {});

}  // namespace datamod
