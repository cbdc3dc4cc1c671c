// The suite's folders and what each may include, from the bottom layer up. The production rows
// form a layering: platform, then the store, the text screen and graphics beside each other,
// the chart's numbers (analysis, which draws nothing), then the chart program's screen,
// session, dialogs, command loop and main; the maintenance program and the tools stand on the
// lower layers only. Test rows (testing/ folders, tests/) come after the folder they serve.
#include "tests/layout/include_edges.h"

namespace layout {

const IncludeTable& includeTable() {
    static const IncludeTable table{
        // The PC re-created; the backends each stand on it alone (the window's snapshots are
        // the headless console's, the pictures' keys the terminal's).
        {"platform", {}, {"platform/testing"}},
        {"platform/terminal", {"platform"}, {"platform/testing"}},
        {"platform/headless", {"platform"}, {"platform/testing"}},
        {"platform/window", {"platform", "platform/headless"}, {"platform/testing"}},
        // Pictures in a terminal: the terminal console's keys and ways out, another display.
        {"platform/pictures",
         {"platform", "platform/terminal/terminal_display.h",
          "platform/terminal/terminal_restore.h"},
         {"platform/testing"}},
        // The kill tests' helpers set the file services' disk change hook.
        {"platform/testing", {"platform/file_services.h"}, {}},

        {"common/store", {"platform"}, {"common/store/keyed/testing", "platform/testing"}},
        {"common/store/keyed/testing", {"common/store", "platform/testing"}, {}},
        {"common/tui", {"common/store", "platform"}, {"common/tui/testing", "platform/testing"}},
        {"common/tui/testing", {"platform", "platform/headless"}, {}},
        {"graphics", {"platform"}, {"platform/testing"}},

        // The chart's numbers: files and dates, never a screen, a console or the chart program.
        {"analysis",
         {"common/store", "platform/dos_path.h", "platform/file_services.h"},
         {"analysis/testing", "platform/testing"}},
        {"analysis/testing", {"analysis"}, {}},

        {"plotmod/screen",
         {"analysis", "graphics", "common/store", "platform"},
         {"plotmod/testing", "platform/headless", "platform/testing", "tests/e2e"}},
        {"plotmod/session",
         {"plotmod/screen", "analysis", "graphics", "common/tui", "common/store", "platform"},
         {"plotmod/testing", "common/tui/testing", "platform/testing"}},
        {"plotmod/dialogs",
         {"plotmod/session", "plotmod/screen", "analysis", "graphics", "common/tui", "common/store",
          "platform"},
         {"plotmod/testing", "platform/testing"}},
        {"plotmod/chart",
         {"plotmod/dialogs", "plotmod/session", "plotmod/screen", "analysis", "graphics",
          "common/tui", "common/store", "platform"},
         {"plotmod/testing", "platform/testing"}},
        {"plotmod",
         {"plotmod/chart", "plotmod/session", "plotmod/screen", "graphics", "common/tui",
          "common/store", "platform"},
         {}},
        {"plotmod/testing",
         {"plotmod/session", "plotmod/screen", "analysis", "graphics", "common/tui",
          "common/tui/testing", "common/store"},
         {}},

        {"datamod",
         {"common/tui", "common/store", "platform"},
         {"datamod/testing", "platform/testing"}},
        {"datamod/testing",
         {"datamod", "common/tui", "common/tui/testing", "common/store", "platform/headless",
          "platform/testing"},
         {}},

        // ctrv's suite files, dates, holidays and CSV; its values command computes what the
        // chart shows, without drawing it or taking a console, and reads its date and prints
        // its complaints as every command does; msgc takes
        // the text screen's two pure catalogue files and nothing that needs a console.
        {"tools/ctrv/suite", {"common/tui", "common/store", "platform"}, {"platform/testing"}},
        {"tools/ctrv/values",
         {"analysis", "tools/ctrv/suite/date_text.h", "tools/ctrv/suite/escaped_text.h",
          "tools/ctrv/suite/ticker_line.h", "common/store", "platform/clock.h",
          "platform/options.h"},
         {"tools/ctrv", "tools/ctrv/testing", "platform/testing"}},
        // ctrv chart runs the chart's own loop on a console of no screen; the rest of ctrv
        // reaches it through its command alone.
        {"tools/ctrv/chart",
         {"plotmod/chart", "plotmod/session", "plotmod/screen", "analysis", "graphics",
          "common/tui", "common/store", "platform", "platform/pictures", "tools/ctrv/suite"},
         {"platform/testing", "platform/headless", "tools/ctrv"}},
        // The scan rates the whole list through the values command's computation, on threads
        // of its own; it reads its dates, the holidays and the suite's files as the commands do.
        {"tools/ctrv/scan",
         {"tools/ctrv/values", "analysis", "tools/ctrv/suite/date_text.h",
          "tools/ctrv/suite/escaped_text.h", "tools/ctrv/suite/holiday_rules.h",
          "tools/ctrv/suite/suite_files.h", "common/store", "platform/clock.h",
          "platform/options.h"},
         {"tools/ctrv", "tools/ctrv/testing", "platform/testing"}},
        {"tools/ctrv/testing",
         {"tools/ctrv", "tools/ctrv/suite", "common/store", "platform/testing"},
         {}},
        {"tools/ctrv",
         {"tools/ctrv/chart", "tools/ctrv/scan", "tools/ctrv/values", "tools/ctrv/suite",
          "common/tui", "common/store", "platform"},
         {"tools/ctrv/testing", "platform/testing"}},
        {"tools/msgc",
         {"common/tui/messages/message_format.h", "common/tui/messages/catalogue_reader.h",
          "platform"},
         {"platform/testing"}},
        {"catalogues", {}, {"tools/msgc", "common/tui/messages/catalogue_reader.h"}},

        // The benchmarks time the suite's parts through their public functions, and make their
        // suites as ctrv does.
        {"bench",
         {"tools/ctrv", "tools/ctrv/suite", "tools/ctrv/scan", "tools/ctrv/values", "analysis",
          "common/store", "platform"},
         {}},

        // Whole programs from the outside and the programs the scenarios run.
        {"tests/fixtures", {"common/store"}, {}},
        {"tests/chartdata", {"tests/fixtures", "common/store", "platform"}, {}},
        {"tests/datamoddata", {"tests/fixtures", "common/store"}, {}},
        {"tests/e2e", {"common/tui", "common/store", "platform", "platform/testing"}, {}},
        {"tests/keyshow", {"common/tui", "platform"}, {}},
        {"tests/gfxdemo", {"graphics", "platform"}, {}},
        {"tests/pictures", {"platform"}, {}},
        {"tests/layout", {}, {}},
    };
    return table;
}

}  // namespace layout
