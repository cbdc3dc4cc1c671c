// The three console backends. Each returns nothing when it cannot start here (no terminal,
// no display), so that the caller can fall back to another.
#pragma once

#include <memory>

#include "platform/console.h"

namespace platform {

std::unique_ptr<ConsoleBackend> makeTerminalBackend(const Options& options);
std::unique_ptr<ConsoleBackend> makeWindowBackend(const Options& options);
std::unique_ptr<ConsoleBackend> makeHeadlessBackend(const Options& options);

}  // namespace platform
