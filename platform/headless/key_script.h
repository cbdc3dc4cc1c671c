// The key script of the headless console: UTF-8 text in which each character is typed as
// itself (in code page 437), line ends are ignored, "<Name>" is one named key, "<lt>" a "<",
// and "<snap>" / "<snap:NAME>" ask for a snapshot at that point.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace platform {

// One step of a script: a key, or a snapshot (when `snapName` is not empty).
struct ScriptItem {
    Key key;
    std::string snapName;
    friend bool operator==(const ScriptItem&, const ScriptItem&) = default;
};

struct KeyScript {
    std::vector<ScriptItem> items;
    int errorLine = 0;  // 1-based line of the first fault; 0 when the script is sound
    std::string error;  // what is wrong there
};

// The items of a script; numbered snapshots are named "001", "002", … in order.
KeyScript parseKeyScript(std::string_view text);

}  // namespace platform
