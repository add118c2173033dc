// The main window's commands on the channels' order: moving the selected
// channel up or down, and sorting by name, size or age or reversing.
#include <mutex>
#include <vector>

#include "Kiv/src/App/CommandIds.h"
#include "Kiv/src/App/MainController.h"
#include "Shared/src/Store/ChannelCatalogue.h"
#include "Shared/src/Store/ChannelSort.h"

// Uses one row number for both the stored order and the visible list, so the two must be in the
// same sequence. Does nothing without a selection or at the edge: of five rows, row 0 cannot go up
// and row 4 cannot go down.
void MainController::MoveChannel(bool up) {
    int row = _rows.Selected();
    if (row < 0 || (up && row == 0) || (!up && row == _rows.Count() - 1))
        return;
    // Held through Save, so the change and its saving form one step for others that take this
    // lock.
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
            // A separate holder for each row keeps one unreadable channel from cancelling the
            // whole sort; its entry is still added.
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
    // A failed sort is neither saved nor shown, so the saved order and the visible rows stay as
    // they were.
    if (err)
        return;
    _db.Order().Save();
    _rows.SortInto(_db.Order());
}
