#pragma once
// Runs the registry test's helper program as child processes and waits for
// them with a bound, so that a hanging child fails the test.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"

extern char** environ;

namespace test {

// The exit code that stands for a child that could not start or did not end in time.
inline constexpr int kChildFailed = -1;

inline pid_t StartPeer(const std::vector<std::string>& args) {
    std::string program = ProgramPath("registry_Peer");
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copies(args);
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

inline int WaitForPeer(pid_t pid) {
    if (pid < 0)
        return kChildFailed;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return kChildFailed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : kChildFailed;
}

inline int RunPeer(const std::vector<std::string>& args) {
    return WaitForPeer(StartPeer(args));
}

}  // namespace test
