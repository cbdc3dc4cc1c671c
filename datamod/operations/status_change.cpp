// The status change: the status to give, the go-ahead, then the pass over the whole list.
#include "datamod/operations/status_change.h"

#include <functional>
#include <string>
#include <string_view>

#include "common/store/price_file.h"
#include "common/store/security_list.h"
#include "common/tui/fields/field_editor.h"
#include "common/tui/tui.h"
#include "datamod/field_table.h"
#include "datamod/form_steps.h"
#include "datamod/operation_notice.h"
#include "datamod/screen_support.h"
#include "platform/key_codes.h"

namespace datamod {

namespace {

using platform::keys::kEsc;
using platform::keys::kUp;

// Each value is added to kFirstField to index the form's fields, so the order here must match the
// order of the fields in the table.
enum Step : int { kStatusStep = 0, kAnswerStep = 1 };
constexpr int kFirstField = kStatusChangeRun.first;

void drawStatusScreen(Datamod& d) {
    const store::ScreenColours& c = d.editor.colours;
    tui::clearScreen(d.console, c.screenFg, c.screenBg);
    tui::drawFrame(d.console, 1, 9, 5, 75, 3, c.frameFg, c.frameBg, c.titleFg,
                   " Change Security Status Code ");
    showScreenText(d, 3, 10, "Change all securities to (A)ctive or (I)nactive status.");
}

class StatusChange {
  public:
    explicit StatusChange(Datamod& d) : d_(d) {}
    // Every return from run(), Esc included, leaves the list closed through this destructor.
    ~StatusChange() { store::closeSecurityList(d_.keyed); }
    // A copy would close the same d_.keyed a second time.
    StatusChange(const StatusChange&) = delete;
    StatusChange& operator=(const StatusChange&) = delete;

    void run() {
        store::SecurityFieldTexts texts;
        store::openSecurityList(d_.keyed, d_.store.parameters.dataDirectory, texts);
        int step = kStatusStep;
        for (;;) {
            tui::FieldDesc& f = d_.fields[static_cast<std::size_t>(kFirstField + step)];
            // Only an empty field gets a default, so an earlier answer stays on offer after Up.
            // The answer defaults to "N", so that Enter alone does not start the pass.
            if (f.current.view().empty()) f.current.assign(step == kStatusStep ? "A" : "N");
            int key = 0;
            int extended = tui::editField(d_.console, d_.editor, f, key);
            f.current.assign(f.result.view());  // going back shows the last answer
            // Up on the answer goes back one step; other extended keys just edit the same field
            // again.
            if (extended) {
                if (key == kUp && step == kAnswerStep) step = kStatusStep;
                continue;
            }
            if (key == kEsc) return;
            if (step == kStatusStep) {
                // Any result but "A" is taken as inactive.
                status_ = f.result.view() == "A" ? 'A' : 'I';
                // "Active  " is padded to the eight characters of "Inactive", so a changed choice
                // leaves no tail of the longer word on the screen.
                showFieldText(d_, 3, 66, status_ == 'A' ? "Active  " : "Inactive");
                showScreenText(d_, 5, 10, "Do you want to continue to change status codes Y/N?");
                step = kAnswerStep;
                continue;
            }
            if (f.result.view() == "Y") pass();
            return;
        }
    }

  private:
    // Runs the pass and reports afterwards. Both notices can appear, since damaged headers may be
    // met before the write that stops the pass.
    void pass() {
        auto shown = [this](const store::SecurityFieldTexts& entry) {
            tui::eraseChars(d_.console, 7, 10, 45);
            showFieldText(d_, 7, 10, entry[store::kTickerField]);
            showFieldText(d_, 7, 20, std::string_view(entry[store::kNameField]).substr(0, 36));
        };
        auto stop = [this] { return tui::escapePressed(d_.console) == 1; };
        const std::string& directory = d_.store.parameters.dataDirectory;
        const StatusPass done = setEverySecurityStatus(d_.keyed, directory, status_, shown, stop);
        if (!done.notWritten.empty())
            showNotice(
                d_,
                "The status of " + done.notWritten +
                    " could not be written; the pass stopped there.",
                "Check that its price file can be written, then run this again. Press a key.");
        // The first damaged file is named and the others only counted: with damaged at 3 the text
        // ends in "(2 more like it)."
        if (done.damaged > 0)
            showNotice(
                d_,
                store::priceFileName(directory, done.firstDamaged) + " has no price file header" +
                    (done.damaged > 1 ? " (" + std::to_string(done.damaged - 1) + " more like it)."
                                      : "."),
                "The list is changed, the header kept; put a sound copy in place. "
                "Press a key.");
    }

    Datamod& d_;
    char status_ = 'A';
};

}  // namespace

// `key` and `entry` carry the walk's place from one call to the next. A result of 0 or less ends
// the loop, so an empty list returns a StatusPass with nothing counted.
StatusPass setEverySecurityStatus(
    store::KeyedFileState& list, std::string_view dataDirectory, char status,
    const std::function<void(const store::SecurityFieldTexts&)>& shown,
    const std::function<bool()>& stop) {
    store::SecurityFieldTexts entry;
    std::string key;
    StatusPass pass;
    for (int at = store::firstSecurity(list, key, entry); at > 0;
         at = store::nextSecurity(list, key, entry)) {
        if (shown) shown(entry);
        std::string& field = entry[store::kStatusField];
        // An empty text has no first character to replace, so it becomes the one letter; in a
        // longer text only the first character changes.
        if (field.empty())
            field.assign(1, status);
        else
            field[0] = status;
        // A ticker that is no plain file name, or names a file of the suite's own, has no
        // price file: only its entry changes.
        store::MarketDate first = 0, last = 0;
        // The list entry is stored first, and the header is tried only if that succeeded. Either
        // failure ends up as kPriceFileNotWritten.
        const int header = store::storeSecurity(list, key, entry) < 0
                               ? store::kPriceFileNotWritten
                               : store::updatePriceHeader(dataDirectory, key, entry, first, last);
        // The entry that stops the pass is not counted in `changed`, though its list entry may
        // already hold the new status when only the header failed.
        if (header == store::kPriceFileNotWritten) {
            pass.notWritten = key;
            break;
        }
        // `damaged` goes up only for a damaged header, and its old value is compared: 0 at the
        // first one, which records the key, 1 or more later, which leaves it alone.
        if (header == store::kPriceFileDamaged && pass.damaged++ == 0) pass.firstDamaged = key;
        ++pass.changed;
        // Asked after both writes, so stopping never splits an entry from its header.
        if (stop && stop()) break;
    }
    return pass;
}

void runStatusChange(Datamod& d) {
    // The StatusChange is a temporary: it is destroyed, and the list closed, before the second
    // lambda returns to runOnSecurityList.
    runOnSecurityList(
        d, kStatusChangeRun, [&d] { drawStatusScreen(d); }, [&d] { StatusChange(d).run(); });
}

}  // namespace datamod
