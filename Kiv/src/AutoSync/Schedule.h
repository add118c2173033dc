#pragma once
// Schedule profiles as pending notifications of the notification database
// (Platform/Notify): one per profile, which starts Kiv with the profile's
// run argument at its next run; and the "Run after ActiveSync" setting with
// Kiv's registration for the end of a device synchronization. Only
// notifications whose application is Kiv's path (letter case ignored) are
// touched; failures of the notification calls are not reported. Called on
// one thread at a time.

#include <cstdint>
#include <string>

#include "Kiv/src/AutoSync/AutoSyncProfile.h"
#include "Kiv/src/AutoSync/ProfileList.h"
#include "Platform/Time/DateTime.h"

// The setting under Kiv's key: 1 on, 0 off.
inline constexpr const char16_t* kActiveSyncTriggerValue = u"ActiveSync Trigger";

// The program the notifications start: kiv in the running program's folder.
std::u16string KivProgramPath();
// "AutoSync", a blank, and the profile's name in double quotes.
std::u16string RunArgument(const AutoSyncProfile& profile);

// Sets a notification for the profile's next run after now (local time).
void ScheduleNextRun(const AutoSyncProfile& profile, const Platform::DateTime& now);
// Replaces the profile's pending runs by one at time plus minutes.
void ScheduleRetry(const AutoSyncProfile& profile, const Platform::DateTime& time, std::int64_t minutes);
// Removes every pending notification of Kiv.
void ClearScheduledRuns();
// Removes the pending notifications of Kiv whose arguments are the profile's
// run argument exactly (case included).
void ClearProfileRuns(const AutoSyncProfile& profile);
// After the list was saved: ClearScheduledRuns, then ScheduleNextRun for
// every profile in list order with the one time now.
void ScheduleAllRuns(const ProfileList& profiles, const Platform::DateTime& now);

// On when "ActiveSync Trigger" can be read and is not 0.
bool IsActiveSyncTriggerOn();
// Registers Kiv for the end of a device synchronization (or removes its
// registration) and then writes the setting; true when the setting was
// written. The setting stays as it was when the registration failed.
bool SetActiveSyncTrigger(bool on);
