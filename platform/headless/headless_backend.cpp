#include "platform/backends.h"

namespace platform {

std::unique_ptr<ConsoleBackend> makeHeadlessBackend(const Options&) {
    return nullptr;
}

}  // namespace platform
