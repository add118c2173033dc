/*
 * Starts programs with posix_spawn and sees to it that programs nobody waits for are still reaped.
 * An id is owned by one ChildProcess or, after Detach, kept in a process-wide list behind a mutex.
 * No thread watches that list: StartProgram and Detach poll it, so an ended program can stay a
 * zombie until the next such call.
 */
#include "Platform/Process/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

#include "Platform/Base/SystemError.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/Process/SpawnSettings.h"

extern char** environ;

namespace Platform {
namespace {

std::mutex& LetGoLock() {
    static std::mutex lock;
    return lock;
}

// Programs that were let go before they ended.
std::vector<pid_t>& LetGo() {
    static std::vector<pid_t> ids;
    return ids;
}

// Polls without blocking. ECHILD counts as reaped too, so an id that is no longer a child of ours
// leaves the list instead of being asked about forever.
bool Reaped(pid_t id) {
    int status = 0;
    pid_t result = waitpid(id, &status, WNOHANG);
    return result == id || (result < 0 && errno == ECHILD);
}

void ReapLetGo() {
    std::lock_guard<std::mutex> hold(LetGoLock());
    std::erase_if(LetGo(), Reaped);
}

int ExitCodeOf(int status) {
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

}  // namespace

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // The id held until now has to go to the list first; overwritten, its program would never
        // be reaped.
        Detach();
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

bool ChildProcess::WaitForExit(int timeoutMilliseconds, int& exitCode) {
    exitCode = 0;
    if (_id == 0)
        return true;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;) {
        int status = 0;
        pid_t result = waitpid(_id, &status, WNOHANG);
        // An error other than EINTR means there is nothing left to wait for. The id is cleared
        // because the system may give a reaped number to another process, which Terminate would
        // then hit.
        if (result == _id || (result < 0 && errno != EINTR)) {
            exitCode = result == _id ? ExitCodeOf(status) : 0;
            _id = 0;
            return true;
        }
        // Checked after the poll, so a timeout of 0 still asks once.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ChildProcess::Terminate() {
    if (_id != 0)
        kill(_id, SIGKILL);
}

void ChildProcess::Detach() {
    if (_id == 0)
        return;
    {
        // The inner scope releases the mutex before ReapLetGo locks it again; it is not recursive.
        std::lock_guard<std::mutex> hold(LetGoLock());
        LetGo().push_back(_id);
    }
    _id = 0;
    ReapLetGo();
}

ChildProcess StartProgram(const std::u16string& path, const std::vector<std::u16string>& arguments,
                          Win::ErrorHolder& err) {
    ReapLetGo();
    std::vector<std::string> words;
    words.push_back(WideToAnsi(path));
    for (const std::u16string& argument : arguments)
        words.push_back(WideToAnsi(argument));
    // The pointers are taken only once words is complete, since its growth can move the strings
    // they point into.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    SpawnSettings settings;
    pid_t id = 0;
    int result =
        posix_spawn(&id, words[0].c_str(), settings.Actions(), settings.Attributes(), argv.data(), environ);
    // posix_spawn returns the error number itself and does not promise to set errno.
    if (result != 0) {
        RaiseSystemError(err, u"Process::Start: failed to start a program", result);
        return {};
    }
    return ChildProcess(id);
}

}  // namespace Platform
