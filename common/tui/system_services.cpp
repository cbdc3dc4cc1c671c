/*
 * Forwards disk requests to the platform layer and turns its answers into status codes, handing
 * sizes back through a reference. The calls that measure write that reference only on success, so
 * the caller's earlier value survives a failure.
 */
#include "common/tui/system_services.h"

#include <algorithm>

#include "platform/file_services.h"

namespace tui {

namespace {

// Sizes are 32-bit on the PC; a larger one reads as the largest it can hold.
std::uint32_t clamp32(long long value) {
    // 5,000,000,000 becomes 4,294,967,295 here, where a bare cast would wrap it to 705,032,704.
    return static_cast<std::uint32_t>(std::clamp<long long>(value, 0, 0xFFFFFFFFLL));
}

}  // namespace

int fileExists(std::string_view name) {
    return platform::findFile(name).found ? 1 : 0;
}

int fileSize(std::string_view name, std::uint32_t& bytes) {
    platform::FileEntry entry = platform::findFile(name);
    if (!entry.found) return platform::kFileNotFound;
    bytes = clamp32(entry.size);
    return 0;
}

int renameFile(std::string_view oldName, std::string_view newName) {
    return platform::renameFile(oldName, newName);
}

int deleteFile(std::string_view name) {
    return platform::deleteFile(name);
}

int diskFreeBytes(int drive, std::uint32_t& bytes) {
    long long free = platform::diskFreeBytes(drive);
    // Tested before the clamp, which would turn a negative failure value into 0 free bytes and a
    // success.
    if (free < 0) return platform::kOtherFailure;
    bytes = clamp32(free);
    return 0;
}

}  // namespace tui
