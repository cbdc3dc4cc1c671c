// Operation 6, the security status change: every security of the list becomes active or
// inactive in one pass, in its list entry and in its price file header.
#pragma once

#include <functional>
#include <string_view>

#include "common/store/keyed/keyed_file.h"
#include "common/store/security_list.h"
#include "datamod/datamod.h"

namespace datamod {

// Walks the whole list from the first entry, giving each the status letter ('A' or 'I') in
// the list and in its price file header. `shown` is told of each entry before it changes,
// `stop` asked after it; true ends the pass there. The count of entries changed.
int setEverySecurityStatus(store::KeyedFileState& list, std::string_view dataDirectory, char status,
                           const std::function<void(const store::SecurityFieldTexts&)>& shown,
                           const std::function<bool()>& stop);

}  // namespace datamod
