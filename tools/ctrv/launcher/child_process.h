// Starting one program of the suite as a child process and waiting for it.
#pragma once

#include <string>
#include <vector>

namespace ctrv {

constexpr int kChildNotStarted = -1;

// Runs argv[0] with the argument vector `argv` (no shell between) in the current directory
// and waits for it: its exit status, 128 + the signal that ended it, or kChildNotStarted.
// While it runs the launcher ignores the terminal's interrupt and quit keys, which belong to
// the child.
int runChild(const std::vector<std::string>& argv);

}  // namespace ctrv
