/*
 * Counts SIGINT in an atomic that the handler raises and InterruptCount reads.
 */
#include "Platform/Process/InterruptSignal.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace Platform {
namespace {

constexpr int kInterruptedExitCode = 128 + SIGINT;

std::atomic<std::uint32_t> g_interrupts{0};
static_assert(std::atomic<std::uint32_t>::is_always_lock_free, "used in a signal handler");

void OnInterrupt(int) {
    // fetch_add gives the count before this signal: 0 at the first, 1 at the second, which exits.
    // Unlike exit, _exit may be called in a signal handler.
    if (g_interrupts.fetch_add(1) >= 1)
        _exit(kInterruptedExitCode);
}

}  // namespace

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // System calls that can be restarted go on after the first interrupt instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

std::uint32_t InterruptCount() {
    return g_interrupts.load();
}

}  // namespace Platform
