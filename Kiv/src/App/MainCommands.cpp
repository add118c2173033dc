// The main window's command dispatch: the menu items and tool buttons, and
// the channel list's context menu; and the commands that only open a dialog
// or the browser (help, about, preferences, proxy).
#include <cstdint>

#include "Kiv/src/App/AboutText.h"
#include "Kiv/src/App/CacheSettings.h"
#include "Kiv/src/App/CommandBoxes.h"
#include "Kiv/src/App/CommandIds.h"
#include "Kiv/src/App/MainController.h"
#include "Kiv/src/Preferences/PreferencesDialog.h"
#include "Kiv/src/Preferences/ProxyDialog.h"
#include "WinLib2/Window/Menu.h"
#include "WinLib2/Window/Messages.h"

// Maps each identifier to one member function and returns true once it has run, or false for an
// identifier without a case. Paired commands share a case and pass on the identifier, or a
// comparison with it, to tell the two apart. Exit posts a close message instead of closing
// directly, so this call returns first and the window ends through its normal close handling. The
// context menu below does not come through here: it acts on its own result, because its
// identifiers overlap these.
bool MainController::OnCommand(int id, bool) {
    switch (id) {
    case kCmdSynchronize:
        Synchronize();
        return true;
    case kCmdNewChannel:
        NewChannel();
        return true;
    case kCmdClearChannels:
        ClearChannels();
        return true;
    case kCmdDeleteChannels:
        DeleteChannels();
        return true;
    case kCmdMoveUp:
    case kCmdMoveDown:
        MoveChannel(id == kCmdMoveUp);
        return true;
    case kCmdSelectAll:
    case kCmdDeselectAll:
        for (int row = 0; row < _rows.Count(); ++row)
            _rows.SetChecked(row, id == kCmdSelectAll);
        return true;
    case kCmdSortByName:
    case kCmdSortBySize:
    case kCmdSortByAge:
    case kCmdSortReverse:
        SortChannels(id);
        return true;
    case kCmdImportSettings:
        ImportSettings();
        return true;
    case kCmdExportSettings:
        ExportSettings();
        return true;
    case kCmdExportData:
        ExportData();
        return true;
    case kCmdMoveData:
        MoveDataFiles();
        return true;
    case kCmdProxy:
        SetProxy();
        return true;
    case kCmdPreferences:
        ShowPreferences();
        return true;
    case kCmdRunAfterActiveSync:
        ToggleRunAfterActiveSync();
        return true;
    case kCmdAutoSync:
        EditProfiles();
        return true;
    case kCmdClearCacheOnExit:
        ToggleSetting(kClearCacheOnExit);
        return true;
    case kCmdClearCacheAfterSync:
        ToggleSetting(kClearCacheAfterSync);
        return true;
    case kCmdClearCacheNow:
        ClearCacheNow();
        return true;
    case kCmdHelp:
        ShowHelp();
        return true;
    case kCmdAbout:
        ShowAbout();
        return true;
    case kCmdExit:
        Window().Post(Win::kWmClose);
        return true;
    default:
        return false;
    }
}

void MainController::ShowHelp() { StartBrowser(HelpAddress()); }

void MainController::ShowAbout() { ShowInformation(Window(), u"About Larkvale", AboutText()); }

void MainController::ShowPreferences() {
    // The columns are laid out again only when the dialog returns true, because a preference can
    // change which widths are right.
    if (RunPreferencesDialog(Window()))
        _rows.LayOutColumns();
}

void MainController::SetProxy() {
    // The guard holds the busy word until the function returns, so it covers the dialog's whole
    // run. If it can't be entered, the command does nothing and shows no message.
    BusyWord::Guard busy(_busy, BusyWord::kModalCommand);
    if (busy.Entered())
        RunProxyDialog(Window());
}

void MainController::ShowContextMenu(int row, Win::Point screenPoint) {
    std::vector<Win::MenuItem> items{Win::MenuItem::Command(kCtxReadChannel, u"Read channel"),
                                     Win::MenuItem::Command(kCtxEditChannel, u"Edit channel settings"),
                                     Win::MenuItem::Command(kCtxSyncChannel, u"Synchronize channel"),
                                     Win::MenuItem::Command(kCtxClearChannel, u"Clear channel")};
    // The two extra lines tell the last synchronization and the age, both made from the stored
    // settings each time the menu opens. They have no case in the switch below, so choosing one
    // would do nothing.
    if (_rows.Selected() >= 0) {
        ChannelInfo settings;
        Win::ErrorHolder err;
        _db.LoadChannel(_rows.IdAt(row), settings, err);
        items.push_back(Win::MenuItem::Separator());
        items.push_back({kCtxLastSync, settings.LastSyncText(), {}, true, false});
        items.push_back({kCtxAge, settings.AgeText(SystemTime::Now()), {}, true, false});
    }
    Win::PopupMenu menu(items);
    // Synchronizing needs a selected row, as SynchronizeSelected takes no row of its own.
    menu.Handle().EnableItem(kCtxSyncChannel, _rows.Selected() >= 0);
    // The choice must be handled here and not passed to OnCommand: kCtxEditChannel is 40001, which
    // there is kCmdSynchronize, so editing a channel would start a synchronization. The default
    // case covers a menu closed without a choice.
    switch (menu.Track(Window(), screenPoint)) {
    case kCtxReadChannel:
        ReadChannel();
        break;
    case kCtxEditChannel:
        EditChannel();
        break;
    case kCtxSyncChannel:
        SynchronizeSelected();
        break;
    case kCtxClearChannel:
        ClearSelectedChannel();
        break;
    default:
        break;
    }
}
