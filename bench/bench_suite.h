// What the benchmarks work on: a scratch folder of their own under the system's temporary
// folder (never the source tree), a crowd of other files for a folder, and suite directories
// of any number of securities made through the suite's own functions.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/store/market_date.h"
#include "common/store/system_parameters.h"

namespace bench {

// A new folder under $TMPDIR (or /tmp), removed with everything in it when the object goes.
class ScratchFolder {
  public:
    explicit ScratchFolder(std::string_view tag);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool made() const { return !path_.empty(); }

  private:
    std::filesystem::path path_;
};

// Adds `count` files OTHER0001.DAT … of 512 bytes each to `folder`: the other files that the
// name mapping and the store must look past. False when one cannot be written.
bool addOtherFiles(const std::filesystem::path& folder, int count);

// The ticker of security k (from 1): B0001, B0002, …
std::string benchTicker(int k);

// The days of a made suite: its first and last trading day, and the day a third of the way
// in, where a reduction starts the files anew.
struct SuiteDates {
    store::MarketDate first = 0;
    store::MarketDate last = 0;
    store::MarketDate reduceTo = 0;
};

// Makes `dir` a suite directory as `ctrv init` does (data directory DATA) and fills it with
// `securities` active securities, each with `days` trading days of prices ending with the last
// trading day before today: list entries and price files written through the store. The
// histories are the sample suite's kinds in turn, seeded by ticker, so security k is the same
// in every suite made on one day. Nothing and the reason on `err` when it cannot be made.
std::optional<SuiteDates> makeSuite(const std::filesystem::path& dir, int securities, int days,
                                    std::ostream& err);

// A made suite in a scratch folder of its own, with its system parameters as the programs
// read them. The suite directory is `directory()`; its files go with the object.
struct ScratchSuite {
    explicit ScratchSuite(std::string_view tag) : scratch(tag) {}
    std::filesystem::path directory() const { return scratch.path() / "suite"; }
    ScratchFolder scratch;
    SuiteDates dates;
    store::SystemParameters parameters;
};
std::shared_ptr<ScratchSuite> makeScratchSuite(std::string_view tag, int securities, int days,
                                               std::ostream& err);

}  // namespace bench
