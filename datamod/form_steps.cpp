/*
 * Gives several screens a common entry check, buffer lifetime and input loop. The body of a screen
 * runs only when the security list exists and changes are not refused, with the field buffers
 * allocated around it. The loop edits one field at a time and leaves the choice of the next step
 * to the form's callbacks.
 */
#include "datamod/form_steps.h"

#include "common/store/security_list.h"
#include "common/tui/fields/field_editor.h"
#include "common/tui/messages/help_pager.h"
#include "datamod/operation_notice.h"
#include "datamod/screen_support.h"
#include "platform/key_codes.h"

namespace datamod {

namespace {

using platform::keys::kEsc;
using platform::keys::kUp;
constexpr int kNoListMessage = 1;

}  // namespace

void runOnSecurityList(Datamod& d, FieldRun run, const std::function<void()>& draw,
                       const std::function<void()>& body) {
    draw();
    if (!store::securityListExists(d.store.parameters.dataDirectory)) {
        tui::helpControl(d.console, d.store, d.catalogue, kNoListMessage);
        return;
    }
    // Both refusals return before the buffers are allocated, so neither has any to free.
    if (refusedReadOnly(d)) return;
    std::span<tui::FieldDesc> fields = fieldRun(d.fields, run);
    tui::allocFieldBuffers(d.console, fields);
    body();
    tui::freeFieldBuffers(fields);
    restoreCursor(d);
}

void runFormSteps(Datamod& d, const FormSteps& steps) {
    int step = 0;
    for (;;) {
        tui::FieldDesc& f = d.fields[static_cast<std::size_t>(steps.firstField + step)];
        if (step == steps.answerStep) {
            steps.showAnswerQuestion();
            // Runs on every pass through this step, so an extended key that stays here also turns
            // a typed Y back into N.
            f.current.assign("N");  // a go-ahead is never offered ready made
        }
        int key = 0;
        int extended = tui::editField(d.console, d.editor, f, key);
        // Copied before the key is judged, so the typed text survives when the field is edited
        // again.
        f.current.assign(f.result.view());
        if (extended) {
            // Up on step 0 has nowhere to go and edits the same field again.
            if (key == kUp && step != 0) step = steps.back(step);
            continue;
        }
        if (key == kEsc) return;
        // The returned number is the next step; returning the same one repeats the field.
        step = steps.accept(step, f);
    }
}

}  // namespace datamod
