#pragma once
// A built program of the project run as a child process, with pipes on the
// standard streams the test asks for. Every wait is bounded: a child that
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

// Which standard streams of the child are pipes to the test; the others are
// the test's own.
struct ChildPipes {
    bool input = false;
    bool output = false;
    bool errors = false;
};

class ChildProgram {
public:
    // The exit code reported for a child that was killed or did not end.
    static constexpr int kKilled = -1;
    using Bound = std::chrono::steady_clock::duration;

    ChildProgram(const std::string& name, std::vector<std::string> args, ChildPipes pipes) {
        if (pipes.input)
            signal(SIGPIPE, SIG_IGN);  // a child that is gone makes Send fail, not end the test
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
        if (pipes.input)
            PipeTo(actions, in, 0, 0);
        if (pipes.output)
            PipeTo(actions, out, 1, 1);
        if (pipes.errors)
            PipeTo(actions, err, 1, 2);
        std::string program = ProgramPath(name);
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        int started = posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        EXPECT_EQ(started, 0);
        if (started != 0)
            _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        _input = KeepEnd(in, 1);
        _outputPipe = KeepEnd(out, 0);
        _errorsPipe = KeepEnd(err, 0);
    }
    ~ChildProgram() {
        if (!Ended())
            Kill();
        CloseInput();
        CloseIfOpen(_outputPipe);
        CloseIfOpen(_errorsPipe);
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    void Send(const std::string& text) {
        EXPECT_EQ(write(_input, text.data(), text.size()), ssize_t(text.size()));
    }
    void CloseInput() { CloseIfOpen(_input); }

    void Signal(int number) {
        if (_pid > 0)
            kill(_pid, number);
    }
    void Kill() {
        if (Ended())
            return;
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _ended = true;
    }

    // The next line the child prints, without its line feed; "" when the
    // child ends first or the bound passes.
    std::string ReadLine(Bound bound) {
        auto deadline = std::chrono::steady_clock::now() + bound;
        for (;;) {
            std::size_t end = _output.find('\n');
            if (end != std::string::npos) {
                std::string line = _output.substr(0, end);
                _output.erase(0, end + 1);
                return line;
            }
            pollfd ready{_outputPipe, POLLIN, 0};
            int left = MillisecondsUntil(deadline);
            if (left <= 0 || poll(&ready, 1, left) <= 0) {
                ADD_FAILURE() << "child printed no line in time";
                return std::string();
            }
            if (!Drain(_outputPipe, _output))
                return std::string();
        }
    }

    // Reads the piped outputs until the child closes them; false when the
    // bound passes first.
    bool ReadToEnd(Bound bound) {
        auto deadline = std::chrono::steady_clock::now() + bound;
        while ((_outputPipe >= 0 || _errorsPipe >= 0) && std::chrono::steady_clock::now() < deadline) {
            pollfd fds[2] = {{_outputPipe, POLLIN, 0}, {_errorsPipe, POLLIN, 0}};
            poll(fds, 2, 100);
            if (fds[0].revents && !Drain(_outputPipe, _output))
                CloseIfOpen(_outputPipe);
            if (fds[1].revents && !Drain(_errorsPipe, _errors))
                CloseIfOpen(_errorsPipe);
        }
        return _outputPipe < 0 && _errorsPipe < 0;
    }

    // What was read from the output and error pipes and not yet taken as a line.
    const std::string& Output() const { return _output; }
    const std::string& Errors() const { return _errors; }

    // Closes the child's input and waits for its end; its exit code, or kKilled.
    int Finish(Bound bound) {
        CloseInput();
        if (Ended())
            return kKilled;
        auto deadline = std::chrono::steady_clock::now() + bound;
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
    // Makes a pipe whose end childEnd becomes the child's stream fd.
    static void PipeTo(posix_spawn_file_actions_t& actions, int (&ends)[2], int childEnd, int fd) {
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        posix_spawn_file_actions_adddup2(&actions, ends[childEnd], fd);
    }
    // Closes the child's end of a pipe and returns the test's end (-1 without a pipe).
    static int KeepEnd(int (&ends)[2], int testEnd) {
        CloseIfOpen(ends[1 - testEnd]);
        return ends[testEnd];
    }
    static void CloseIfOpen(int& fd) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    static bool Drain(int fd, std::string& into) {
        char buffer[4096];
        ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        into.append(buffer, static_cast<std::size_t>(count));
        return true;
    }
    static int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
        auto left = deadline - std::chrono::steady_clock::now();
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
    }
    bool Ended() const { return _pid <= 0 || _ended; }

    pid_t _pid = -1;
    bool _ended = false;
    int _input = -1;
    int _outputPipe = -1;
    int _errorsPipe = -1;
    std::string _output;
    std::string _errors;
};

}  // namespace test
