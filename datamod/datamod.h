// The maintenance program's state and its operations. One operation runs per start, chosen by
// the launcher's arguments 3 and 4.
#pragma once

#include <array>

#include "common/store/keyed/keyed_file.h"
#include "common/store/module_start.h"
#include "common/store/price_file.h"
#include "common/tui/fields/field_desc.h"
#include "common/tui/messages/help_pager.h"
#include "platform/console.h"

namespace datamod {

constexpr int kFieldCount = 21;

// Everything an operation works with, owned by main.
struct Datamod {
    platform::Console& console;
    store::StoreState& store;
    tui::MessageCatalogue& catalogue;
    tui::EditorSettings editor;  // F1 shows the field's help through the catalogue
    std::array<tui::FieldDesc, kFieldCount>& fields;  // the field table of every screen
    store::KeyedFileState keyed;                      // the security list while a screen is open
    store::PriceFileCaches caches;                    // the price file reader's and copier's
};

// The operations by their launcher numbers.
void runDailyPriceEntry(Datamod& d);  // 1
void runStockSplit(Datamod& d);       // 2
void runFileReduction(Datamod& d);    // 3
void runTickerChange(Datamod& d);     // 4
void runStatusChange(Datamod& d);     // 6

}  // namespace datamod
