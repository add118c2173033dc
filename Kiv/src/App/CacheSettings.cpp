/*
 * Keeps on-off settings as numbers under one registry key; a missing key or value reads as off, so
 * no defaults need storing.
 */
#include "Kiv/src/App/CacheSettings.h"

#include <cstdint>

#include "WinLib2/Registry.h"

bool CacheSettingIsOn(const char16_t* name) {
    Win::SimpleKey key;
    std::uint32_t value = 0;
    return key.Open(Win::Registry::kLocalMachine, Win::kKivKey) && key.QueryNumber(name, value) && value != 0;
}

void WriteCacheSetting(const char16_t* name, bool on) {
    Win::SimpleKey key;
    if (key.Create(Win::Registry::kLocalMachine, Win::kKivKey) != Win::KeyCreation::eFailed)
        key.SetNumber(name, on ? 1 : 0);
}
