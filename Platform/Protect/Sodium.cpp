/*
 * Initializes sodium at the first call and remembers the outcome.
 */
#include "Platform/Protect/Sodium.h"

#include <sodium.h>

namespace Platform {

bool SodiumReady() {
    // sodium_init gives 0 at first, 1 when it was already done and -1 on failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace Platform
