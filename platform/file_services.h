// The disk services of the PC, on the Linux file system. Every name is a DOS path (see
// dos_path.h). Failures are DOS error codes, returned negated where a handle or a count
// would stand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

enum DosError : int {
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kOtherFailure = 99,
};

enum class Access { kRead, kReadWrite };

// Opens an existing file: a handle >= 0, or −error. A symbolic link is opened for reading
// only: a change never goes through a link to a file elsewhere.
[[nodiscard]] int openFile(std::string_view dosPath, Access access = Access::kReadWrite);

// Opens a file for reading and writing, creating it when missing; an existing file keeps its
// contents (it is not shortened). A symbolic link is refused. A handle >= 0, or −error.
[[nodiscard]] int createFile(std::string_view dosPath);

// Reads up to buffer.size() bytes at the current position: the count read (0 at the end of
// the file), or −error.
[[nodiscard]] long readFile(int handle, std::span<std::uint8_t> buffer);

// Writes the bytes at the current position: the count written, or −error.
[[nodiscard]] long writeFile(int handle, std::span<const std::uint8_t> bytes);

// Moves to an absolute offset: the new offset, or −error.
[[nodiscard]] long seekFile(int handle, long offset);

// readFile and writeFile at an absolute offset, in one step and without moving the position.
long readFileAt(int handle, long offset, std::span<std::uint8_t> buffer);
long writeFileAt(int handle, long offset, std::span<const std::uint8_t> bytes);

// 0, or the error.
[[nodiscard]] int closeFile(int handle);

// Renames a file; as on DOS an existing target is never replaced. 0, or the error.
[[nodiscard]] int renameFile(std::string_view fromDosPath, std::string_view toDosPath);

// 0, or the error.
[[nodiscard]] int deleteFile(std::string_view dosPath);

// Forces the file's contents, and the directory entry that names it, onto the disk, so that
// a power loss cannot take back what was written: 0, or the error.
[[nodiscard]] int flushFile(std::string_view dosPath);

// Forces only the file's contents and length (fdatasync), not the directory entry: enough
// before a rename gives the file the name that matters, when the folder is forced after the
// renames (flushFolder). 0, or the error.
int flushContents(std::string_view dosPath);

// Forces the folder `dosPath` names: its names as this program's creates, renames and deletes
// left them. 0, or the error.
int flushFolder(std::string_view dosPath);

// The directory search for one file: whether a plain file of that name exists, and its size.
struct FileEntry {
    bool found = false;
    long size = 0;
};
[[nodiscard]] FileEntry findFile(std::string_view dosPath);

// ---- Replacing a file whole, and folders that take no change ------------------------------

// Renames a file over another in one step, so that the target's name always holds either the
// old file or the new one, whatever stops the program. A target that is a symbolic link or no
// plain file is refused (kAccessDenied); a missing target is no obstacle. 0, or the error.
[[nodiscard]] int replaceFile(std::string_view fromDosPath, std::string_view toDosPath);

// Whether files can be made, renamed and deleted in the folder `dosPath` names (a read-only
// folder or file system, or one the user may not write).
[[nodiscard]] bool folderWritable(std::string_view dosPath);

// Free bytes on the drive that holds the suite directory; `drive` (0 the current drive,
// 1 A:, 2 B: …) names a DOS drive and every drive maps onto the suite directory. −1 on failure.
[[nodiscard]] long long diskFreeBytes(int drive);

// ---- Open handles: their length, cutting them and forcing them ----------------------------------

// The length of the open file in bytes, or −error.
[[nodiscard]] long fileLength(int handle);

// Cuts the open file to `length` bytes (or extends it with zeros): 0, or the error. It changes
// the file, so it asks the hook as a write does.
[[nodiscard]] int truncateFile(int handle, long length);

// Forces the open file's contents, and its length when that changed, onto the disk (fdatasync:
// the times of the file are not forced): 0, or the error. The directory entry is not forced;
// flushFile does that for a new file once. It asks the hook as a flush, naming the file.
[[nodiscard]] int flushHandle(int handle);

// The identity of this start of the machine: a text that changes with every boot, empty when it
// cannot be read. Until the machine stops, a file reads back exactly what was last written to
// it, forced or not; a journal stamped with it tells a change cut short in this boot from one
// whose last unforced write a power loss may have taken.
[[nodiscard]] std::string bootIdentity();

// ---- The seam for fault and kill tests -------------------------------------------------------

// Every change these services make to the disk first asks the hook, when one is set: 0 lets the
// change go on, a DOS error makes it fail with that error before anything is changed. Kill tests
// raise SIGKILL from it at the nth change; fault tests fail the nth write. A program never sets
// one. `hostPath` names the file (empty for a write, which knows only its handle).
enum class DiskChange { kWrite, kCreate, kRename, kDelete, kFlush };
using DiskChangeHook = std::function<int(DiskChange change, std::string_view hostPath)>;
void setDiskChangeHook(DiskChangeHook hook);  // an empty hook removes it

}  // namespace platform
