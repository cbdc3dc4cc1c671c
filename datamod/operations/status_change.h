// Operation 6, the security status change: every security of the list becomes active or
// inactive in one pass, in its list entry and in its price file header.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/store/keyed/keyed_file.h"
#include "common/store/security_list.h"
#include "datamod/datamod.h"

namespace datamod {

// What a pass did: the entries changed, the first security whose change did not reach the
// disk (the pass stops there), and the price files whose header is no price file's, which keep
// their bytes (the pass goes on).
struct StatusPass {
    int changed = 0;
    std::string notWritten;
    std::string firstDamaged;
    int damaged = 0;
};

// Walks the whole list from the first entry, giving each the status letter ('A' or 'I') in
// the list and then in its price file header, one block write each. `shown` is told of each
// entry before it changes, `stop` asked after it; true ends the pass there. Interrupted
// anywhere, it leaves the entries before the one at hand changed in both places and the rest
// as they were: the same pass run again completes it.
StatusPass setEverySecurityStatus(
    store::KeyedFileState& list, std::string_view dataDirectory, char status,
    const std::function<void(const store::SecurityFieldTexts&)>& shown,
    const std::function<bool()>& stop);

}  // namespace datamod
