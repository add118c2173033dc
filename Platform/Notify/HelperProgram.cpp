/*
 * Starts a program with posix_spawnp and polls until it ends or its time is up. RunHelperProgram
 * builds the argument array and the stream settings, and WaitForHelper turns the child's end into
 * an exit code or kHelperNotRun.
 */
#include "Platform/Notify/HelperProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "Platform/Process/SpawnSettings.h"

extern char** environ;

namespace Platform {
namespace {

constexpr std::chrono::seconds kHelperBound{60};

// A helper's start: a clean one whose input is empty, whose output goes
// to the call's file (or nowhere) and whose errors are the caller's unless
// hidden.
void DirectStreams(const HelperCall& call, SpawnSettings& settings) {
    settings.OpenAs(0, "/dev/null", O_RDONLY);
    const char* output = call.outputFile.empty() ? "/dev/null" : call.outputFile.c_str();
    // The mode 0600 counts only when the file is created; an existing file keeps its own.
    settings.OpenAs(1, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (call.errors == HelperErrors::eHidden)
        settings.OpenAs(2, "/dev/null", O_WRONLY);
}

// A blocking waitpid has no time limit, so the child is asked after about every 5 milliseconds
// instead. A result of 0 means it is still running, and EINTR just leads to another round.
int WaitForHelper(pid_t id) {
    auto deadline = std::chrono::steady_clock::now() + kHelperBound;
    for (;;) {
        int status = 0;
        pid_t result = waitpid(id, &status, WNOHANG);
        if (result == id)
            return WIFEXITED(status) ? WEXITSTATUS(status) : kHelperNotRun;
        if (result < 0 && errno != EINTR)
            return kHelperNotRun;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(id, SIGKILL);
            // Collects the killed child, which would otherwise stay behind as a zombie.
            waitpid(id, &status, 0);
            return kHelperNotRun;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

int RunHelperProgram(const HelperCall& call) {
    // argv points into these strings, so words must not change once argv is filled and must
    // outlive the spawn.
    std::vector<std::string> words{call.program};
    words.insert(words.end(), call.arguments.begin(), call.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    SpawnSettings settings;
    DirectStreams(call, settings);
    pid_t id = 0;
    if (posix_spawnp(&id, call.program.c_str(), settings.Actions(), settings.Attributes(), argv.data(),
                     environ) != 0)
        return kHelperNotRun;
    return WaitForHelper(id);
}

}  // namespace Platform
