// The main window's commands between the store and files: importing and
// exporting channel settings files, exporting channel data, and moving the
// data files to another folder.
#include <string>
#include <vector>

#include "Kiv/src/App/CommandBoxes.h"
#include "Kiv/src/App/MainController.h"
#include "Kiv/src/Dialogs/WarningBox.h"
#include "Kiv/src/Export/ExportChannel.h"
#include "Kiv/src/Export/ExportFolder.h"
#include "Kiv/src/Preferences/FolderDialog.h"
#include "Kiv/src/Preferences/ImportListDialog.h"
#include "Shared/src/Channel/ChannelTextFile.h"

// Imports each chosen file on its own: a file that cannot be read or added is noted and the rest
// still go ahead. One warning at the end covers all failures, without naming the files.
void MainController::ImportSettings() {
    BusyWord::Guard busy(_busy, BusyWord::kModalCommand);
    std::vector<std::u16string> paths;
    if (!busy.Entered() || !RunImportListDialog(Window(), paths))
        return;
    bool anyFailed = false;
    for (const std::u16string& path : paths) {
        ChannelInfo settings;
        // Fresh for each file, so an earlier failure does not keep later files from being added.
        Win::ErrorHolder err;
        ReadChannelTextFile(path, settings, err);
        if (!err)
            AddChannel(settings, err);
        anyFailed = anyFailed || err;
    }
    if (anyFailed)
        ShowWarning(Window(), u"Failed to import some channels", u"Import");
}

// Unlike the import, this stops at the first channel that fails to load or to be written, and
// reports that error. Files written before it stay in the folder.
void MainController::ExportSettings() {
    BusyWord::Guard busy(_busy, BusyWord::kModalCommand);
    // Taken before the folder dialog opens, so the export covers the rows chosen when the command
    // was given. With none chosen the loop simply does nothing.
    std::vector<int> rows = _rows.Chosen();
    std::u16string folder;
    if (!busy.Entered() ||
        !RunFolderDialog(Window(), u"Select a folder where you wish to place config files...", u"", folder))
        return;
    // Created after the dialog has closed, so the wait cursor belongs to the file work and not to
    // the user's choosing.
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

// Follows the same sequence as ExportSettings, but hands each channel's output to ExportChannel,
// which gets the bare folder.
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

// The guard lasts until the method returns, so the program counts as busy during the dialog and
// the whole move. The dialog is given the current data folder, where the exports pass an empty
// text.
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
