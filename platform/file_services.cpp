/*
 * Carries out DOS-style file calls through Linux system calls. DOS names are first mapped by
 * hostPath, while open handles are plain file descriptors. A failed call's errno goes through
 * dosError, and the code comes back positive where the result is a status, negated where it is a
 * handle or a count. Changes ask one process-wide hook before they touch the disk. Creates,
 * renames and deletes also hold an OwnNameChange across the system call, so that kept folder
 * listings follow the change.
 */
#include "platform/file_services.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/dos_path.h"

namespace platform {
namespace {

// The tests' hook (see setDiskChangeHook); empty in every program.
DiskChangeHook& diskChangeHook() {
    // Built on first use, so it is ready even for a call made while other static objects are still
    // being constructed.
    static DiskChangeHook hook;
    return hook;
}

// 0 when the change may go on, else the DOS error the hook chose.
int askHook(DiskChange change, std::string_view path) {
    const DiskChangeHook& hook = diskChangeHook();
    return hook ? hook(change, path) : 0;
}

// A missing file is "file not found" when its directory exists, "path not found" otherwise.
int missingError(const std::string& path) {
    // For data/X.DAT the folder asked about is data: error 2 when it exists, 3 when it does not. A
    // path without a slash lies in the current directory.
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return kFileNotFound;
    struct stat st {};
    std::string dir = path.substr(0, slash);
    return (stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? kFileNotFound : kPathNotFound;
}

// The path matters only for ENOENT. Errors without a case of their own, such as ENOSPC or EIO,
// become kOtherFailure.
int dosError(int err, const std::string& path) {
    switch (err) {
        case ENOENT:
            return missingError(path);
        case ENOTDIR:
        case ENAMETOOLONG:
            return kPathNotFound;
        case EMFILE:
        case ENFILE:
            return kTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EEXIST:
        case ELOOP:  // a symbolic link where a change was asked for
            return kAccessDenied;
        default:
            return kOtherFailure;
    }
}

int dosError(int err) {
    return dosError(err, std::string());
}

int openHost(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) return -dosError(errno, path);
    struct stat st {};
    // A folder can be opened read-only without an error, so the kind is checked on the descriptor
    // itself, which is closed again on refusal.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -kAccessDenied;
    }
    return fd;
}

}  // namespace

int openFile(std::string_view dosPath, Access access) {
    // With O_NOFOLLOW a link as the last part of the path fails with ELOOP, which dosError reports
    // as kAccessDenied.
    return openHost(hostPath(dosPath), access == Access::kRead ? O_RDONLY : O_RDWR | O_NOFOLLOW);
}

int createFile(std::string_view dosPath) {
    const std::string path = hostPath(dosPath);
    if (int error = askHook(DiskChange::kCreate, path); error != 0) return -error;
    // Lives until the return value is worked out, so its destructor looks at the folder after the
    // open and takes up the name only if it now exists.
    const OwnNameChange change(path);
    return openHost(path, O_RDWR | O_CREAT | O_NOFOLLOW);
}

namespace {

// The loops of readFile and writeFile, at the position or (when `offset` >= 0) at an offset.
long readBytes(int handle, long offset, std::span<std::uint8_t> buffer) {
    // One read may deliver less than asked, so the loop runs until the buffer is full or a read
    // returns 0. A negative offset selects the handle's own position; with offset 100 and 30 bytes
    // done, the next pread starts at 130.
    size_t done = 0;
    while (done < buffer.size()) {
        std::uint8_t* to = buffer.data() + done;
        const size_t want = buffer.size() - done;
        ssize_t n = offset < 0 ? ::read(handle, to, want)
                               : ::pread(handle, to, want, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -dosError(errno);
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<long>(done);
}

long writeBytes(int handle, long offset, std::span<const std::uint8_t> bytes) {
    // Asked once for the whole call, not for each pass of the loop, so a hook that counts changes
    // sees one write.
    if (int error = askHook(DiskChange::kWrite, {}); error != 0) return -error;
    size_t done = 0;
    while (done < bytes.size()) {
        const std::uint8_t* from = bytes.data() + done;
        const size_t want = bytes.size() - done;
        ssize_t n = offset < 0 ? ::write(handle, from, want)
                               : ::pwrite(handle, from, want, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        // Progress outranks the error: if 512 of 1024 bytes were written before the failure, the
        // result is 512. Callers must compare the count with the size they passed.
        if (n <= 0) return done > 0 ? static_cast<long>(done) : -dosError(errno);
        done += static_cast<size_t>(n);
    }
    return static_cast<long>(done);
}

}  // namespace

long readFile(int handle, std::span<std::uint8_t> buffer) {
    return readBytes(handle, -1, buffer);
}

long writeFile(int handle, std::span<const std::uint8_t> bytes) {
    return writeBytes(handle, -1, bytes);
}

long readFileAt(int handle, long offset, std::span<std::uint8_t> buffer) {
    // Refused here because readBytes would take a negative offset to mean the current position.
    return offset < 0 ? -kOtherFailure : readBytes(handle, offset, buffer);
}

long writeFileAt(int handle, long offset, std::span<const std::uint8_t> bytes) {
    return offset < 0 ? -kOtherFailure : writeBytes(handle, offset, bytes);
}

long seekFile(int handle, long offset) {
    if (offset < 0) return -kOtherFailure;
    off_t at = ::lseek(handle, offset, SEEK_SET);
    return at < 0 ? -dosError(errno) : static_cast<long>(at);
}

int closeFile(int handle) {
    return ::close(handle) == 0 ? 0 : dosError(errno);
}

int renameFile(std::string_view fromDosPath, std::string_view toDosPath) {
    std::string from = hostPath(fromDosPath);
    std::string to = hostPath(toDosPath);
    struct stat st {};
    // Comes before the comparison of the names, so that renaming a missing file to itself still
    // fails.
    if (stat(from.c_str(), &st) != 0) return dosError(errno, from);
    // Names differing only in case can map to one entry: with low.dat on disk, LOW.DAT and Low.dat
    // both give low.dat, and nothing is renamed.
    if (from == to) return 0;
    if (int error = askHook(DiskChange::kRename, from); error != 0) return error;
    // Both must exist before the rename, since each constructor checks that the kept listing still
    // matches the folder. Their destructors then drop the old name and add the new one, on
    // whichever return is taken.
    const OwnNameChange leaving(from), arriving(to);
    // The kernel tests for the target and renames in one step, so no file can appear in between;
    // an existing target gives EEXIST, reported as kAccessDenied.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return dosError(errno, to);
    // A file system without no-replace renames: a hard link refuses an existing target too.
    if (::link(from.c_str(), to.c_str()) != 0) return dosError(errno, to);
    // Until this succeeds the file has both names.
    if (::unlink(from.c_str()) != 0) return dosError(errno, from);
    return 0;
}

int deleteFile(std::string_view dosPath) {
    std::string path = hostPath(dosPath);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return dosError(errno, path);
    // The stat above follows links, so a link to a plain file passes; unlink then removes the
    // link, not the file it leads to.
    if (!S_ISREG(st.st_mode)) return kAccessDenied;
    if (int error = askHook(DiskChange::kDelete, path); error != 0) return error;
    const OwnNameChange change(path);
    return ::unlink(path.c_str()) == 0 ? 0 : dosError(errno, path);
}

namespace {

// Opens the host path with `flags` and forces it: 0, or the error.
int forcePath(const std::string& path, int flags, int (*force)(int)) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return dosError(errno, path);
    // The error is taken before the close, which could overwrite errno.
    int error = force(fd) == 0 ? 0 : dosError(errno);
    ::close(fd);
    return error;
}

int forceFolder(const std::string& path) {
    return forcePath(path, O_RDONLY | O_DIRECTORY, ::fsync);
}

}  // namespace

int flushFile(std::string_view dosPath) {
    std::string path = hostPath(dosPath);
    if (int error = askHook(DiskChange::kFlush, path); error != 0) return error;
    if (int error = forcePath(path, O_RDONLY, ::fsync); error != 0) return error;
    size_t slash = path.rfind('/');
    // For data/X.DAT this forces data/, and for a bare X.DAT the current directory. The hook was
    // asked once for both steps.
    return forceFolder(slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1));
}

int flushContents(std::string_view dosPath) {
    std::string path = hostPath(dosPath);
    if (int error = askHook(DiskChange::kFlush, path); error != 0) return error;
    return forcePath(path, O_RDONLY, ::fdatasync);
}

int flushFolder(std::string_view dosPath) {
    std::string path = hostPath(dosPath);
    if (int error = askHook(DiskChange::kFlush, path); error != 0) return error;
    return forceFolder(path);
}

long fileLength(int handle) {
    struct stat st {};
    if (fstat(handle, &st) != 0) return -dosError(errno);
    return static_cast<long>(st.st_size);
}

int truncateFile(int handle, long length) {
    if (length < 0) return kOtherFailure;
    if (int error = askHook(DiskChange::kWrite, {}); error != 0) return error;
    int result = 0;
    do {
        result = ::ftruncate(handle, static_cast<off_t>(length));
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : dosError(errno);
}

int flushHandle(int handle) {
    if (diskChangeHook()) {
        // Only the tests' hook wants the name; a program never pays for looking it up.
        std::string link = "/proc/self/fd/" + std::to_string(handle);
        // The link text comes without a terminating zero, so the string is cut to the count
        // returned; a failed look-up leaves the name empty.
        std::string path(4096, '\0');
        ssize_t n = ::readlink(link.c_str(), path.data(), path.size());
        path.resize(n > 0 ? static_cast<size_t>(n) : 0);
        if (int error = askHook(DiskChange::kFlush, path); error != 0) return error;
    }
    int result = 0;
    do {
        result = ::fdatasync(handle);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : dosError(errno);
}

std::string bootIdentity() {
    int fd = ::open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    // Room enough for the kernel's 36-character identifier and its newline, which is stripped
    // below. A failed read ends as an empty text.
    std::string text(64, '\0');
    ssize_t n = ::read(fd, text.data(), text.size());
    ::close(fd);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

FileEntry findFile(std::string_view dosPath) {
    struct stat st {};
    std::string path = hostPath(dosPath);
    // A missing name, a folder and a failed stat all give the same answer: not found, size 0.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {true, static_cast<long>(st.st_size)};
}

int replaceFile(std::string_view fromDosPath, std::string_view toDosPath) {
    const std::string from = hostPath(fromDosPath);
    const std::string to = hostPath(toDosPath);
    struct stat st {};
    // lstat looks at a link itself rather than its target, so a link is refused as the source here
    // and as the target below.
    if (lstat(from.c_str(), &st) != 0) return dosError(errno, from);
    if (!S_ISREG(st.st_mode)) return kAccessDenied;
    if (from == to) return 0;
    // A failed lstat, as for a missing target, passes on to the rename, which reports any real
    // obstacle.
    if (lstat(to.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return kAccessDenied;
    if (int error = askHook(DiskChange::kRename, from); error != 0) return error;
    const OwnNameChange leaving(from), arriving(to);
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : dosError(errno, to);
}

bool folderWritable(std::string_view dosPath) {
    const std::string path = hostPath(dosPath);
    // Changing a folder's entries takes both write and search permission.
    return ::access(path.c_str(), W_OK | X_OK) == 0;
}

void setDiskChangeHook(DiskChangeHook hook) {
    diskChangeHook() = std::move(hook);
}

long long diskFreeBytes(int drive) {
    // 0 to 26 covers the current drive and A: to Z:; the number is checked but does not affect the
    // answer.
    if (drive < 0 || drive > 26) return -1;
    struct statvfs fs {};
    if (statvfs(".", &fs) != 0) return -1;
    // Blocks available to ordinary users times the block unit: 1000 blocks of 4096 bytes give
    // 4096000.
    return static_cast<long long>(fs.f_bavail) * static_cast<long long>(fs.f_frsize);
}

}  // namespace platform
