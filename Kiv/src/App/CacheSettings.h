#pragma once
// The browser cache's settings in Kiv's registry key: 1 clears the cache
// when Kiv ends, or after each synchronization.

inline constexpr const char16_t* kClearCacheOnExit = u"Clear Pie Cache On Exit";
inline constexpr const char16_t* kClearCacheAfterSync = u"Clear Pie Cache After Sync";

// Whether the setting name holds a number other than 0.
bool CacheSettingIsOn(const char16_t* name);
// Writes 1 or 0 as name, creating Kiv's key when needed; a key that cannot
// be created is left as it is.
void WriteCacheSetting(const char16_t* name, bool on);
