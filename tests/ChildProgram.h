#pragma once
// A program run as a child process of a test, with pipes on the standard
// streams the test asks for. Every wait is bounded: a child that outlives
// the bound is killed and the test fails. The one way the tests start a
// program.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"

extern char** environ;

namespace test {

// The longest a test waits for one step of a child: a line, its outputs'
// end, its exit.
inline constexpr std::chrono::seconds kChildBound{60};

// Which standard streams of the child are pipes to the test; the others are
// the test's own.
struct ChildPipes {
    bool input = false;
    bool output = false;
    bool errors = false;
};

// How the child starts, beside its pipes.
struct ChildStart {
    // In a process group of its own, so that what it starts in turn (a
    // browser's helpers) is signalled and killed with it.
    bool ownGroup = false;
    // A file that becomes the child's standard output when it has no pipe
    // ("/dev/full"); empty keeps the test's own.
    std::string outputFile{};
};

class ChildProgram {
public:
    // The exit code reported for a child that did not start, was killed or did not end.
    static constexpr int kKilled = -1;
    using Bound = std::chrono::steady_clock::duration;

    // program is the name of a built program of the project (build/bin), or
    // a path when it holds a slash.
    ChildProgram(const std::string& program, std::vector<std::string> args, ChildPipes pipes,
                 const ChildStart& start = {}) {
        if (pipes.input)
            signal(SIGPIPE, SIG_IGN);  // a child that is gone makes Send fail, not end the test
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
        if (pipes.input)
            PipeTo(actions, in, 0, 0);
        if (pipes.output)
            PipeTo(actions, out, 1, 1);
        else if (!start.outputFile.empty())
            posix_spawn_file_actions_addopen(&actions, 1, start.outputFile.c_str(), O_WRONLY, 0);
        if (pipes.errors)
            PipeTo(actions, err, 1, 2);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        if (start.ownGroup) {
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
            posix_spawnattr_setpgroup(&attributes, 0);
            _ownGroup = true;
        }
        std::string path = program.find('/') == std::string::npos ? ProgramPath(program) : program;
        args.insert(args.begin(), path);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        int started = posix_spawn(&_pid, path.c_str(), &actions, &attributes, argv.data(), environ);
        EXPECT_EQ(started, 0) << path;
        if (started != 0)
            _pid = -1;
        posix_spawnattr_destroy(&attributes);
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

    bool Started() const { return _pid > 0; }

    void Send(const std::string& text) {
        EXPECT_EQ(write(_input, text.data(), text.size()), ssize_t(text.size()));
    }
    void CloseInput() { CloseIfOpen(_input); }

    // Sends a signal to the child, or to its group when it has one of its own.
    void Signal(int number) {
        if (!Ended())
            kill(_ownGroup ? -_pid : _pid, number);
    }
    void Kill() {
        if (Ended())
            return;
        Signal(SIGKILL);
        waitpid(_pid, nullptr, 0);
        _ended = true;
    }

    // The next line the child prints, without its line feed; "" when the
    // child closes its output first. The test fails when the bound passes.
    std::string ReadLine(Bound bound = kChildBound) {
        auto deadline = std::chrono::steady_clock::now() + bound;
        for (;;) {
            std::size_t end = _output.find('\n');
            if (end != std::string::npos) {
                std::string line = _output.substr(0, end);
                _output.erase(0, end + 1);
                return line;
            }
            if (_outputPipe < 0)
                return std::string();
            if (std::chrono::steady_clock::now() >= deadline) {
                ADD_FAILURE() << "child printed no line in time";
                return std::string();
            }
            Pump(deadline);
        }
    }

    // Whether the child has ended, without waiting; its exit code is then
    // kept as Finish keeps it.
    bool Exited() {
        if (Ended())
            return true;
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) != _pid)
            return false;
        _ended = true;
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : kKilled;
        return true;
    }

    // Reads the piped outputs until the child closes them; false when the
    // bound passes first.
    bool ReadToEnd(Bound bound = kChildBound) {
        auto deadline = std::chrono::steady_clock::now() + bound;
        while ((_outputPipe >= 0 || _errorsPipe >= 0) && std::chrono::steady_clock::now() < deadline)
            Pump(deadline);
        return _outputPipe < 0 && _errorsPipe < 0;
    }

    // What was read from the output and error pipes and not yet taken as a line.
    const std::string& Output() const { return _output; }
    const std::string& Errors() const { return _errors; }

    // Closes the child's input and waits for its end; its exit code, or
    // kKilled. A child that outlives the bound is killed and the test fails.
    int Finish(Bound bound = kChildBound) {
        CloseInput();
        if (Ended())
            return _exitCode;
        auto deadline = std::chrono::steady_clock::now() + bound;
        for (;;) {
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _ended = true;
                _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : kKilled;
                return _exitCode;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                Kill();
                ADD_FAILURE() << "child did not end in time";
                return kKilled;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Reads the piped outputs to their end, then waits as Finish does. A
    // child that keeps them open past the bound is killed and the test fails.
    int Wait(Bound bound = kChildBound) {
        if (!ReadToEnd(bound)) {
            ADD_FAILURE() << "child did not close its outputs in time";
            Kill();
        }
        return Finish(bound);
    }

    // The exit code once Finish or Wait saw the end; kKilled before, and for
    // a child that was killed.
    int ExitCode() const { return _exitCode; }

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
    // Reads what is ready on the piped outputs, waiting until the deadline at
    // most; an output that ends is closed.
    void Pump(std::chrono::steady_clock::time_point deadline) {
        pollfd fds[2] = {{_outputPipe, POLLIN, 0}, {_errorsPipe, POLLIN, 0}};
        int left = MillisecondsUntil(deadline);
        if (poll(fds, 2, left < 100 ? std::max(left, 0) : 100) <= 0)
            return;
        if (fds[0].revents && !Drain(_outputPipe, _output))
            CloseIfOpen(_outputPipe);
        if (fds[1].revents && !Drain(_errorsPipe, _errors))
            CloseIfOpen(_errorsPipe);
    }
    static bool Drain(int fd, std::string& into) {
        char buffer[8192];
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
    bool _ownGroup = false;
    bool _ended = false;
    int _exitCode = kKilled;
    int _input = -1;
    int _outputPipe = -1;
    int _errorsPipe = -1;
    std::string _output;
    std::string _errors;
};

// A program run to its end: its exit code (ChildProgram::kKilled when it
// had to be killed) and what it wrote.
struct ProgramResult {
    int exitCode = ChildProgram::kKilled;
    std::string output;
    std::string errors;
};

// Runs program (as ChildProgram takes it) with args and collects its exit
// code and outputs; input, when given, is its standard input.
inline ProgramResult RunProgram(const std::string& program, std::vector<std::string> args,
                                const ChildStart& start = {}, const std::string& input = std::string()) {
    ChildProgram child(program, std::move(args),
                       ChildPipes{.input = true, .output = start.outputFile.empty(), .errors = true}, start);
    if (!input.empty())
        child.Send(input);
    child.CloseInput();
    int exitCode = child.Wait();
    return {exitCode, child.Output(), child.Errors()};
}

}  // namespace test
