// The launcher: ctrv without a command, run in a suite directory. Its menu starts the
// maintenance operations and the chart one at a time with the launcher's argument vector.
#pragma once

#include <iosfwd>

#include "tools/ctrv/command_table.h"

namespace ctrv {

extern const char* const kLauncherHelp;

// The menu until Esc: 0; 1 outside a suite directory (how to make one on `err`); 2 for a bad
// command line.
int runLauncher(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace ctrv
