/*
 * Keeps Kiv's pending runs in the notification database and its registration for the end of a
 * synchronization. A run is set from the program path, the RunArgument text and a start time.
 * Clearing goes through all notifications and removes those with that path and, for a single
 * profile, that same argument. RunArgument is therefore both what the started program receives and
 * the key by which a profile's runs are found again.
 */
#include "Kiv/src/AutoSync/Schedule.h"

#include <vector>

#include "Kiv/src/AutoSync/Calendar.h"
#include "Kiv/src/AutoSync/NextRunTime.h"
#include "Platform/Notify/UserNotifications.h"
#include "Platform/Process/ProgramNames.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Text.h"

namespace {

Platform::TimeNotification RunNotification(const AutoSyncProfile& profile, const Platform::DateTime& start) {
    return Platform::TimeNotification{KivProgramPath(), RunArgument(profile), start};
}

// Clears each pending notification of Kiv for which matches(arguments) holds.
template <class Matches>
void ClearKivNotifications(Matches matches) {
    std::vector<std::uint32_t> handles;
    if (!Platform::GetUserNotificationHandles(handles) || handles.empty())
        return;
    std::u16string kiv = KivProgramPath();
    for (std::uint32_t handle : handles) {
        Platform::TimeNotification notification;
        // A notification that cannot be read is passed over, and the path test keeps those of
        // other programs out of matches.
        if (Platform::GetUserNotification(handle, notification) &&
            Win::EqualNoCase(notification.application, kiv) && matches(notification.arguments))
            Platform::ClearUserNotification(handle);
    }
}

}  // namespace

std::u16string KivProgramPath() {
    return Platform::LocateProgram(u"Kiv.exe");
}

std::u16string RunArgument(const AutoSyncProfile& profile) {
    // The name is part of the key: after a rename, ClearProfileRuns no longer finds runs set under
    // the old name.
    return u"AutoSync \"" + profile.name + u"\"";
}

void ScheduleNextRun(const AutoSyncProfile& profile, const Platform::DateTime& now) {
    // Clears nothing first; ScheduleAllRuns does that once for the whole list.
    Platform::SetUserNotification(RunNotification(profile, NextRunTime(profile.recurrence, now)));
}

void ScheduleRetry(const AutoSyncProfile& profile, const Platform::DateTime& time, std::int64_t minutes) {
    // Must come before the new notification is set, which has the same argument and would be
    // cleared with the rest.
    ClearProfileRuns(profile);
    Platform::SetUserNotification(RunNotification(profile, AddMinutes(time, minutes)));
}

void ClearScheduledRuns() {
    ClearKivNotifications([](const std::u16string&) { return true; });
}

void ClearProfileRuns(const AutoSyncProfile& profile) {
    std::u16string argument = RunArgument(profile);
    ClearKivNotifications([&](const std::u16string& arguments) { return arguments == argument; });
}

void ScheduleAllRuns(const ProfileList& profiles, const Platform::DateTime& now) {
    // Clears by program path and not by profile, so runs of profiles since deleted or renamed go
    // too.
    ClearScheduledRuns();
    for (const AutoSyncProfile& profile : profiles)
        ScheduleNextRun(profile, now);
}

bool IsActiveSyncTriggerOn() {
    Win::SimpleKey key;
    std::uint32_t value = 0;
    return key.Create(Win::Registry::kLocalMachine, Win::kKivKey) != Win::KeyCreation::eFailed &&
           key.QueryNumber(kActiveSyncTriggerValue, value) && value != 0;
}

bool SetActiveSyncTrigger(bool on) {
    Win::SimpleKey key;
    // Tried first, so that the registration is not touched when the key is out of reach.
    if (key.Create(Win::Registry::kLocalMachine, Win::kKivKey) == Win::KeyCreation::eFailed)
        return false;
    Platform::NotificationEvent event =
        on ? Platform::NotificationEvent::eSyncEnd : Platform::NotificationEvent::eNone;
    if (!Platform::RunAppAtEvent(KivProgramPath(), event))
        return false;
    return key.SetNumber(kActiveSyncTriggerValue, on ? 1 : 0);
}
