// What the screens of the file reduction, the ticker change and the status change share: the
// frame of a screen that works on the security list, and the step loop of a form whose last
// step is a go-ahead.
#pragma once

#include <functional>

#include "common/tui/fields/field_desc.h"
#include "datamod/datamod.h"
#include "datamod/field_table.h"

namespace datamod {

// Draws the screen; without SECLIST.IDX shows message 1 and returns; otherwise gives the run's
// fields their buffers, runs `body`, frees them and shows the cursor again.
void runOnSecurityList(Datamod& d, FieldRun run, const std::function<void()>& draw,
                       const std::function<void()>& body);

struct FormSteps {
    int firstField = 0;  // the field of step 0; step k edits field firstField + k
    int answerStep = 0;  // the go-ahead, which starts as "N" each time it is reached
    std::function<void()> showAnswerQuestion;
    std::function<int(int step)> back;                           // Up above step 0
    std::function<int(int step, tui::FieldDesc& field)> accept;  // any other ordinary key
};

// Edits the field of the current step until Esc in any of them. After each edit the field
// starts from what it ended with; Up outside step 0 goes where `back` says; other extended
// keys edit the same field again.
void runFormSteps(Datamod& d, const FormSteps& steps);

}  // namespace datamod
