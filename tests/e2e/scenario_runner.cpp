// Runs one screen scenario: the program in a fresh scratch folder on the headless console with
// the scenario's key script, then its exit status and snapshots against the expected ones.
//
//   scenario_runner --scenario DIR --scratch DIR [--status N] [--setup SCRIPT] [--bin DIR]
//                   [--timeout SECONDS] -- PROGRAM [ARGUMENT ...]
//
// A `files` folder in the scenario folder is copied into the scratch folder first; then the
// setup script runs there as `sh SCRIPT SCENARIO_DIR BIN_DIR`.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/snapshot_compare.h"

namespace fs = std::filesystem;

namespace {

struct Request {
    fs::path scenario, scratch, setup, bin;
    int status = 0;
    int timeoutSeconds = 60;
    std::vector<std::string> command;
};

bool parseRequest(int argc, char** argv, Request& request) {
    int i = 1;
    for (; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--") break;
        if (i + 1 >= argc) return false;
        std::string value = argv[++i];
        if (arg == "--scenario")
            request.scenario = value;
        else if (arg == "--scratch")
            request.scratch = value;
        else if (arg == "--setup")
            request.setup = value;
        else if (arg == "--bin")
            request.bin = value;
        else if (arg == "--status")
            request.status = std::atoi(value.c_str());
        else if (arg == "--timeout")
            request.timeoutSeconds = std::atoi(value.c_str());
        else
            return false;
    }
    for (++i; i < argc; ++i)
        request.command.emplace_back(argv[i]);
    return !request.scenario.empty() && !request.scratch.empty() && !request.command.empty();
}

// Runs the command in `folder`; its exit status, 128 + signal when killed, −1 when it could not
// run or outlived the timeout.
int run(const std::vector<std::string>& command, const fs::path& folder, int timeoutSeconds) {
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        setpgid(0, 0);  // its own group, so that a timeout stops whatever it started too
        if (chdir(folder.c_str()) != 0) _exit(127);
        std::vector<char*> argv;
        for (const std::string& arg : command)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    setpgid(child, child);  // as the child does, whichever comes first
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        int status = 0;
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
            return -1;
        }
        if (done < 0) return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            std::cerr << command[0] << " still runs after " << timeoutSeconds
                      << " seconds; stopped.\n";
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool prepareScratch(const Request& request) {
    std::error_code error;
    fs::remove_all(request.scratch, error);
    fs::create_directories(request.scratch / "snap", error);
    if (error) {
        std::cerr << "Cannot make the scratch folder " << request.scratch << ".\n";
        return false;
    }
    // Files of an earlier failure would be mistaken for this run's.
    for (const fs::directory_entry& entry : fs::directory_iterator(request.scenario, error))
        if (entry.path().filename().string().find(".actual.") != std::string::npos)
            fs::remove(entry.path(), error);
    fs::path fixture = request.scenario / "files";
    if (fs::is_directory(fixture)) {
        fs::copy(fixture, request.scratch, fs::copy_options::recursive, error);
        if (error) {
            std::cerr << "Cannot copy " << fixture << ": " << error.message() << "\n";
            return false;
        }
    }
    if (!request.setup.empty()) {
        std::vector<std::string> setup = {"/bin/sh", request.setup.string(),
                                          request.scenario.string(), request.bin.string()};
        int status = run(setup, request.scratch, request.timeoutSeconds);
        if (status != 0) {
            std::cerr << "The setup script " << request.setup << " ended with " << status << ".\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Request request;
    if (!parseRequest(argc, argv, request)) {
        std::cerr << "usage: scenario_runner --scenario DIR --scratch DIR [--status N] "
                     "[--setup SCRIPT] [--bin DIR] [--timeout SECONDS] -- PROGRAM [ARGUMENT ...]\n";
        return 2;
    }
    request.scenario = fs::absolute(request.scenario);
    request.scratch = fs::absolute(request.scratch);
    if (!request.setup.empty()) request.setup = fs::absolute(request.setup);
    fs::path keys = request.scenario / "keys.txt";
    if (!fs::is_regular_file(keys)) {
        std::cerr << "The scenario has no key script " << keys << ".\n";
        return 1;
    }
    if (!prepareScratch(request)) return 1;

    std::vector<std::string> command = request.command;
    command[0] = fs::absolute(command[0]).string();
    command.push_back("--console=headless");
    command.push_back("--keys=" + keys.string());
    command.push_back("--snap=" + (request.scratch / "snap").string() + "/");
    int status = run(command, request.scratch, request.timeoutSeconds);

    std::vector<std::string> report;
    if (status != request.status)
        report.push_back("exit status " + std::to_string(status) + ", expected " +
                         std::to_string(request.status));
    e2e::compareSnapshots(request.scenario, request.scratch / "snap", report);
    for (const std::string& line : report)
        std::cerr << line << "\n";
    return report.empty() ? 0 : 1;
}
