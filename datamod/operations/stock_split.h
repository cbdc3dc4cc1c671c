// The arithmetic of the stock split, apart from its screen.
#pragma once

#include "common/store/price_file.h"

namespace datamod {

// A day before the split: each price divided by the factor, the volume multiplied by it and
// cut toward zero, at most what the record's three bytes hold.
store::DailyRecord splitRecord(const store::DailyRecord& record, float factor);

}  // namespace datamod
