// The console backends. Each returns nothing when it cannot start here (no terminal, no
// display), so that the caller can fall back to another.
#pragma once

#include <memory>
#include <string>

#include "platform/console.h"

namespace platform {

std::unique_ptr<ConsoleBackend> makeTerminalBackend(const Options& options);
std::unique_ptr<ConsoleBackend> makeWindowBackend(const Options& options);
std::unique_ptr<ConsoleBackend> makeHeadlessBackend(const Options& options);

// The terminal showing the whole screen as pictures (sixel or kitty), as the terminal answers
// or --graphics names; nothing, with the reason in `refusal`, where it shows none.
std::unique_ptr<ConsoleBackend> makePictureBackend(const Options& options, std::string& refusal);

}  // namespace platform
