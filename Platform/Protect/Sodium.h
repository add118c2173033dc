#pragma once
// The sodium library, initialized once per process. Thread-safe.

namespace Platform {

// False when the library cannot be initialized; no sodium call may be made then.
bool SodiumReady();

}  // namespace Platform
