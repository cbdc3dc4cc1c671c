// The constants dialog of every menu item: its kind, prompt, the constants it edits with the
// columns their current values are printed at, and the help list F1 pages through.
#pragma once

#include <array>

#include "plotmod/session/help_lists.h"

namespace plotmod {

enum class DialogKind {
    kNoConstants,   // a message and any key
    kFields,        // two or three constants on one line (Phase, Vol Osc, MACDI)
    kOneField,      // one constant after a fixed prompt (Equal Vol, ZigZag)
    kNumberOfDays,  // the generic "Number of days" prompt
    kParabolic,     // the side and the dates of the parabolic position
};

constexpr int kMostDialogFields = 3;

struct DialogEntry {
    int page;
    int item;
    DialogKind kind;
    int promptX;         // pixels
    const char* prompt;  // the fixed text; the one-field prompts go on with the current value
    int fieldCount;
    std::array<int, kMostDialogFields> words;    // the constants' words in the plot settings
    std::array<int, kMostDialogFields> columns;  // where each current value and "]: " stand
    HelpList help;
};

extern const std::array<DialogEntry, kMenuPages * kMenuItems> kDialogs;

// Page 1..2, item 1..12; anything else gives the first page's first item.
const DialogEntry& dialogOf(int page, int item);

}  // namespace plotmod
