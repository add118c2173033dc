#pragma once
// The rows of the main window's channel list, one per channel of the
// store in the user's order: each carries the channel's identifier, its
// check state and the name, size and status cells. Wraps the list control
// that the main window owns through its window. User-interface thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "Base/Exception.h"
#include "Shared/src/Channel/ChannelId.h"
#include "WinLib2/Window/Dow.h"

class KivDb;
class ChannelOrder;
class TableView;
namespace Win {
class ImageList;
class NotificationHandler;
}  // namespace Win

// The list's control identifier as the main window's child.
inline constexpr int kChannelListId = 1;

class ChannelRows {
public:
    // Makes the list control at rect in parent, with the owner's sink in
    // its user data, the image list for the check pictures, and its
    // columns. On failure err holds the maker's error.
    void Create(Win::Dow parent, const Win::Rect& rect, Win::NotificationHandler* sink, Win::ImageList& images,
                Win::ErrorHolder& err);
    Win::Dow Window() const;
    TableView* List() const { return _list; }

    // The column widths again, after the list's size or the synchronized
    // column's setting changed.
    void LayOutColumns();

    int Count() const;
    ChannelId IdAt(int row) const;
    // The row of channel id, or -1.
    int RowOf(ChannelId id) const;
    bool IsChecked(int row) const;
    void SetChecked(int row, bool checked);
    void Toggle(int row);
    int Selected() const;
    // The checked rows in list order; with none checked, the selected row
    // (when there is one); else none.
    std::vector<int> Chosen() const;
    int CheckedCount() const;

    // Appends a row for the channel with its name and size cell.
    void Append(ChannelId id, const std::u16string& name, std::uint32_t dataSize);
    void Remove(int row);
    void SetName(int row, const std::u16string& name);
    void SetSize(int row, std::uint32_t dataSize);
    // Reads row's size from the store again.
    void RefreshSize(const KivDb& db, int row);
    void RefreshSizes(const KivDb& db);
    // Every row's status cell from its channel's flags: " !" after a failed
    // synchronization, " \u221A" otherwise.
    void RefreshStatus(const KivDb& db);
    void MoveUp(int row);
    void MoveDown(int row);
    // Sorts the rows into order (held locked by the caller).
    void SortInto(const ChannelOrder& order);

private:
    TableView* _list = nullptr;
};
