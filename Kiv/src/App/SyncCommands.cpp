// The main window's starts of a synchronization: the Synchronize button,
// the context menu's "Synchronize channel", the index page's request and
// the run after ActiveSync. Each builds its list, puts it into the user's
// order, runs the synchronization dialog and refreshes the rows after it.
#include "Kiv/src/App/BrowserCache.h"
#include "Kiv/src/App/CacheSettings.h"
#include "Kiv/src/App/CommandBoxes.h"
#include "Kiv/src/App/MainController.h"
#include "Kiv/src/SyncDialogs/RunSynchronizationDialog.h"
#include "Kiv/src/SyncDialogs/SyncLists.h"

namespace {

void ShowListFailure(Win::Dow owner, const Win::ErrorHolder& err) {
    ShowCommandFailure(owner, u"Sync", u"Failed to build channel list", err);
}

}  // namespace

std::vector<ChannelId> MainController::CheckedChannels() const {
    std::vector<ChannelId> ids;
    for (int row = 0; row < _rows.Count(); ++row)
        if (_rows.IsChecked(row))
            ids.push_back(_rows.IdAt(row));
    return ids;
}

// The common sequence once a list is built: nothing for an empty list;
// the run in the user's order; the rows of its channels refreshed; the
// browser cache cleared when the user asked for it.
bool MainController::RunSync(Win::Vector<ChannelId>& list, const SyncOptions& options, bool refreshStatus) {
    if (list.Size() == 0)
        return false;
    std::vector<ChannelId> ordered = InChannelOrder(_db.Order(), list);
    RunSynchronizationDialog(Window(), _db, ordered, options);
    for (ChannelId id : ordered)
        if (int row = _rows.RowOf(id); row >= 0)
            _rows.RefreshSize(_db, row);
    if (refreshStatus)
        _rows.RefreshStatus(_db);
    if (CacheSettingIsOn(kClearCacheAfterSync)) {
        Win::WaitCursor wait;
        ClearBrowserCache(BrowserCacheFolder());
    }
    return true;
}

// The Synchronize button: the chooser, then its list. Yes when a run was
// started.
bool MainController::Synchronize() {
    BusyWord::Guard busy(_busy, BusyWord::kSynchronizing);
    if (!busy.Entered())
        return false;
    SyncOptions options;
    if (!AskSyncChoice(Window(), options))
        return false;
    Win::Vector<ChannelId> list;
    Win::ErrorHolder err;
    ListChosenChannels(_db, options.choice, CheckedChannels(), SystemTime::Now(), list, err);
    if (err) {
        ShowListFailure(Window(), err);
        return false;
    }
    return RunSync(list, options, true);
}

void MainController::SynchronizeFromIndex() {
    BringToFront();
    if (Synchronize())
        Window().Minimize();
}

void MainController::SynchronizeSelected() {
    BusyWord::Guard busy(_busy, BusyWord::kSynchronizing);
    int row = _rows.Selected();
    if (!busy.Entered() || row < 0)
        return;
    Win::Vector<ChannelId> list;
    Win::ErrorHolder err;
    list.Append(_rows.IdAt(row), err);
    if (err) {
        ShowListFailure(Window(), err);
        return;
    }
    RunSync(list, SyncOptions{}, true);
}

// After a device synchronization: the channels of rule ActiveSync and the
// due ones; the window is minimized afterwards unless the list failed.
void MainController::SynchronizeAfterActiveSync() {
    BusyWord::Guard busy(_busy, BusyWord::kSynchronizing);
    if (!busy.Entered())
        return;
    Win::Vector<ChannelId> list;
    Win::ErrorHolder err;
    ListAfterActiveSync(_db, SystemTime::Now(), list, err);
    if (err) {
        ShowListFailure(Window(), err);
        return;
    }
    if (list.Size() > 0)
        BringToFront();
    RunSync(list, SyncOptions{}, false);
    Window().Minimize();
}
