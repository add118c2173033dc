#pragma once
// A helper program of the store tests run as a child process, with a pipe
// on its input and one on its output. Every wait is bounded: a child that
// outlives the bound is killed and the test fails.

#include <chrono>
#include <string>
#include <vector>

#include "ChildProgram.h"

namespace test {

class ChildProcess : public ChildProgram {
public:
    static constexpr auto kBound = std::chrono::seconds(60);

    ChildProcess(const std::string& name, std::vector<std::string> args)
        : ChildProgram(name, std::move(args), ChildPipes{.input = true, .output = true}) {}

    std::string ReadLine() { return ChildProgram::ReadLine(kBound); }
    int Finish() { return ChildProgram::Finish(kBound); }
};

}  // namespace test
