#include "platform/backends.h"

namespace platform {

std::unique_ptr<ConsoleBackend> makeWindowBackend(const Options&) {
    return nullptr;
}

}  // namespace platform
