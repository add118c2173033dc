#pragma once
// Runs a built program of the project with arguments and collects its exit
// code and what it wrote. The wait is bounded: a program that outlives the
// bound is killed and reported with kKilled.

#include <chrono>
#include <string>
#include <vector>

#include "ChildProgram.h"

namespace test {

struct ProgramResult {
    static constexpr int kKilled = ChildProgram::kKilled;
    int exitCode = kKilled;
    std::string output;
    std::string errors;
};

inline ProgramResult RunProgram(const std::string& name, std::vector<std::string> args) {
    constexpr auto kBound = std::chrono::seconds(60);
    ChildProgram child(name, std::move(args), ChildPipes{.output = true, .errors = true});
    ProgramResult result;
    if (!child.ReadToEnd(kBound)) {
        child.Kill();
        return result;
    }
    result.exitCode = child.Finish(kBound);
    result.output = child.Output();
    result.errors = child.Errors();
    return result;
}

}  // namespace test
