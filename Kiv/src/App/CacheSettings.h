#pragma once
// The names of the browser cache's settings in Kiv's registry key: 1 clears
// the cache when Kiv ends, or after each synchronization.

inline constexpr const char16_t* kClearCacheOnExit = u"Clear Pie Cache On Exit";
inline constexpr const char16_t* kClearCacheAfterSync = u"Clear Pie Cache After Sync";
