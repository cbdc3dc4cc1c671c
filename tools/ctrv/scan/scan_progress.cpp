/*
 * Redraws one counter on a terminal's line with carriage returns: show stays silent until half a
 * second has passed since construction, and the destructor wipes the line only if one was drawn,
 * so a quick scan leaves no trace.
 */
#include "tools/ctrv/scan/scan_progress.h"

#include <unistd.h>

#include <iostream>
#include <string>

namespace ctrv {

namespace {

constexpr std::chrono::milliseconds kMoment{500};
constexpr const char* kWipe = "\r                                                  \r";

}  // namespace

ScanProgressLine::ScanProgressLine(std::ostream& terminal)
    : terminal_(terminal), start_(std::chrono::steady_clock::now()) {}

ScanProgressLine::~ScanProgressLine() {
    if (shown_) terminal_ << kWipe << std::flush;
}

void ScanProgressLine::show(std::size_t rated, std::size_t total) {
    // The delay is tested only before the first drawing; after that each call redraws.
    if (!shown_ && std::chrono::steady_clock::now() - start_ < kMoment) return;
    shown_ = true;
    terminal_ << "\rctrv scan: " << rated << " of " << total << " securities rated" << std::flush;
}

bool isTerminalError(const std::ostream& err) {
    return err.rdbuf() == std::cerr.rdbuf() && isatty(STDERR_FILENO) == 1;
}

}  // namespace ctrv
