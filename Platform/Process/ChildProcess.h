#pragma once
// Starting programs: directly, never through a shell, with the arguments
// as they are given. A ChildProcess owns the started process's id; letting
// it go (destruction or Detach) stands for closing the process handle: the
// program runs on, and once it has ended it is reaped by a later start or
// detach. Starting is thread-safe; one ChildProcess is used by one thread.

#include <string>
#include <vector>

#include "Base/Exception.h"

namespace Platform {

class ChildProcess {
public:
    ChildProcess() = default;
    explicit ChildProcess(int id) : _id(id) {}
    ~ChildProcess() { Detach(); }
    ChildProcess(ChildProcess&& other) noexcept : _id(other._id) { other._id = 0; }
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The process id; 0 when this holds no process.
    int Id() const { return _id; }
    // Waits at most timeoutMilliseconds for the program to end. Yes when it
    // has ended, with its exit code (128 + the signal's number when a signal
    // ended it, 0 when the system no longer knows the process); this then
    // holds no process. No when it still runs.
    bool WaitForExit(int timeoutMilliseconds, int& exitCode);
    // Ends the program at once (as the platform's TerminateProcess does);
    // it still has to be waited for or let go.
    void Terminate();
    // Lets the program run on without this object.
    void Detach();

private:
    int _id = 0;
};

// Starts the program file at path with arguments (the program sees path as
// its name and then each argument unchanged), the caller's environment and
// working folder, default signal handling, and no inherited descriptor
// beyond standard input, output and error. On failure err holds
// "Process::Start: failed to start a program" with the system's text, and
// the result holds no process.
ChildProcess StartProgram(const std::u16string& path, const std::vector<std::u16string>& arguments,
                          Win::ErrorHolder& err);

}  // namespace Platform
