#include "Platform/Process/ProcessEnd.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdint>

namespace Platform {

void EndProcessNow(int exitCode) {
    _exit(exitCode);
}

// A process whose threads all leave through pthread_exit ends with code 0,
// so the first thread, which a program's last resort ends most often, ends
// the process with the code instead.
void EndCurrentThread(int exitCode) {
    if (gettid() == getpid())
        _exit(exitCode);
    pthread_exit(reinterpret_cast<void*>(static_cast<std::intptr_t>(exitCode)));
}

}  // namespace Platform
