#pragma once
// The program-wide settings that the preferences dialog edits, as Kiv's
// registry key holds them. A plain value; reading and writing are
// thread-safe (each opens the key anew).

#include <cstdint>
#include <string>

struct PreferenceSettings {
    // "Cancel time": the run's time limit in minutes, kept as typed.
    std::u16string cancelTime;
    // "Cancel time check": whether that limit applies.
    bool cancelTimeCheck = false;
    // "Show synchronized column".
    bool showSynchronizedColumn = true;
    // "Commit kanal": commit a channel's new content also when its
    // synchronization failed.
    bool commitFailedChannels = true;
    // "TimeOut": the limit of one network call in seconds.
    std::uint32_t timeOutSeconds = 120;
    // "Show initially splash window".
    bool showSplashWindow = false;

    // The values under Kiv's key; each that is missing or of another type
    // keeps its default above.
    static PreferenceSettings Read();
    // Creates or opens Kiv's key and writes all six values; no when the
    // key cannot be had, and then nothing is written.
    bool Write() const;
};
