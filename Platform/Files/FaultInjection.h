#pragma once
// Makes the platform file calls fail on purpose, as a full disk or a failing
// device would, so that tests can check what the code above them does then.
// Only tests include this header. The calls of every thread count against
// one fault; a fault is seen at once by the thread that set it and by the
// threads it starts afterwards. Thread-safe.

#include "Platform/Files/FaultPoint.h"

namespace Platform {

enum class FaultSpan {
    eOnce,       // only the chosen call fails; later ones succeed again
    eFromThenOn  // the chosen call and every later one fail until the reset
};

// Makes the nth call of operation from now on (1: the next one) fail with
// the error code code (ENOSPC, EIO, ...) before it does anything. Replaces
// a fault set for operation before; faults of other operations stay.
// Copies open and write through the same calls, and count as they do.
void InjectFileFault(FileOperation operation, unsigned nth, int code, FaultSpan span = FaultSpan::eOnce);
// Makes the nth call of operation from now on end the process with SIGKILL
// before it does anything, as a kill at that point would: what the process
// wrote until then stays as it left it. Counts and replaces as InjectFileFault.
void InjectFileKill(FileOperation operation, unsigned nth);
// Removes every fault and stops counting: the file calls behave as usual again.
void ResetFileFaults();

// From now on counts the calls of every operation, from 0, until the reset;
// faults set meanwhile still fail their calls, which count too.
void StartCountingFileCalls();
// The calls of operation counted since StartCountingFileCalls.
unsigned CountedFileCalls(FileOperation operation);

// Removes every fault when it goes, so that a test that stops half-way
// leaves none behind for the next.
class FileFaultsReset {
public:
    FileFaultsReset() = default;
    ~FileFaultsReset() { ResetFileFaults(); }
    FileFaultsReset(const FileFaultsReset&) = delete;
    FileFaultsReset& operator=(const FileFaultsReset&) = delete;
};

}  // namespace Platform
