// The main window's commands on channels: new, edit, read, clear and
// delete, and adding a channel with the duplicate-name question.
#include <mutex>
#include <string>

#include "Kiv/src/App/ChannelQuestion.h"
#include "Kiv/src/App/CommandBoxes.h"
#include "Kiv/src/App/MainController.h"
#include "Kiv/src/App/ReadChannelAddress.h"
#include "Kiv/src/Dialogs/ChInfoDlg.h"
#include "Shared/src/Store/ChannelCatalogue.h"
#include "WinLib2/Text.h"

// False has two meanings: with err clear the user declined the duplicate name, with err set the
// store failed. Callers that report failures must therefore test err, not the result.
bool MainController::AddChannel(const ChannelInfo& settings, Win::ErrorHolder& err) {
    for (int row = 0; row < _rows.Count(); ++row) {
        ChannelInfo existing;
        // A holder of its own keeps an existing channel that fails to load from failing the add;
        // that row is merely passed over.
        Win::ErrorHolder loadErr;
        _db.LoadChannel(_rows.IdAt(row), existing, loadErr);
        if (!loadErr && existing.Name() == settings.Name()) {
            if (!AskYesNo(Window(), u"New channel", DuplicateNameQuestion(settings.Name())))
                return false;
            // One yes is enough, even when further rows bear the same name.
            break;
        }
    }
    // The leading :: is needed, as the plain name would find this member function instead of the
    // free one that stores the channel.
    ChannelId id = ::AddChannel(_db, settings, err);
    if (err)
        return false;
    _rows.Append(id, settings.Name(), 0);
    _rows.RefreshStatus(_db);
    return true;
}

void MainController::NewChannel() {
    // The guard lasts until the function returns, so another guarded command started while the
    // dialog is open does nothing.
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
    // A failed load skips both the dialog and the save, and shares the failure box below with a
    // failed save.
    if (!err) {
        if (!RunChannelSettingsDialog(Window(), settings))
            return;
        _db.SaveChannel(id, settings, err);
    }
    if (err) {
        ShowCommandFailure(Window(), u"Edit channel", u"Failed to update channel options", err);
        return;
    }
    // Reached only after a successful save, so the list never shows a name that was not stored.
    _rows.SetName(row, settings.Name());
}

// Takes no guard, so the busy word does not hold it back.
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
        // The first failure ends the loop; channels before it stay cleared, with their sizes
        // already refreshed.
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

// Works on the selected row alone and asks nothing, unlike ClearChannels, which takes the chosen
// rows.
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
    // Taken after the question, so the order is not locked while the user decides.
    std::lock_guard<std::mutex> lock(_db.Order().Lock());
    Win::ErrorHolder err;
    // In list order; every removed row moves the later ones up by one.
    int removed = 0;
    for (int chosen : rows) {
        // With rows 1, 3 and 4 chosen, row 1 goes first, then 3 - 1 = 2, then 4 - 2 = 2.
        int row = chosen - removed;
        _db.DeleteChannel(_rows.IdAt(row), err);
        if (err)
            break;
        // The order and the list drop the same index, so both must hold the channels in the same
        // sequence.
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
