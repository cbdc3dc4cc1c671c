// A notice of the file operations that the user must see before the work goes on: two lines
// at the foot of the screen, below every form, until a key is pressed.
#pragma once

#include <string_view>

#include "datamod/datamod.h"

namespace datamod {

constexpr int kNoticeRow = 23;  // and the prompt line below it

// What happened on row 23, what to do on row 24, both centred in the edit colours; sounds the
// error, waits for a key, then blanks both rows in the screen colours.
void showNotice(Datamod& d, std::string_view what, std::string_view todo);

}  // namespace datamod
