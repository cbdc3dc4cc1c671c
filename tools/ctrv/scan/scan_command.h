// `ctrv scan`: every security's expert rating on one day, in one table.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace ctrv {

// Run in the suite directory. 0 when every security was rated, 1 when one was not (or the
// suite has no list), 2 for a bad command line.
int runScan(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace ctrv
