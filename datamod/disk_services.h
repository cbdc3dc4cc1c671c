// The disk services through which the file operations rename, delete and measure, so that
// tests can put failing ones in their place.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace datamod {

struct DiskServices {
    std::function<int(int drive, std::uint32_t& bytes)> freeBytes;
    std::function<int(std::string_view from, std::string_view to)> rename;  // never replaces
    std::function<int(std::string_view name)> remove;
    std::function<int(std::string_view from, std::string_view to)> replace;  // in one step
};

// The disk services of the machine.
DiskServices machineDisk();

}  // namespace datamod
