#include "platform/backends.h"

namespace platform {

std::unique_ptr<ConsoleBackend> makeTerminalBackend(const Options&) {
    return nullptr;
}

}  // namespace platform
