/*
 * Carries one run from the launcher's arguments to the exit code. The start check fills the store,
 * then the console is opened and any due holiday reminder shown. The operation chosen by arguments
 * 3 and 4 works on a Datamod that borrows these locals, and runs with or without an operation end
 * through the same closing steps.
 */
#include "datamod/dispatch.h"

#include <ostream>

#include "common/store/module_start.h"
#include "common/tui/messages/help_pager.h"
#include "datamod/field_table.h"
#include "platform/console.h"

namespace datamod {

namespace {

constexpr const char* kCatalogue = "DATAMOD.MSG";

}  // namespace

Operation operationFor(int mode, int number) {
    if (mode != kMaintenanceMode) return nullptr;
    // Numbers are compared, not used as indexes, since 5 has no entry: in mode 2, 6 gives
    // runStatusChange and 5 gives nullptr.
    for (const OperationEntry& entry : kOperations)
        if (entry.number == number) return entry.run;
    return nullptr;
}

int runDatamod(const platform::CommandLine& line, std::ostream& out) {
    store::StoreState store;
    // A refused start also exits with 0, before the console is opened.
    if (!store::startModule(line.arguments, kCatalogue, store, out)) return 0;

    // Once the launcher has started the program the console is taken, even when the arguments
    // choose no operation: the screen is then left as it was found.
    platform::Console console =
        platform::openConsole(line.options, platform::ConsoleKind::kTerminal);
    tui::MessageCatalogue catalogue;
    tui::helpControl(console, store, catalogue, 0);
    if (store::holidayReminderDue(store)) tui::showHolidayReminder(console, store, catalogue);

    const Operation operation = operationFor(store::launcherArgument(line.arguments, 3),
                                             store::launcherArgument(line.arguments, 4));
    if (operation != nullptr) {
        FieldTable fields;
        initFieldTable(fields);
        Datamod d{console, store, catalogue, {}, fields, {}, {}};
        d.editor.colours = store.parameters.colours;
        d.editor.dateFormat = store.dateFormat;
        // The closure is stored inside the very object it refers to, so d must not be moved or
        // copied for use elsewhere.
        d.editor.help = [&d](int message) {
            tui::helpControl(d.console, d.store, d.catalogue, message);
        };
        operation(d);
    }

    tui::helpControl(console, store, catalogue, -1);
    console.backend->finish(console.video);
    return 0;
}

}  // namespace datamod
