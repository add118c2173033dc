#pragma once
// kivctl run as a child process with its output and error output read
// through pipes. Every wait is bounded: a child that outlives the bound is
// killed and the test fails.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "ChildProgram.h"

namespace test {

class KivctlProcess : public ChildProgram {
public:
    static constexpr auto kBound = std::chrono::seconds(60);

    explicit KivctlProcess(std::vector<std::string> args)
        : ChildProgram("kivctl", std::move(args), ChildPipes{.output = true, .errors = true}) {}

    void Interrupt() { Signal(SIGINT); }

    // Reads both outputs to their end and waits for the exit code (-1 when
    // the child was killed or outlived the bound).
    int Wait() {
        if (!ReadToEnd(kBound)) {
            ADD_FAILURE() << "kivctl did not end within the bound";
            Kill();
        }
        return Finish(kBound);
    }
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
