/*
 * Ends the process or the calling thread, passing the exit code to the POSIX call.
 */
#include "Platform/Base/Process.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdint>

namespace Platform {

void EndProcessNow(int exitCode) { _exit(exitCode); }

void EndCurrentThread(int exitCode) {
    pthread_exit(reinterpret_cast<void*>(static_cast<std::intptr_t>(exitCode)));
}

}  // namespace Platform
