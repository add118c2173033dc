/*
 * Turns a profile's name into the channels to synchronize and renews its schedule. The name is
 * looked up first, so an unknown one leaves the pending runs alone. The next run is set before the
 * entries are loaded, so it stands even if loading them fails.
 */
#include "tools/kivctl/ProfileRun.h"

#include "Kiv/src/AutoSync/ProfileFile.h"
#include "Kiv/src/AutoSync/Schedule.h"
#include "Platform/Time/LocalTime.h"
#include "WinLib2/Text.h"
#include "tools/kivctl/Output.h"
#include "tools/kivctl/Store.h"

namespace kivctl {

int TakeProfileRun(KivDb& db, const std::u16string& name, std::vector<ChannelId>& channels) {
    ProfileList profiles;
    Win::ErrorHolder err;
    LoadProfiles(profiles, err);
    if (err)
        return ReportError("Failed to build channel list", err);
    std::size_t index = FindProfile(profiles, name);
    if (index == kNoProfile)
        return ReportMessage("kivctl sync: there is no profile named \"" + Win::ToNarrow(name) + "\"");
    const AutoSyncProfile& profile = profiles[index];
    // Run by hand or by its notification, the profile keeps one pending run.
    ClearProfileRuns(profile);
    ScheduleNextRun(profile, Platform::LocalTimeNow());
    std::vector<CatalogueEntry> entries;
    if (int code = LoadEntries(db, entries))
        return code;
    // With channels 3, 7 and 9 in the profile and no entry for 7, this appends 3 and 9.
    for (ChannelId id : profile.channels)
        if (FindEntry(entries, id))
            channels.push_back(id);
    return eSuccess;
}

}  // namespace kivctl
