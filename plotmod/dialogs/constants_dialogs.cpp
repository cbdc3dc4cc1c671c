/*
 * Opens the constants dialog of a menu item in the prompt area, edits the chart's constants in
 * place and brings the screen up to date with them. The dialog table decides which kind of dialog
 * runs. After a change the item's indicator is computed again and its panel rows and label are
 * printed, all before the prompt area is given back. The returned flag tells the caller whether
 * anything changed.
 */
#include "plotmod/dialogs/constants_dialogs.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/indicator_constants.h"
#include "common/tui/keyboard.h"
#include "graphics/text.h"
#include "plotmod/dialogs/dialog_fields.h"
#include "plotmod/dialogs/dialog_screen.h"
#include "plotmod/dialogs/dialog_table.h"
#include "plotmod/dialogs/parabolic_dialog.h"
#include "plotmod/screen/item_labels.h"
#include "plotmod/session/menus.h"

namespace plotmod {

namespace {

// Pixel positions; divided by the 8 pixel cell width they give text columns, so 152 is column 19.
constexpr int kComputingX = 224;
constexpr int kNumberOfDaysX = 152;
constexpr const char* kComputingText = "Computing ......";

// Equal Vol and ZigZag: the fixed prompt goes on with the current value, the field right after.
bool runOneFieldDialog(ChartSession& s, const DialogEntry& d) {
    const int word = d.words[0];
    const ConstantRange& range = rangeOf(word);
    // A reference into the chart's constants, so an accepted value is stored there directly.
    std::int16_t& constant = constantAt(s.chart.constants, word);
    const std::string prompt = d.prompt + std::to_string(constant) + "]: ";
    const std::vector<int> help = messageNumbers(d.help);
    // For Equal Vol at x 104 with the prompt "Smoothing constant (%) [18/20]: ", this is 13 + 32,
    // column 45.
    return askOneConstant(s, d.promptX, prompt, d.promptX / 8 + static_cast<int>(prompt.size()),
                          constant, range.minimum, range.maximum, range.defaultValue, help);
}

bool runDialog(ChartSession& s, const DialogEntry& d, int cursor) {
    switch (d.kind) {
        case DialogKind::kNoConstants: {
            // Any key closes this one, and it reports no change.
            printPrompt(s, d.promptX, d.prompt);
            int key = 0;
            tui::readKey(s.screen.console, key);
            return false;
        }
        case DialogKind::kFields:
            return runFieldsDialog(s, d, s.chart.constants);
        case DialogKind::kOneField:
            return runOneFieldDialog(s, d);
        case DialogKind::kNumberOfDays: {
            const ConstantRange& range = rangeOf(d.words[0]);
            const std::vector<int> help = messageNumbers(d.help);
            return askNumberOfDays(s, constantAt(s.chart.constants, d.words[0]), range.maximum,
                                   range.defaultValue, help) != 0;
        }
        case DialogKind::kParabolic:
            return editParabolicSettings(s, cursor);
    }
    return false;
}

// After a changed constant: the item's indicator again and the rows of every item of the page
// that the same computation fills (both volume indexes share theirs); Zoom computes nothing.
void recomputeAndPrint(ChartSession& s, int page, int item, int cursor) {
    ChartState& c = s.chart;
    const CatalogueItem& entry = catalogueItem(page, item);
    showComputing(s);
    // Zoom has no compute function, so for it the "Computing" text is the only output of this
    // step.
    if (entry.compute != nullptr) {
        const IndicatorInputs in{c.window, c.constants, c.parabolic, c.ratingSeries, cursor};
        entry.compute(in, c.indicators);
        for (int other = 1; other <= kMenuItems; ++other) {
            const CatalogueItem& shared = catalogueItem(page, other);
            // Items are matched by their compute function, which includes the edited item itself.
            // A change on either volume index therefore prints both rows.
            if (shared.compute == entry.compute)
                printPanelEntry(s.screen, panelEntry(shared, in, c.indicators));
        }
    }
    // Only labels that contain a period depend on a constant; the label is built after the edit
    // and shows the new number.
    if (itemLook(page, item).periodWord != kNoConstant)
        redrawItemLabel(s, item, itemLabel(page, item, c.constants, c.parabolic));
}

}  // namespace

int editIndicatorConstants(ChartSession& session, int cursorDisplayIndex, int item, int page) {
    // Rejected before dialogOf looks up the table, so a wrong page or item opens nothing and
    // counts as unchanged.
    if (page < 1 || page > kMenuPages || item < 1 || item > kMenuItems) return 0;
    const int cursor = std::clamp(cursorDisplayIndex, 0, kLastVisible);
    const DialogEntry& d = dialogOf(page, item);
    // Each cover needs its uncover below, on the unchanged path too.
    SavedPromptArea saved = coverPromptArea(session.screen);
    const bool changed = runDialog(session, d, cursor);
    // The parabolic dialog recomputes and prints its stop itself.
    if (changed && d.kind != DialogKind::kParabolic) recomputeAndPrint(session, page, item, cursor);
    // Comes after the recomputation, so "Computing" stays visible until the results are printed.
    // The changed flag takes part in choosing what is put back.
    uncoverPromptArea(session.screen, saved, changed);
    return changed ? 1 : 0;
}

int askNumberOfDays(ChartSession& session, std::int16_t& constant, int maximum, int defaultValue,
                    std::span<const int> help) {
    // The default comes first, padded to two places, then the current value: default 7 and current
    // 9 give "[ 7/9]:".
    const std::string prompt = std::string("Number of days [") + (defaultValue < 10 ? " " : "") +
                               std::to_string(defaultValue) + "/" + std::to_string(constant) + "]:";
    // The field stands one column after the prompt.
    const int column = kNumberOfDaysX / 8 + static_cast<int>(prompt.size()) + 1;
    return askOneConstant(session, kNumberOfDaysX, prompt, column, constant, 1, maximum,
                          defaultValue, help)
               ? 1
               : 0;
}

void showComputing(ChartSession& session) {
    ChartScreen& screen = session.screen;
    // Removes the dialog's prompt and field, which would otherwise show around the shorter text.
    clearPromptArea(screen);
    gfx::text(screen.graphics, screen.video(), 0, kComputingText, screen.colours.value, kComputingX,
              promptY(screen.layout));
}

}  // namespace plotmod
