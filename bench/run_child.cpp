// Runs a program and measures it, for the whole-program benchmarks:
//
//   bench_run [--repeat=N] [--time-only] -- PROGRAM [ARGUMENT …]
//
// The program runs once traced, stopped as it ends to read its peak resident memory (VmHWM)
// and count the shared libraries it has mapped (/proc/PID/maps), then N times (1 by default)
// untraced for its CPU time (user and system) and wall time; --time-only leaves out the traced
// run, for a program whose run changes what the next one does. Its input is /dev/null and its
// output is dropped. Prints one line
//
//   cpu_ms=… wall_ms=… peak_kib=… libs=…
//
// with the means of the untraced runs (peak_kib and libs 0 with --time-only; libs −1 where
// the system allows no tracing). Ends with 1 (and says why) when a run fails or ends with
// another status than 0, so a broken key script is never measured as a fast one.
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Run {
    bool ok = false;
    double cpuSeconds = 0;
    double wallSeconds = 0;
};

struct Ending {
    bool ok = false;
    long peakKib = 0;
    int libraries = 0;
};

// In the child: the program's input from /dev/null, its output dropped, then the program.
[[noreturn]] void becomeProgram(char** program, bool traced) {
    if (traced) {
        // A checked build's leak check refuses to work under a tracer and fails the run; the
        // untraced runs still check.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    }
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        if (null > 2) close(null);
    }
    execvp(program[0], program);
    _exit(127);
}

bool reportStatus(const char* program, int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (WIFEXITED(status))
        std::cerr << "bench_run: " << program << " ended with status " << WEXITSTATUS(status)
                  << (WEXITSTATUS(status) == 127 ? " (could it be started?)" : "") << '\n';
    else
        std::cerr << "bench_run: " << program << " was ended by signal " << WTERMSIG(status)
                  << '\n';
    return false;
}

// The child's process id, or −1 when there is no child.
pid_t startProgram(char** program, bool traced) {
    const pid_t pid = fork();
    if (pid == 0) becomeProgram(program, traced);
    return pid;
}

Run runOnce(char** program) {
    Run run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = startProgram(program, false);
    if (pid < 0) return run;
    int status = 0;
    rusage used{};
    if (wait4(pid, &status, 0, &used) != pid) return run;
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    run.cpuSeconds = seconds(used.ru_utime) + seconds(used.ru_stime);
    run.ok = reportStatus(program[0], status);
    return run;
}

// A mapped file that is a shared library: its name ends in ".so" or has ".so." in it.
bool isSharedLibrary(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t so = name.find(".so");
    return so != std::string_view::npos && (so + 3 == name.size() || name[so + 3] == '.');
}

int countLibraries(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> libraries;
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode, path;
        fields >> range >> perms >> offset >> device >> inode >> path;
        if (!path.empty() && isSharedLibrary(path)) libraries.insert(path);
    }
    return static_cast<int>(libraries.size());
}

long peakResidentKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with("VmHWM:")) continue;
        std::istringstream fields(line.substr(6));
        long kib = 0;
        fields >> kib;
        return kib;
    }
    return 0;
}

// The traced run: stopped once after the exec (options set there) and once as it ends.
Ending runTraced(char** program) {
    Ending ending;
    const pid_t pid = startProgram(program, true);
    if (pid < 0) return ending;
    int status = 0;
    rusage used{};
    if (wait4(pid, &status, 0, &used) != pid) return ending;
    if (!WIFSTOPPED(status)) {
        // Never stopped: the system lets no process be traced here. The peak of the whole
        // child (with its moments before the exec) is the best left; the libraries are unknown.
        ending.ok = reportStatus(program[0], status);
        if (ending.ok)
            std::cerr << "bench_run: cannot trace " << program[0] << "; its peak is the child's\n";
        ending.peakKib = used.ru_maxrss;
        ending.libraries = -1;
        return ending;
    }
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
        long signal = 0;
        if ((status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            ending.peakKib = peakResidentKib(pid);
            ending.libraries = countLibraries(pid);
        } else {
            signal = WSTOPSIG(status);  // the program's own signals go on to it
        }
        ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(signal));
    }
    ending.ok = reportStatus(program[0], status) && ending.peakKib > 0;
    return ending;
}

int usage() {
    std::cerr << "usage: bench_run [--repeat=N] [--time-only] -- PROGRAM [ARGUMENT ...]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int repeat = 1;
    bool timeOnly = false;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string_view arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if (arg == "--time-only") {
            timeOnly = true;
            continue;
        }
        const std::string_view count = arg.substr(std::min<std::size_t>(arg.size(), 9));
        if (!arg.starts_with("--repeat=") ||
            std::from_chars(count.data(), count.data() + count.size(), repeat).ptr !=
                count.data() + count.size() ||
            repeat < 1)
            return usage();
    }
    if (first >= argc) return usage();
    char** program = argv + first;

    Ending traced;
    if (!timeOnly) {
        traced = runTraced(program);
        if (!traced.ok) return 1;
    }
    double cpu = 0, wall = 0;
    for (int k = 0; k < repeat; ++k) {
        const Run run = runOnce(program);
        if (!run.ok) return 1;
        cpu += run.cpuSeconds;
        wall += run.wallSeconds;
    }
    std::printf("cpu_ms=%.4f wall_ms=%.4f peak_kib=%ld libs=%d\n", cpu * 1e3 / repeat,
                wall * 1e3 / repeat, traced.peakKib, traced.libraries);
    return 0;
}
