/*
 * Reads one number from the machine-wide registry key; a failed open, a failed query and a stored
 * 0 all give false.
 */
#include "starter/SplashSetting.h"

#include <cstdint>

#include "WinLib2/Registry.h"

namespace starter {

bool IsSplashWanted() {
    Win::SimpleKey key;
    if (!key.Open(Win::Registry::kLocalMachine, Win::kKivKey))
        return false;
    std::uint32_t shown = 0;
    return key.QueryNumber(u"Show initially splash window", shown) && shown != 0;
}

}  // namespace starter
