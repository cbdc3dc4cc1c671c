/*
 * Spawns a program directly from an argument vector, blocks until it ends and folds the outcome
 * into one int. The signal guard is built before the spawn and restored on return, so the
 * interrupt keys reach the child without ending the waiting caller.
 */
#include "tools/ctrv/launcher/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace ctrv {

namespace {

// Ignores SIGINT and SIGQUIT while it lives, as a shell does while its command runs.
class IgnoredInterrupts {
  public:
    IgnoredInterrupts() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &interrupt_);
        sigaction(SIGQUIT, &ignore, &quit_);
    }
    ~IgnoredInterrupts() {
        sigaction(SIGINT, &interrupt_, nullptr);
        sigaction(SIGQUIT, &quit_, nullptr);
    }
    IgnoredInterrupts(const IgnoredInterrupts&) = delete;
    IgnoredInterrupts& operator=(const IgnoredInterrupts&) = delete;

  private:
    struct sigaction interrupt_ {};
    struct sigaction quit_ {};
};

}  // namespace

int runChild(const std::vector<std::string>& argv) {
    if (argv.empty()) return kChildNotStarted;
    // The pointers borrow the strings' storage, so argv must stay unchanged until the spawn
    // returns; the null entry ends the vector.
    std::vector<char*> pointers;
    for (const std::string& a : argv)
        pointers.push_back(const_cast<char*>(a.c_str()));
    pointers.push_back(nullptr);

    IgnoredInterrupts ignored;
    // The child starts with the default signal actions and nothing blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigemptyset(&none);
    // Ignored signals stay ignored across exec, so without this the child would inherit the
    // guard's SIG_IGN.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, pointers[0], nullptr, &attributes, pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return kChildNotStarted;

    int status = 0;
    // A signal handled here can interrupt the wait while the child still runs, so EINTR only waits
    // again.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return kChildNotStarted;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child ended by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return kChildNotStarted;
}

}  // namespace ctrv
