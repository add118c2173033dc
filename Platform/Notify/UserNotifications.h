#pragma once
// The notification calls of the platform, over the user's notification
// database (NotificationDatabase.h), each on a connection of its own opened
// at the database's current location. No call raises an Exception; a
// database that cannot be opened makes every call fail. Thread-safe.

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Notify/TimeNotification.h"

namespace Platform {

// Sets a new time notification (no user-visible notification goes with it);
// its handle, or 0 when it could not be set.
std::uint32_t SetUserNotification(const TimeNotification& notification);
// The handles of every pending notification of every program; false (and
// no handle) when the database cannot be read.
bool GetUserNotificationHandles(std::vector<std::uint32_t>& handles);
// False when handle names no pending notification that reads.
bool GetUserNotification(std::uint32_t handle, TimeNotification& notification);
// Removes the pending notification; false when there is none of handle.
bool ClearUserNotification(std::uint32_t handle);

// Registers application to be started with the event's command line when
// event happens; eNone removes every registration of application.
bool RunAppAtEvent(const std::u16string& application, NotificationEvent event);
// The applications registered for event.
bool ApplicationsAtEvent(NotificationEvent event, std::vector<std::u16string>& applications);

// Removes and hands out, earliest first, the notifications due at now: the
// agent's side. False (and none) when the database cannot be changed.
bool TakeDueNotifications(const DateTime& now, std::vector<TimeNotification>& due);

}  // namespace Platform
