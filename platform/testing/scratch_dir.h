// For tests: a fresh, empty suite directory that is current while the object lives.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform::testing {

// The working directory belongs to the whole process, so nested objects must end in the reverse
// order of their making: each goes back to the directory it found.
class ScratchDir {
  public:
    ScratchDir() : previous_(std::filesystem::current_path()) {
        // mkdtemp replaces the six X's in place, so it needs a writable string; the edited text is
        // the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "suiteXXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~ScratchDir() {
        // A destructor must not throw, so failures are dropped. Leaving the directory comes before
        // deleting it, because some systems refuse to remove the current one.
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

inline void writeBytes(const std::string& hostPath, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> readBytes(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    // Stream buffer iterators skip no whitespace.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace platform::testing
