// The start-up of the main window's list (message 1041): the rows in the
// saved order, the default channels for an empty store; and the command
// lines, the program's own and a relayed one (message 1040).
#include <cstdint>
#include <mutex>
#include <vector>

#include "Kiv/src/App/CommandBoxes.h"
#include "Kiv/src/App/CommandLine.h"
#include "Kiv/src/App/DefaultChannels.h"
#include "Kiv/src/App/MainController.h"
#include "Kiv/src/App/RelayedCommandLine.h"
#include "Shared/src/Store/ChannelCatalogue.h"
#include "WinLib2/Window/Messages.h"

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
