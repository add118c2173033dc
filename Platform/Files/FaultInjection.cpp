/*
 * Makes a chosen call of a file operation fail with an error code or kill the process, and counts
 * the calls. One lock guards the faults and counters; gFileFaultSet tells outside it whether a
 * fault is set or counting is on, so setting or clearing either republishes it before unlocking.
 */
#include "Platform/Files/FaultInjection.h"

#include <signal.h>

#include <cerrno>
#include <mutex>

#include "Platform/Base/Assert.h"

namespace Platform {

std::atomic<bool> gFileFaultSet{false};

namespace {

struct Fault {
    bool set = false;
    unsigned callsLeft = 0;  // the call that fails is the last of them
    int code = 0;
    FaultSpan span = FaultSpan::eOnce;
    bool kills = false;
};

std::mutex gFaultLock;
Fault gFaults[kFileOperationCount];
bool gCounting = false;
unsigned gCalls[kFileOperationCount] = {};

Fault& FaultOf(FileOperation operation) {
    return gFaults[static_cast<int>(operation)];
}

// Called with gFaultLock held.
void PublishWhetherAnyIsSet() {
    bool any = gCounting;
    for (const Fault& fault : gFaults)
        any = any || fault.set;
    gFileFaultSet.store(any, std::memory_order_relaxed);
}

}  // namespace

bool CountFileFault(FileOperation operation) {
    int code;
    {
        std::lock_guard<std::mutex> hold(gFaultLock);
        // Counts before the fault is looked at, so a failing call is counted too.
        if (gCounting)
            ++gCalls[static_cast<int>(operation)];
        Fault& fault = FaultOf(operation);
        if (!fault.set)
            return false;
        // With nth = 3, two calls lower callsLeft to 1 and pass; the third fails. callsLeft then
        // stays 1, so a span other than eOnce fails the later calls as well.
        if (fault.callsLeft > 1) {
            --fault.callsLeft;
            return false;
        }
        if (fault.kills)
            raise(SIGKILL);
        code = fault.code;
        if (fault.span == FaultSpan::eOnce) {
            fault = Fault{};
            PublishWhetherAnyIsSet();
        }
    }
    // Set after the lock is released, so unlocking cannot disturb it.
    errno = code;
    return true;
}

void InjectFileFault(FileOperation operation, unsigned nth, int code, FaultSpan span) {
    Assert(nth >= 1 && code != 0);
    std::lock_guard<std::mutex> hold(gFaultLock);
    // Replaces a fault already set for this operation.
    FaultOf(operation) = Fault{.set = true, .callsLeft = nth, .code = code, .span = span};
    PublishWhetherAnyIsSet();
}

void InjectFileKill(FileOperation operation, unsigned nth) {
    Assert(nth >= 1);
    std::lock_guard<std::mutex> hold(gFaultLock);
    FaultOf(operation) = Fault{.set = true, .callsLeft = nth, .code = EIO, .kills = true};
    PublishWhetherAnyIsSet();
}

void ResetFileFaults() {
    std::lock_guard<std::mutex> hold(gFaultLock);
    for (Fault& fault : gFaults)
        fault = Fault{};
    // The counts themselves survive a reset, until counting starts again.
    gCounting = false;
    PublishWhetherAnyIsSet();
}

void StartCountingFileCalls() {
    std::lock_guard<std::mutex> hold(gFaultLock);
    gCounting = true;
    for (unsigned& calls : gCalls)
        calls = 0;
    PublishWhetherAnyIsSet();
}

unsigned CountedFileCalls(FileOperation operation) {
    std::lock_guard<std::mutex> hold(gFaultLock);
    return gCalls[static_cast<int>(operation)];
}

}  // namespace Platform
