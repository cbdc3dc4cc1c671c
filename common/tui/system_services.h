// The disk services the maintenance operations use, with the disk operating system's return
// conventions: 0, or its error code (99 when it gives none).
#pragma once

#include <cstdint>
#include <string_view>

namespace tui {

// 1 when a plain file of that name exists, else 0.
int fileExists(std::string_view name);

// The file's size (at most 0xFFFFFFFF); 0, or the error code when it is not found.
int fileSize(std::string_view name, std::uint32_t& bytes);

int renameFile(std::string_view oldName, std::string_view newName);
int deleteFile(std::string_view name);

// Free bytes of `drive` (0 the current drive, 1 A:, 2 B: …), at most 0xFFFFFFFF; 0, or the
// error code.
int diskFreeBytes(int drive, std::uint32_t& bytes);

}  // namespace tui
