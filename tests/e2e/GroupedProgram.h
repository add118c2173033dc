#pragma once
// A program that a test starts: in a process group of its own, so that the
// processes it starts in turn (a browser's helpers) end with it; its output
// and error output read through pipes. Every wait is bounded, and whatever
// still runs when the object goes is killed.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace e2e {

// The most any test waits for one program.
inline constexpr std::chrono::seconds kProgramBound{60};

class GroupedProgram {
public:
    static constexpr int kNotEnded = -1;

    GroupedProgram(const std::string& path, std::vector<std::string> args) {
        int out[2], err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        args.insert(args.begin(), path);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, path.c_str(), &actions, &attributes, argv.data(), environ) != 0)
            _pid = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(err[1]);
        _out = out[0];
        _err = err[0];
    }
    ~GroupedProgram() {
        if (_pid > 0 && !_reaped) {
            kill(-_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        if (_out >= 0)
            close(_out);
        if (_err >= 0)
            close(_err);
    }
    GroupedProgram(const GroupedProgram&) = delete;
    GroupedProgram& operator=(const GroupedProgram&) = delete;

    bool Started() const { return _pid > 0; }

    // The next line of the output, without its line feed; no when the
    // output ended or the bound passed first.
    bool ReadLine(std::string& line) {
        auto deadline = std::chrono::steady_clock::now() + kProgramBound;
        std::size_t end;
        while ((end = _output.find('\n', _lineStart)) == std::string::npos) {
            if (!_outOpen || std::chrono::steady_clock::now() >= deadline)
                return false;
            Pump();
        }
        line = _output.substr(_lineStart, end - _lineStart);
        _lineStart = end + 1;
        return true;
    }

    // Reads both outputs to their end and waits for the program; yes when
    // it ended within the bound. A program that outlives it is killed.
    bool Finish() {
        auto deadline = std::chrono::steady_clock::now() + kProgramBound;
        while ((_outOpen || _errOpen) && std::chrono::steady_clock::now() < deadline)
            Pump();
        return Reap(!_outOpen && !_errOpen);
    }

    // Asks the program (and its group) to end, then waits as Finish does.
    bool Stop() {
        if (_pid > 0 && !_reaped)
            kill(-_pid, SIGTERM);
        return Finish();
    }

    // The exit code once ended, kNotEnded before and when killed by a signal.
    int ExitCode() const { return _exitCode; }
    const std::string& Output() const { return _output; }
    const std::string& Errors() const { return _errors; }

private:
    void Pump() {
        pollfd fds[2] = {{_outOpen ? _out : -1, POLLIN, 0}, {_errOpen ? _err : -1, POLLIN, 0}};
        poll(fds, 2, 100);
        if (fds[0].revents)
            _outOpen = Drain(_out, _output);
        if (fds[1].revents)
            _errOpen = Drain(_err, _errors);
    }
    static bool Drain(int fd, std::string& into) {
        char buffer[8192];
        ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        into.append(buffer, static_cast<std::size_t>(count));
        return true;
    }
    bool Reap(bool outputsEnded) {
        if (_pid <= 0 || _reaped)
            return _reaped;
        if (!outputsEnded)
            kill(-_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _reaped = true;
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : kNotEnded;
        return outputsEnded;
    }

    pid_t _pid = -1;
    int _out = -1;
    int _err = -1;
    bool _outOpen = true;
    bool _errOpen = true;
    bool _reaped = false;
    int _exitCode = kNotEnded;
    std::size_t _lineStart = 0;
    std::string _output;
    std::string _errors;
};

// Runs a program to its end (bounded) and gives its exit code, output and errors.
struct ProgramRun {
    int exitCode = GroupedProgram::kNotEnded;
    std::string output;
    std::string errors;
};

inline ProgramRun RunToEnd(const std::string& path, std::vector<std::string> args) {
    GroupedProgram program(path, std::move(args));
    program.Finish();
    return {program.ExitCode(), program.Output(), program.Errors()};
}

}  // namespace e2e
