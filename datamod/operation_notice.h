// A notice of the file operations that the user must see before the work goes on: two lines
// at the foot of the screen, below every form, until a key is pressed.
#pragma once

#include <string>
#include <string_view>

#include "common/store/reduction_scratch.h"
#include "datamod/datamod.h"

namespace datamod {

constexpr int kNoticeRow = 23;  // and the prompt line below it

// What happened on row 23, what to do on row 24, both centred in the edit colours; sounds the
// error, waits for a key, then blanks both rows in the screen colours.
void showNotice(Datamod& d, std::string_view what, std::string_view todo);

// What to do, with the key that takes the notice away.
std::string withKeyPrompt(std::string_view todo);

// The notice of a TEMP.DAT that holds prices or may hold them (store::scratchNotice); false,
// and nothing shown, for none or a partial copy.
bool showScratchNotice(Datamod& d, const store::ScratchCheck& check,
                       std::string_view dataDirectory);

// The notice of a data folder that takes no change, for an operation that would make one.
void showReadOnlyNotice(Datamod& d);

// True, after the notice, when the data folder takes no change: the operation is refused.
bool refusedReadOnly(Datamod& d);

}  // namespace datamod
