#pragma once
// What kivnotify does. Each answers the process's exit code: 0 when
// everything asked was done, 1 when the database could not be used or a
// program did not start.

#include "Platform/Notify/TimeNotification.h"
#include "Platform/Time/DateTime.h"

namespace kivnotify {

// Removes every notification due at now and starts its application with
// its arguments as one command-line word (none when they are empty). A
// notification whose time passed while nobody woke the agent is due too.
int RunDueNotifications(const Platform::DateTime& now);

// Starts every application registered for event with the event's command line.
int RunEventApplications(Platform::NotificationEvent event);

// Prints the pending notifications, earliest handle first, and the event
// registrations, one per line.
int ListNotifications();

}  // namespace kivnotify
