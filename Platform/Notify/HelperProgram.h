#pragma once
// Runs a helper program of the system (systemctl, crontab) to its end:
// found on PATH, started directly with the arguments as given, standard
// input from /dev/null. Thread-safe.

#include <string>
#include <vector>

namespace Platform {

enum class HelperErrors { eShown, eHidden };

struct HelperCall {
    std::string program;
    std::vector<std::string> arguments;
    // Where standard output goes: a file that is created or truncated, or
    // /dev/null when empty.
    std::string outputFile{};
    // Whether the helper's own error messages reach our standard error.
    HelperErrors errors = HelperErrors::eShown;
};

// The exit code to answer when a helper did not start or did not end.
inline constexpr int kHelperNotRun = -1;

// The helper's exit code; kHelperNotRun when it could not be started, was
// ended by a signal, or had not ended after a minute (it is then killed).
int RunHelperProgram(const HelperCall& call);

}  // namespace Platform
