#pragma once
// A pending time notification as the notification database keeps it: at
// its start (local time) the agent starts the application with the
// arguments as one command-line text. A plain value.

#include <cstdint>
#include <string>

#include "Platform/Time/DateTime.h"

namespace Platform {

struct TimeNotification {
    std::u16string application;
    std::u16string arguments;
    DateTime start;
};

// The events an application can be registered for.
enum class NotificationEvent : std::uint32_t {
    eNone = 0,     // registering it removes the application's registrations
    eSyncEnd = 2,  // a device synchronization has ended
};

// The command line that an event's registered applications are started with.
inline constexpr const char16_t* kSyncEndCommandLine = u"AppRunAfterSync";

}  // namespace Platform
