// The main window's schedule profiles: the profile list dialog behind
// "Autosynchronization...", the "Run after ActiveSync" item, and the run of
// a profile that its notification asks for (message 1044).
#include <chrono>
#include <thread>

#include "Kiv/src/App/CommandBoxes.h"
#include "Kiv/src/App/CommandIds.h"
#include "Kiv/src/App/CommandLine.h"
#include "Kiv/src/App/MainController.h"
#include "Kiv/src/App/MainMenu.h"
#include "Kiv/src/AutoSync/ProfileFile.h"
#include "Kiv/src/AutoSync/Schedule.h"
#include "Kiv/src/AutoSyncDialogs/ProfileListDialog.h"
#include "Kiv/src/SyncDialogs/SyncLists.h"
#include "Platform/Time/LocalTime.h"

namespace {

// How long a profile's run is put off when Kiv is busy.
inline constexpr std::int64_t kProfileRetryMinutes = 5;

}  // namespace

void MainController::EditProfiles() {
    BusyWord::Guard busy(_busy, BusyWord::kModalCommand);
    if (!busy.Entered())
        return;
    ProfileList profiles;
    Win::ErrorHolder err;
    LoadProfiles(profiles, err);
    if (err)
        return;
    RunProfileListDialog(Window(), profiles);
    SaveProfiles(profiles, err);
    if (!err)
        ScheduleAllRuns(profiles, Platform::LocalTimeNow());
}

void MainController::ToggleRunAfterActiveSync() {
    SetActiveSyncTrigger(!IsActiveSyncTriggerOn());
    _menuBar.PopupMenuAt(kMenuButtonIndex).CheckItem(kCmdRunAfterActiveSync, IsActiveSyncTriggerOn());
}

// Message 1044: the profile that the command line names runs its channels,
// unless Kiv is busy, which puts the run off by five minutes.
void MainController::RunProfile() {
    std::this_thread::sleep_for(_profileStartDelay);
    std::u16string name = AutoSyncProfileName(_commandLine);
    if (name.empty())
        return;
    ProfileList profiles;
    Win::ErrorHolder err;
    LoadProfiles(profiles, err);
    if (err) {
        ShowCommandFailure(Window(), u"Sync", u"Failed to build channel list", err);
        return;
    }
    std::size_t index = FindProfile(profiles, name);
    if (index == kNoProfile)
        return;
    const AutoSyncProfile& profile = profiles[index];
    Platform::DateTime now = Platform::LocalTimeNow();
    if (_busy.IsBusy()) {
        ScheduleRetry(profile, now, kProfileRetryMinutes);
        return;
    }
    ScheduleNextRun(profile, now);
    BusyWord::Guard busy(_busy, BusyWord::kSynchronizing);
    std::vector<ChannelId> rows;
    for (int row = 0; row < _rows.Count(); ++row)
        rows.push_back(_rows.IdAt(row));
    Win::Vector<ChannelId> list;
    ListProfileChannels(profile.channels, rows, list, err);
    if (err) {
        ShowCommandFailure(Window(), u"Sync", u"Failed to build channel list", err);
        return;
    }
    if (list.Size() > 0)
        BringToFront();
    RunSync(list, SyncOptions{}, false);
}
