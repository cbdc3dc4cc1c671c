// The scratch file of the data file reduction, "TEMP.DAT" in the data directory. The reduced
// copy of a price file is made there, checked, forced to the disk and then renamed over the
// price file in one step, so a TEMP.DAT that an interruption leaves holds no more than a part
// of a history that is whole under its own name. One left by an older program may be the only
// copy of a history (that program renamed the price file there first): it is kept, and every
// program that meets it says what it holds and how to recover it.
#pragma once

#include <string>
#include <string_view>

#include "common/store/price_file.h"

namespace store {

constexpr std::string_view kScratchFile = kReductionScratchFile;

// data directory + "TEMP.DAT".
std::string scratchFileName(std::string_view dataDirectory);

enum class ScratchState {
    kNone,         // no TEMP.DAT
    kPartialCopy,  // holds no day its security's own file lacks (or nothing at all): may go
    kHoldsPrices,  // holds days of `ticker` that its own file lacks, or it has no whole own file
    kUnknown,      // no price file header, yet bytes that may be prices of any security
    kTempsOwn,     // the price file of a security whose ticker is TEMP
};

struct ScratchCheck {
    ScratchState state = ScratchState::kNone;
    std::string ticker;  // the security its header names (kPartialCopy, kHoldsPrices)
};

// What TEMP.DAT in the data directory holds. Nothing is written.
ScratchCheck checkScratchFile(std::string_view dataDirectory);

// Deletes TEMP.DAT when the check found a partial copy: 0 when none is left then, else the
// error of the delete (kPartialCopy stays) or −1 for a TEMP.DAT that must stay.
int removePartialScratch(std::string_view dataDirectory, ScratchCheck& check);

// Whether the check keeps prices of `ticker` from its own file (kHoldsPrices for that ticker):
// days written to that file now would be lost on the recovery.
bool scratchHoldsPricesOf(const ScratchCheck& check, std::string_view ticker);

// The notice of a TEMP.DAT that is kept: what it holds, and the one step that recovers it.
// Both empty for kNone and kPartialCopy.
struct ScratchNotice {
    std::string what;
    std::string todo;
};
ScratchNotice scratchNotice(const ScratchCheck& check, std::string_view dataDirectory);

// The same in one line of the chart's prompt for kHoldsPrices, naming the files within the
// data directory.
std::string scratchLine(const ScratchCheck& check);

}  // namespace store
