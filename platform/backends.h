// The console backends. Each returns nothing when it cannot start here (no terminal, no
// display), so that the caller can fall back to another.
#pragma once

#include <memory>
#include <string>

#include "platform/console.h"

namespace platform {

std::unique_ptr<ConsoleBackend> makeTerminalBackend(const Options& options);
std::unique_ptr<ConsoleBackend> makeHeadlessBackend(const Options& options);

// The window backend lives in a module of its own, loaded from beside the program when a
// window is first needed, so that a program that never opens one maps none of the window
// system's libraries. Without a display, or when the module or its libraries cannot be
// loaded, it says why on standard error and returns nothing.
std::unique_ptr<ConsoleBackend> makeWindowBackend(const Options& options);

// The module: the file beside the programs, and its one entry point, of type WindowModuleEntry
// (the backend the caller then owns, or nullptr), which opens the window as openWindowBackend.
inline constexpr const char* kWindowModuleFile = "suite_window.so";
inline constexpr const char* kWindowModuleEntry = "suiteOpenWindowBackend";
using WindowModuleEntry = ConsoleBackend* (*)(const Options& options);

// Inside the module (platform/window/): the window on the display there is.
std::unique_ptr<ConsoleBackend> openWindowBackend(const Options& options);

// The terminal showing the whole screen as pictures (sixel or kitty), as the terminal answers
// or --graphics names; nothing, with the reason in `refusal`, where it shows none.
std::unique_ptr<ConsoleBackend> makePictureBackend(const Options& options, std::string& refusal);

}  // namespace platform
