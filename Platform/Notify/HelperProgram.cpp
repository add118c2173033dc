#include "Platform/Notify/HelperProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace Platform {
namespace {

constexpr std::chrono::seconds kHelperBound{60};

// The attributes and file actions of a helper's start: no blocked or
// ignored signal, and only the standard streams. Owns them.
class HelperSettings {
public:
    explicit HelperSettings(const HelperCall& call) {
        posix_spawnattr_init(&_attributes);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&_attributes, &signals);
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&_attributes, &signals);
        posix_spawnattr_setflags(&_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_init(&_actions);
        posix_spawn_file_actions_addopen(&_actions, 0, "/dev/null", O_RDONLY, 0);
        const char* output = call.outputFile.empty() ? "/dev/null" : call.outputFile.c_str();
        posix_spawn_file_actions_addopen(&_actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (call.errors == HelperErrors::eHidden)
            posix_spawn_file_actions_addopen(&_actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&_actions, 3);
    }
    ~HelperSettings() {
        posix_spawn_file_actions_destroy(&_actions);
        posix_spawnattr_destroy(&_attributes);
    }
    HelperSettings(const HelperSettings&) = delete;
    HelperSettings& operator=(const HelperSettings&) = delete;

    const posix_spawnattr_t* Attributes() const { return &_attributes; }
    const posix_spawn_file_actions_t* Actions() const { return &_actions; }

private:
    posix_spawnattr_t _attributes;
    posix_spawn_file_actions_t _actions;
};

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
            waitpid(id, &status, 0);
            return kHelperNotRun;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

int RunHelperProgram(const HelperCall& call) {
    std::vector<std::string> words{call.program};
    words.insert(words.end(), call.arguments.begin(), call.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    HelperSettings settings(call);
    pid_t id = 0;
    if (posix_spawnp(&id, call.program.c_str(), settings.Actions(), settings.Attributes(), argv.data(),
                     environ) != 0)
        return kHelperNotRun;
    return WaitForHelper(id);
}

}  // namespace Platform
