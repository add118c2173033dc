#pragma once
// A schedule profile: a name, when it runs and which channels it runs. A
// plain value that owns its texts; copies are independent. Not synchronized.

#include <string>
#include <vector>

#include "Kiv/src/AutoSync/ConnectionSetting.h"
#include "Kiv/src/AutoSync/RecurrencePattern.h"
#include "Platform/Time/DateTime.h"
#include "Shared/src/Channel/ChannelId.h"

struct AutoSyncProfile {
    // Identifies the profile, compared with exact case.
    std::u16string name;
    RecurrencePattern recurrence;
    ConnectionSetting connection;
    // In the order they were added.
    std::vector<ChannelId> channels;
};

// The dialogs' starting point: no name, weekly every week on now's day of
// the week from now (local time, milliseconds kept as given), always
// connected, no channels.
AutoSyncProfile NewAutoSyncProfile(const Platform::DateTime& now);
// The same from the local time now, with milliseconds 0.
AutoSyncProfile NewAutoSyncProfile();

bool operator==(const AutoSyncProfile& a, const AutoSyncProfile& b);
