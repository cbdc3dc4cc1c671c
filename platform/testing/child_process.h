// For tests: work run in a child process, so that it may be killed at any disk change, or run
// as a user whom a read-only folder refuses.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/file_services.h"

namespace platform::testing {

// Runs `body` in a child process: its result as the exit status, or 128 + the signal that
// ended it. A failed expectation inside counts as status 1.
inline int inChild(const std::function<int()>& body) {
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t child = fork();
    if (child == 0) {
        const int status = body();
        std::fflush(nullptr);  // what the child's failures printed
        _exit(::testing::Test::HasFailure() && status == 0 ? 1 : status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

constexpr int kKilled = 128 + SIGKILL;

// The disk changes (writes, creates, renames, deletes, flushes) `body` makes; the changes are
// made, so the caller puts its files back afterwards.
inline int countDiskChanges(const std::function<void()>& body) {
    int changes = 0;
    setDiskChangeHook([&](DiskChange, std::string_view) { return ++changes, 0; });
    body();
    setDiskChangeHook({});
    return changes;
}

// Runs `body` in a child that is killed as its `n`th disk change (from 1) is about to be made:
// kKilled, or 0 when it made fewer changes.
inline int killedAtChange(int n, const std::function<void()>& body) {
    return inChild([&] {
        int changes = 0;
        setDiskChangeHook([&](DiskChange, std::string_view) {
            if (++changes == n) raise(SIGKILL);
            return 0;
        });
        body();
        return 0;
    });
}

// The user a read-only folder refuses: root writes wherever it likes, so a test run as root
// gives its child the user "nobody". 77 when that cannot be done.
constexpr int kNoUnprivilegedUser = 77;
inline int inChildWithoutPrivilege(const std::function<int()>& body) {
    // The scratch folder is the owner's alone; the other user must be able to look into it.
    std::error_code ignored;
    std::filesystem::permissions(
        std::filesystem::current_path(),
        std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
        std::filesystem::perm_options::add, ignored);
    return inChild([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return kNoUnprivilegedUser;
        return body();
    });
}

// A folder and its files without write permission for anyone, while the object lives.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        set(false);
    }
    ~ReadOnlyFolder() { set(true); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  private:
    void set(bool writable) {
        namespace fs = std::filesystem;
        const fs::perm_options how = writable ? fs::perm_options::add : fs::perm_options::remove;
        const fs::perms write =
            writable ? fs::perms::owner_write
                     : fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        std::error_code ignored;
        for (const fs::directory_entry& e : fs::directory_iterator(folder_, ignored))
            if (e.is_regular_file(ignored)) fs::permissions(e.path(), write, how, ignored);
        fs::permissions(folder_, write, how, ignored);
    }
    std::filesystem::path folder_;
};

}  // namespace platform::testing
