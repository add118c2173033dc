/*
 * Decides from the arguments, the environment and the system whether the engine's sandbox can
 * start, and words the refusal when it cannot. Both public functions look for the same switch, but
 * only PassSandboxArgument changes the environment.
 */
#include "browser/EngineSandbox.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr const char* kNoSandbox = "--no-sandbox";

bool HasNoSandboxArgument(int argc, char** argv) {
    // Starts at 1 to pass over the program's name.
    for (int at = 1; at < argc; ++at)
        if (std::strcmp(argv[at], kNoSandbox) == 0)
            return true;
    return false;
}

bool SandboxTurnedOff(int argc, char** argv) {
    if (HasNoSandboxArgument(argc, argv))
        return true;
    const char* flags = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // The variable counts by being set, whatever its value, and the switch is found anywhere
    // within the flags.
    return std::getenv("QTWEBENGINE_DISABLE_SANDBOX") || (flags && std::strstr(flags, kNoSandbox));
}

// The sandbox of a user other than root lives in a user namespace of its
// own; a system that allows none leaves it nowhere to start.
bool UserNamespacesAllowed() {
    std::ifstream limit("/proc/sys/user/max_user_namespaces");
    long count = 1;
    // A limit that cannot be read counts as allowed, so a system without this file is not refused;
    // a readable 0 is.
    return !(limit >> count) || count > 0;
}

}  // namespace

std::string SandboxRefusal(int argc, char** argv) {
    // Asked first, since with the sandbox off neither root nor missing namespaces matter.
    if (SandboxTurnedOff(argc, argv))
        return {};
    const std::string turnOff =
        "turn the sandbox off with kivbrowser --no-sandbox or QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox.";
    if (geteuid() == 0)
        return "kivbrowser: the browser engine's sandbox cannot start for root; run kivbrowser as another "
               "user, or " + turnOff;
    if (!UserNamespacesAllowed())
        return "kivbrowser: the browser engine's sandbox cannot start, as this system allows no user "
               "namespaces; " + turnOff;
    return {};
}

void PassSandboxArgument(int argc, char** argv) {
    if (!HasNoSandboxArgument(argc, argv))
        return;
    const char* flags = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Keeps the user's own switches: "--disable-gpu" becomes "--disable-gpu --no-sandbox", while
    // unset or empty flags become the switch alone.
    std::string passed = flags && *flags ? std::string(flags) + " " + kNoSandbox : kNoSandbox;
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", passed.c_str(), 1);
}
