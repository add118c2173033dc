#pragma once
// Runs kivctl and kills it with SIGKILL at the moment a condition on what it
// left on disk (or asked of a site) first holds, polled as fast as the test
// can. Every wait is bounded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ChildProgram.h"

namespace test {

enum class KillOutcome { eKilled, eEndedFirst };

// Starts kivctl with args and kills it as soon as killNow answers true; a
// run that ends before that is let be. The test fails when neither happens
// within the child bound.
inline KillOutcome RunKivctlUntil(std::vector<std::string> args, const std::function<bool()>& killNow) {
    ChildProgram child("kivctl", std::move(args), ChildPipes{.output = true, .errors = true});
    auto deadline = std::chrono::steady_clock::now() + kChildBound;
    while (std::chrono::steady_clock::now() < deadline) {
        if (killNow()) {
            child.Kill();
            return KillOutcome::eKilled;
        }
        if (child.Exited())
            return KillOutcome::eEndedFirst;
    }
    ADD_FAILURE() << "kivctl neither ended nor reached its kill point in time";
    child.Kill();
    return KillOutcome::eKilled;
}

// The size of path, 0 when it does not exist.
inline std::uintmax_t SizeOf(const std::filesystem::path& path) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// Whether the file at path is longer than tail and ends with it.
inline bool EndsWith(const std::filesystem::path& path, const std::string& tail) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= std::streamoff(tail.size()))
        return false;
    std::string end(tail.size(), '\0');
    in.seekg(-std::streamoff(tail.size()), std::ios::end);
    in.read(end.data(), std::streamsize(end.size()));
    return in && end == tail;
}

// The number of files in folder whose name ends in suffix.
inline int CountFiles(const std::filesystem::path& folder, const std::string& suffix) {
    int count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        count += it->path().filename().string().ends_with(suffix);
    return count;
}

// The number of files in folder whose name holds part.
inline int CountFilesNamedWith(const std::filesystem::path& folder, const std::string& part) {
    int count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        count += it->path().filename().string().find(part) != std::string::npos;
    return count;
}

}  // namespace test
