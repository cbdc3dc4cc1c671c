// How far a scan has got, on a terminal's line: shown only once the scan has taken more than
// a moment, redrawn in place, and wiped when the scan is done.
#pragma once

#include <chrono>
#include <cstddef>
#include <iosfwd>

namespace ctrv {

class ScanProgressLine {
  public:
    explicit ScanProgressLine(std::ostream& terminal);
    ~ScanProgressLine();
    ScanProgressLine(const ScanProgressLine&) = delete;
    ScanProgressLine& operator=(const ScanProgressLine&) = delete;

    void show(std::size_t rated, std::size_t total);

  private:
    std::ostream& terminal_;
    std::chrono::steady_clock::time_point start_;
    bool shown_ = false;
};

// Whether `err` is the standard error of a terminal, where a progress line belongs.
bool isTerminalError(const std::ostream& err);

}  // namespace ctrv
