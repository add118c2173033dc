// The main window's commands: the dispatch of menu items and tool buttons,
// the start-up of the list and the command line, and each command.
#include <algorithm>
#include <cstdint>
#include <mutex>

#include "Kiv/src/App/AboutText.h"
#include "Kiv/src/App/BrowserCache.h"
#include "Kiv/src/App/ChannelQuestion.h"
#include "Kiv/src/App/CommandBoxes.h"
#include "Kiv/src/Dialogs/WarningBox.h"
#include "Kiv/src/App/CommandIds.h"
#include "Kiv/src/App/CommandLine.h"
#include "Kiv/src/App/DefaultChannels.h"
#include "Kiv/src/App/MainController.h"
#include "Kiv/src/App/MainMenu.h"
#include "Kiv/src/App/ReadChannelAddress.h"
#include "Kiv/src/App/RelayedCommandLine.h"
#include "Kiv/src/Dialogs/ChInfoDlg.h"
#include "Kiv/src/Preferences/FolderDialog.h"
#include "Kiv/src/Preferences/ImportListDialog.h"
#include "Kiv/src/Preferences/PreferencesDialog.h"
#include "Kiv/src/Preferences/ProxyDialog.h"
#include "Kiv/src/Export/ExportChannel.h"
#include "Kiv/src/Export/ExportFolder.h"
#include "Shared/src/Channel/ChannelTextFile.h"
#include "Shared/src/Channel/SizeText.h"
#include "Shared/src/Store/ChannelCatalogue.h"
#include "Shared/src/Store/ChannelSort.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Text.h"
#include "WinLib2/Window/Menu.h"
#include "WinLib2/Window/Messages.h"

namespace {

inline constexpr const char16_t* kClearCacheOnExit = u"Clear Pie Cache On Exit";
inline constexpr const char16_t* kClearCacheAfterSync = u"Clear Pie Cache After Sync";

bool SettingIsOn(const char16_t* name) {
    Win::SimpleKey key;
    std::uint32_t value = 0;
    return key.Open(Win::Registry::kLocalMachine, Win::kKivKey) && key.QueryNumber(name, value) && value != 0;
}

void WriteSetting(const char16_t* name, bool on) {
    Win::SimpleKey key;
    if (key.Create(Win::Registry::kLocalMachine, Win::kKivKey) != Win::KeyCreation::eFailed)
        key.SetNumber(name, on ? 1 : 0);
}

}  // namespace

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

bool MainController::OnClose() {
    if (SettingIsOn(kClearCacheOnExit)) {
        Win::WaitCursor wait;
        ClearBrowserCache(BrowserCacheFolder());
    }
    return false;
}

bool MainController::OnInitMenuPopup(Win::Menu menu, int, bool) {
    if (menu != _menuBar.PopupMenuAt(kMenuButtonIndex))
        return false;
    PrepareMenuPopup(menu);
    return true;
}

// "Clear PIE cache": without a cache folder both settings are switched off
// and grayed; the current size is shown either way.
void MainController::PrepareMenuPopup(Win::Menu menu) {
    std::u16string folder = BrowserCacheFolder();
    bool hasCache = !folder.empty();
    if (!hasCache) {
        WriteSetting(kClearCacheOnExit, false);
        WriteSetting(kClearCacheAfterSync, false);
    }
    menu.EnableItem(kCmdClearCacheOnExit, hasCache);
    menu.EnableItem(kCmdClearCacheAfterSync, hasCache);
    menu.CheckItem(kCmdClearCacheOnExit, SettingIsOn(kClearCacheOnExit));
    menu.CheckItem(kCmdClearCacheAfterSync, SettingIsOn(kClearCacheAfterSync));
    // The size text counts 32 bits; a larger cache shows as the largest.
    std::uint64_t size = std::min<std::uint64_t>(BrowserCacheSize(folder), UINT32_MAX);
    menu.SetItemText(kCmdCacheSize, u"Current size:  " + SizeText(static_cast<std::uint32_t>(size)));
}

void MainController::ToggleSetting(const char16_t* name) { WriteSetting(name, !SettingIsOn(name)); }

void MainController::ClearCacheNow() {
    Win::WaitCursor wait;
    ClearBrowserCache(BrowserCacheFolder());
}

void MainController::ShowPreferences() {
    if (RunPreferencesDialog(Window()))
        _rows.LayOutColumns();
}

void MainController::SetProxy() {
    BusyWord::Guard busy(_busy, BusyWord::kModalCommand);
    if (busy.Entered())
        RunProxyDialog(Window());
}

// Message 1041: the rows in the saved order with their status, the
// default channels for an empty store, then the program's own command line.
void MainController::InitChannelList() {
    Win::ErrorHolder err;
    std::vector<CatalogueEntry> entries;
    LoadCatalogue(_db, entries, err);
    for (const CatalogueEntry& entry : entries)
        _rows.Append(entry.id, entry.settings.Name(), entry.dataSize);
    if (!err)
        _rows.RefreshStatus(_db);
    if (!err && entries.empty()) {
        for (const ChannelInfo& settings : DefaultChannels()) {
            AddChannel(settings, err);
            if (err)
                break;
        }
    }
    if (err) {
        ShowCommandFailure(Window(), u"Init channels", u"Initialization failure", err);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_db.Order().Lock());
        _rows.SortInto(_db.Order());
    }
    _commandLine = _programCommandLine;
    Interpret();
}

void MainController::ReadRelayedCommandLine() {
    std::u16string line;
    if (!ReadRelayedCommandLineValue(line))
        return;
    _commandLine = line;
    Interpret();
}

void MainController::Interpret() {
    CommandLineAction action = ActionOfCommandLine(_commandLine);
    if (action.bringToFront)
        BringToFront();
    if (action.message)
        Window().Post(action.message);
    if (action.command)
        Window().Post(Win::kWmCommand, static_cast<std::uintptr_t>(action.command));
}

bool MainController::AddChannel(const ChannelInfo& settings, Win::ErrorHolder& err) {
    for (int row = 0; row < _rows.Count(); ++row) {
        ChannelInfo existing;
        Win::ErrorHolder loadErr;
        _db.LoadChannel(_rows.IdAt(row), existing, loadErr);
        if (!loadErr && existing.Name() == settings.Name()) {
            if (!AskYesNo(Window(), u"New channel", DuplicateNameQuestion(settings.Name())))
                return false;
            break;
        }
    }
    ChannelId id = ::AddChannel(_db, settings, err);
    if (err)
        return false;
    _rows.Append(id, settings.Name(), 0);
    _rows.RefreshStatus(_db);
    return true;
}

void MainController::NewChannel() {
    BusyWord::Guard busy(_busy, BusyWord::kModalCommand);
    if (!busy.Entered())
        return;
    ChannelInfo settings;
    if (!RunChannelSettingsDialog(Window(), settings))
        return;
    Win::ErrorHolder err;
    AddChannel(settings, err);
    if (err)
        ShowCommandFailure(Window(), u"New channel", u"Failed to add a new channel", err);
}

void MainController::EditChannel() {
    BusyWord::Guard busy(_busy, BusyWord::kModalCommand);
    int row = _rows.Selected();
    if (!busy.Entered() || row < 0)
        return;
    ChannelId id = _rows.IdAt(row);
    ChannelInfo settings;
    Win::ErrorHolder err;
    _db.LoadChannel(id, settings, err);
    if (!err) {
        if (!RunChannelSettingsDialog(Window(), settings))
            return;
        _db.SaveChannel(id, settings, err);
    }
    if (err) {
        ShowCommandFailure(Window(), u"Edit channel", u"Failed to update channel options", err);
        return;
    }
    _rows.SetName(row, settings.Name());
}

void MainController::ReadChannel() {
    int row = _rows.Selected();
    if (row < 0)
        return;
    ChannelId id = _rows.IdAt(row);
    ChannelInfo settings;
    Win::ErrorHolder err;
    _db.LoadChannel(id, settings, err);
    if (err)
        return;
    // The address holds one character per byte of the URL; the program's
    // arguments are given as text, so the bytes are read back as text.
    std::u16string address = ReadChannelAddress(id, settings.Url());
    StartBrowser(Win::ToWide(std::string(address.begin(), address.end())));
}

void MainController::ClearChannels() {
    BusyWord::Guard busy(_busy, BusyWord::kModalCommand);
    std::vector<int> rows = _rows.Chosen();
    if (!busy.Entered() || rows.empty())
        return;
    if (!AskYesNo(Window(), u"Clear", ClearQuestion(_rows.CheckedCount())))
        return;
    Win::ErrorHolder err;
    for (int row : rows) {
        _db.ClearChannel(_rows.IdAt(row), err);
        if (err)
            break;
        _rows.RefreshSize(_db, row);
    }
    if (err) {
        ShowCommandFailure(Window(), u"Clear", u"Failed to clear some channels", err);
        return;
    }
    _rows.RefreshStatus(_db);
}

void MainController::ClearSelectedChannel() {
    int row = _rows.Selected();
    if (row < 0)
        return;
    Win::ErrorHolder err;
    _db.ClearChannel(_rows.IdAt(row), err);
    _rows.RefreshSize(_db, row);
    _rows.RefreshStatus(_db);
}

void MainController::DeleteChannels() {
    BusyWord::Guard busy(_busy, BusyWord::kModalCommand);
    std::vector<int> rows = _rows.Chosen();
    if (!busy.Entered() || rows.empty())
        return;
    if (!AskYesNo(Window(), u"Delete channels", DeleteQuestion(_rows.CheckedCount())))
        return;
    std::lock_guard<std::mutex> lock(_db.Order().Lock());
    Win::ErrorHolder err;
    // In list order; every removed row moves the later ones up by one.
    int removed = 0;
    for (int chosen : rows) {
        int row = chosen - removed;
        _db.DeleteChannel(_rows.IdAt(row), err);
        if (err)
            break;
        _db.Order().Remove(static_cast<std::size_t>(row));
        _rows.Remove(row);
        ++removed;
    }
    if (err) {
        ShowCommandFailure(Window(), u"Delete channels", u"Failed to delete some channels", err);
        return;
    }
    _db.Order().Save();
}

void MainController::MoveChannel(bool up) {
    int row = _rows.Selected();
    if (row < 0 || (up && row == 0) || (!up && row == _rows.Count() - 1))
        return;
    std::lock_guard<std::mutex> lock(_db.Order().Lock());
    if (up) {
        _db.Order().MoveUp(static_cast<std::size_t>(row));
        _rows.MoveUp(row);
    } else {
        _db.Order().MoveDown(static_cast<std::size_t>(row));
        _rows.MoveDown(row);
    }
    _db.Order().Save();
}

void MainController::SortChannels(int command) {
    std::lock_guard<std::mutex> lock(_db.Order().Lock());
    Win::ErrorHolder err;
    if (command == kCmdSortReverse) {
        _db.Order().Reverse();
    } else {
        std::vector<CatalogueEntry> entries;
        for (int row = 0; row < _rows.Count(); ++row) {
            CatalogueEntry entry;
            entry.id = _rows.IdAt(row);
            Win::ErrorHolder rowErr;
            _db.LoadChannel(entry.id, entry.settings, rowErr);
            entry.dataSize = _db.DataSize(entry.id, rowErr);
            entries.push_back(std::move(entry));
        }
        ChannelSortKey key = command == kCmdSortByName   ? ChannelSortKey::eName
                             : command == kCmdSortBySize ? ChannelSortKey::eSize
                                                         : ChannelSortKey::eAge;
        SortChannelOrder(_db.Order(), entries, key, SystemTime::Now(), err);
    }
    if (err)
        return;
    _db.Order().Save();
    _rows.SortInto(_db.Order());
}

void MainController::ImportSettings() {
    BusyWord::Guard busy(_busy, BusyWord::kModalCommand);
    std::vector<std::u16string> paths;
    if (!busy.Entered() || !RunImportListDialog(Window(), paths))
        return;
    bool anyFailed = false;
    for (const std::u16string& path : paths) {
        ChannelInfo settings;
        Win::ErrorHolder err;
        ReadChannelTextFile(path, settings, err);
        if (!err)
            AddChannel(settings, err);
        anyFailed = anyFailed || err;
    }
    if (anyFailed)
        ShowWarning(Window(), u"Failed to import some channels", u"Import");
}

void MainController::ExportSettings() {
    BusyWord::Guard busy(_busy, BusyWord::kModalCommand);
    std::vector<int> rows = _rows.Chosen();
    std::u16string folder;
    if (!busy.Entered() ||
        !RunFolderDialog(Window(), u"Select a folder where you wish to place config files...", u"", folder))
        return;
    Win::WaitCursor wait;
    Win::ErrorHolder err;
    for (int row : rows) {
        ChannelInfo settings;
        _db.LoadChannel(_rows.IdAt(row), settings, err);
        if (err)
            break;
        WriteChannelTextFile(settings, ExportFolderPath(folder, settings.Name()) + u".kiv", err);
        if (err)
            break;
    }
    if (err)
        ShowCommandFailure(Window(), u"Export", u"Failed to export channel settings", err);
}

void MainController::ExportData() {
    BusyWord::Guard busy(_busy, BusyWord::kModalCommand);
    std::vector<int> rows = _rows.Chosen();
    std::u16string folder;
    if (!busy.Entered() ||
        !RunFolderDialog(Window(), u"Select a folder where you wish to place channel data...", u"", folder))
        return;
    Win::WaitCursor wait;
    Win::ErrorHolder err;
    for (int row : rows) {
        ExportChannel(_db, _rows.IdAt(row), folder, err);
        if (err)
            break;
    }
    if (err)
        ShowCommandFailure(Window(), u"Export", u"Failed to export channel data", err);
}

void MainController::MoveDataFiles() {
    BusyWord::Guard busy(_busy, BusyWord::kModalCommand);
    std::u16string folder;
    if (!busy.Entered() ||
        !RunFolderDialog(Window(), u"Select a folder where you wish to place data files...", _db.DataFolder(),
                         folder))
        return;
    Win::WaitCursor wait;
    Win::ErrorHolder err;
    _db.MoveData(folder, err);
    if (err)
        ShowCommandFailure(Window(), u"Move data", u"Failed to move data file", err);
}

void MainController::ShowHelp() { StartBrowser(HelpAddress()); }

void MainController::ShowAbout() { ShowInformation(Window(), u"About Larkvale", AboutText()); }

void MainController::ShowContextMenu(int row, Win::Point screenPoint) {
    std::vector<Win::MenuItem> items{Win::MenuItem::Command(kCtxReadChannel, u"Read channel"),
                                     Win::MenuItem::Command(kCtxEditChannel, u"Edit channel settings"),
                                     Win::MenuItem::Command(kCtxSyncChannel, u"Synchronize channel"),
                                     Win::MenuItem::Command(kCtxClearChannel, u"Clear channel")};
    if (_rows.Selected() >= 0) {
        ChannelInfo settings;
        Win::ErrorHolder err;
        _db.LoadChannel(_rows.IdAt(row), settings, err);
        items.push_back(Win::MenuItem::Separator());
        items.push_back({kCtxLastSync, settings.LastSyncText(), {}, true, false});
        items.push_back({kCtxAge, settings.AgeText(SystemTime::Now()), {}, true, false});
    }
    Win::PopupMenu menu(items);
    menu.Handle().EnableItem(kCtxSyncChannel, _rows.Selected() >= 0);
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
