#pragma once
// kivctl run as a child process with its output and error output read
// through pipes. Every wait is bounded: a child that outlives the bound is
// killed and the test fails.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "TestSupport.h"

extern char** environ;

namespace test {

class KivctlProcess {
public:
    static constexpr auto kBound = std::chrono::seconds(60);

    explicit KivctlProcess(std::vector<std::string> args) {
        int out[2], err[2];
        EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
        EXPECT_EQ(pipe2(err, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        std::string program = ProgramPath("kivctl");
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(err[1]);
        _out = out[0];
        _err = err[0];
    }
    ~KivctlProcess() {
        if (_exitCode == kRunning) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        close(_out);
        close(_err);
    }
    KivctlProcess(const KivctlProcess&) = delete;
    KivctlProcess& operator=(const KivctlProcess&) = delete;

    void Interrupt() { kill(_pid, SIGINT); }

    // Reads both outputs to their end and waits for the exit code (-1 when
    // the child was killed or outlived the bound).
    int Wait() {
        auto deadline = std::chrono::steady_clock::now() + kBound;
        bool outOpen = true, errOpen = true;
        while ((outOpen || errOpen) && std::chrono::steady_clock::now() < deadline) {
            pollfd fds[2] = {{outOpen ? _out : -1, POLLIN, 0}, {errOpen ? _err : -1, POLLIN, 0}};
            poll(fds, 2, 100);
            if (fds[0].revents)
                outOpen = Drain(_out, _output);
            if (fds[1].revents)
                errOpen = Drain(_err, _errors);
        }
        if (outOpen || errOpen) {
            ADD_FAILURE() << "kivctl did not end within the bound";
            kill(_pid, SIGKILL);
        }
        int status = 0;
        waitpid(_pid, &status, 0);
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return _exitCode;
    }

    const std::string& Output() const { return _output; }
    const std::string& Errors() const { return _errors; }

private:
    static constexpr int kRunning = -2;

    static bool Drain(int fd, std::string& into) {
        char buffer[4096];
        ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        into.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    pid_t _pid = -1;
    int _out = -1;
    int _err = -1;
    int _exitCode = kRunning;
    std::string _output;
    std::string _errors;
};

// Runs kivctl to its end.
struct KivctlRun {
    int exitCode;
    std::string output;
    std::string errors;
};

inline KivctlRun RunKivctl(std::vector<std::string> args) {
    KivctlProcess process(std::move(args));
    int code = process.Wait();
    return {code, process.Output(), process.Errors()};
}

}  // namespace test
