#pragma once
// Runs a built program of the project with arguments and collects its exit
// code and what it wrote. The wait is bounded: a program that outlives the
// bound is killed and reported with kKilled.

#include <fcntl.h>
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

struct ProgramResult {
    static constexpr int kKilled = -1;
    int exitCode = kKilled;
    std::string output;
    std::string errors;
};

inline ProgramResult RunProgram(const std::string& name, std::vector<std::string> args) {
    TempFolder streams;
    std::string outPath = streams.Narrow("out"), errPath = streams.Narrow("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string program = ProgramPath(name);
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    ProgramResult result;
    pid_t pid = -1;
    int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return result;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    result.output = ReadWholeFile(outPath);
    result.errors = ReadWholeFile(errPath);
    return result;
}

}  // namespace test
