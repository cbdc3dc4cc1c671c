// Loading the window backend from its module beside the program.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/backends.h"

namespace platform {
namespace {

// An empty variable names no display: SDL would then fall back to a driver that shows nothing.
bool displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

// The folder of the running program, with its final '/'; empty when the system does not say.
std::string programFolder() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

std::unique_ptr<ConsoleBackend> makeWindowBackend(const Options& options) {
    if (!displayAvailable()) {
        if (options.console == ConsoleKind::kWindow)
            std::cerr << "No display for a window: neither DISPLAY nor WAYLAND_DISPLAY is set.\n";
        return nullptr;
    }
    // Loaded once and kept: the backend's code must stay while the program runs.
    const std::string module = programFolder() + kWindowModuleFile;
    void* loaded = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (loaded == nullptr) {
        const char* why = dlerror();
        std::cerr << "No window: the window backend cannot be loaded: "
                  << (why != nullptr ? why : module.c_str()) << "\n";
        return nullptr;
    }
    auto entry = reinterpret_cast<WindowModuleEntry>(dlsym(loaded, kWindowModuleEntry));
    if (entry == nullptr) {
        std::cerr << "No window: " << module << " has no " << kWindowModuleEntry << ".\n";
        return nullptr;
    }
    return std::unique_ptr<ConsoleBackend>(entry(options));
}

}  // namespace platform
