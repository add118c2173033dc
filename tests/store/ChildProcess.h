#pragma once
// A helper program of the store tests run as a child process, with a pipe
// on its input and one on its output. Every wait is bounded: a child that
// outlives the bound is killed and the test fails.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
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

class ChildProcess {
public:
    static constexpr auto kBound = std::chrono::seconds(60);
    // The exit code reported for a child that was killed or did not end.
    static constexpr int kKilled = -1;

    ChildProcess(const std::string& name, std::vector<std::string> args) {
        signal(SIGPIPE, SIG_IGN);  // a child that is gone makes Send fail, not end the test
        int in[2], out[2];
        EXPECT_EQ(pipe2(in, O_CLOEXEC), 0);
        EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        std::string program = ProgramPath(name);
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        _input = in[1];
        _output = out[0];
    }
    ~ChildProcess() {
        if (_pid > 0 && !_ended)
            Kill();
        CloseInput();
        close(_output);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Send(const std::string& text) {
        EXPECT_EQ(write(_input, text.data(), text.size()), ssize_t(text.size()));
    }
    void CloseInput() {
        if (_input >= 0)
            close(_input);
        _input = -1;
    }

    // The next line the child prints, without its line feed; "" when the
    // child ends first or the bound passes.
    std::string ReadLine() {
        auto deadline = std::chrono::steady_clock::now() + kBound;
        for (;;) {
            std::size_t end = _pending.find('\n');
            if (end != std::string::npos) {
                std::string line = _pending.substr(0, end);
                _pending.erase(0, end + 1);
                return line;
            }
            int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            deadline - std::chrono::steady_clock::now())
                                            .count());
            pollfd ready{_output, POLLIN, 0};
            if (left <= 0 || poll(&ready, 1, left) <= 0) {
                ADD_FAILURE() << "child printed no line in time";
                return std::string();
            }
            char buffer[512];
            ssize_t got = read(_output, buffer, sizeof buffer);
            if (got <= 0)
                return std::string();
            _pending.append(buffer, static_cast<std::size_t>(got));
        }
    }

    void Kill() {
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _ended = true;
    }

    // Closes the child's input and waits for its end; its exit code, or kKilled.
    int Finish() {
        CloseInput();
        auto deadline = std::chrono::steady_clock::now() + kBound;
        for (;;) {
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _ended = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : kKilled;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                Kill();
                ADD_FAILURE() << "child did not end in time";
                return kKilled;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

private:
    pid_t _pid = -1;
    bool _ended = false;
    int _input = -1;
    int _output = -1;
    std::string _pending;
};

}  // namespace test
