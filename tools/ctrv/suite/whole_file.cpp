#include "tools/ctrv/suite/whole_file.h"

#include <algorithm>

#include "platform/file_services.h"

namespace ctrv {

namespace {

constexpr std::size_t kChunk = 512;

// The scratch file made and written in chunks, forced, and read back against `bytes`.
bool makeScratch(const std::string& scratch, std::span<const std::uint8_t> bytes) {
    const int handle = platform::createFile(scratch);
    if (handle < 0) return false;
    bool whole = true;
    for (std::size_t at = 0; whole && at < bytes.size(); at += kChunk) {
        const std::span<const std::uint8_t> chunk =
            bytes.subspan(at, std::min(kChunk, bytes.size() - at));
        whole = platform::writeFile(handle, chunk) == static_cast<long>(chunk.size());
    }
    whole = whole && platform::flushHandle(handle) == 0 && platform::seekFile(handle, 0) == 0;
    if (whole) {
        FileBytes back(bytes.size() + 1);  // one more: a longer file is no copy either
        whole = platform::readFile(handle, back) == static_cast<long>(bytes.size()) &&
                std::equal(bytes.begin(), bytes.end(), back.begin());
    }
    return platform::closeFile(handle) == 0 && whole;
}

}  // namespace

ChangeProblem writeWholeFile(const WholeFile& file, std::span<const std::uint8_t> bytes) {
    const long long needed = static_cast<long long>(bytes.size());
    if (!platform::folderWritable(file.folder)) return ChangeProblem::kReadOnly;
    if (!roomFor(needed)) return ChangeProblem::kDiskFull;
    if (platform::findFile(file.scratch).found && platform::deleteFile(file.scratch) != 0)
        return problemOf(file.folder, needed);
    const bool placed = makeScratch(file.scratch, bytes) &&
                        (file.replace ? platform::replaceFile(file.scratch, file.path)
                                      : platform::renameFile(file.scratch, file.path)) == 0;
    if (!placed) {
        const ChangeProblem problem = problemOf(file.folder, needed);
        // One that cannot be deleted now is deleted by the next write of this kind.
        if (platform::findFile(file.scratch).found)
            static_cast<void>(platform::deleteFile(file.scratch));
        return problem;
    }
    // The rename is made; forcing the folder keeps a power loss from taking it back. Should
    // that fail, the loss could bring back only the old file, which is whole.
    static_cast<void>(platform::flushFile(file.path));
    return ChangeProblem::kNone;
}

std::optional<FileBytes> readFileBytes(std::string_view dosPath, std::size_t most) {
    const int handle = platform::openFile(dosPath, platform::Access::kRead);
    if (handle < 0) return std::nullopt;
    const long length = platform::fileLength(handle);
    FileBytes bytes(std::min(static_cast<std::size_t>(std::max(length, 0L)), most));
    const long got = length < 0 ? -1 : platform::readFile(handle, bytes);
    static_cast<void>(platform::closeFile(handle));  // only read: a failed close loses nothing
    if (got < 0) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

}  // namespace ctrv
