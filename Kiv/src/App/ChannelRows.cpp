/*
 * Puts channel meaning on a plain table control: each row's user value is the channel's
 * identifier, and the fixed cell numbers 1 and 2 hold size and status. Create has to succeed
 * before the other calls, since nearly all of them go straight through _list, which is null until
 * then. Row numbers are only positions and change when rows are removed, moved or sorted, so a
 * caller that needs to find a channel again keeps its identifier and asks RowOf.
 */
#include "Kiv/src/App/ChannelRows.h"

#include "Kiv/src/ListView/ChannelColumns.h"
#include "Kiv/src/ListView/TableView.h"
#include "Shared/src/Channel/SizeText.h"
#include "Shared/src/Store/ChannelOrder.h"
#include "Shared/src/Store/KivDb.h"

namespace {

// The cells of a row beside its name.
inline constexpr int kSizeCell = 1;
inline constexpr int kStatusCell = 2;

inline constexpr const char16_t* kStatusFailed = u" !";
inline constexpr const char16_t* kStatusOk = u" \u221A";

}  // namespace

void ChannelRows::Create(Win::Dow parent, const Win::Rect& rect, Win::NotificationHandler* sink,
                         Win::ImageList& images, Win::ErrorHolder& err) {
    _list = TableView::Create(parent, rect, kChannelListId, sink, err);
    if (err)
        return;
    _list->SetImageList(&images);
    AddChannelColumns(*_list);
}

// Gives an empty window before Create, which lets MainController::OnSize test for the list before
// it exists.
Win::Dow ChannelRows::Window() const { return _list ? _list->Window() : Win::Dow(); }

void ChannelRows::LayOutColumns() { LayOutChannelColumns(*_list); }

int ChannelRows::Count() const { return _list->RowCount(); }

ChannelId ChannelRows::IdAt(int row) const { return _list->UserValue(row); }

int ChannelRows::RowOf(ChannelId id) const {
    for (int row = 0; row < Count(); ++row)
        if (IdAt(row) == id)
            return row;
    return -1;
}

// Only state 1 counts as checked, so Toggle turns any other state into checked.
bool ChannelRows::IsChecked(int row) const { return _list->CheckState(row) == 1; }

void ChannelRows::SetChecked(int row, bool checked) { _list->SetCheckState(row, checked ? 1 : 0); }

void ChannelRows::Toggle(int row) { SetChecked(row, !IsChecked(row)); }

int ChannelRows::Selected() const { return _list->SelectedRow(); }

// With rows 1 and 3 checked and row 2 selected the result is {1, 3}; with none checked it is {2}.
// The numbers ascend, so a caller that removes rows as it goes must work from the back, or the
// later numbers no longer fit.
std::vector<int> ChannelRows::Chosen() const {
    std::vector<int> rows;
    for (int row = 0; row < Count(); ++row)
        if (IsChecked(row))
            rows.push_back(row);
    if (rows.empty() && Selected() >= 0)
        rows.push_back(Selected());
    return rows;
}

// The selection does not count here: this can be 0 while Chosen still returns one row.
int ChannelRows::CheckedCount() const {
    int count = 0;
    for (int row = 0; row < Count(); ++row)
        count += IsChecked(row) ? 1 : 0;
    return count;
}

void ChannelRows::Append(ChannelId id, const std::u16string& name, std::uint32_t dataSize) {
    int row = _list->InsertRow(Count(), name, id);
    // A negative row means that the insertion failed, and there is no cell to fill. The status
    // cell stays untouched until RefreshStatus.
    if (row >= 0)
        SetSize(row, dataSize);
}

void ChannelRows::Remove(int row) { _list->RemoveRow(row); }

void ChannelRows::SetName(int row, const std::u16string& name) { _list->SetName(row, name); }

void ChannelRows::SetSize(int row, std::uint32_t dataSize) { _list->SetCell(row, kSizeCell, SizeText(dataSize)); }

void ChannelRows::RefreshSize(const KivDb& db, int row) {
    Win::ErrorHolder ignored;
    SetSize(row, db.DataSize(IdAt(row), ignored));
}

void ChannelRows::RefreshSizes(const KivDb& db) {
    for (int row = 0; row < Count(); ++row)
        RefreshSize(db, row);
}

void ChannelRows::RefreshStatus(const KivDb& db) {
    for (int row = 0; row < Count(); ++row) {
        ChannelInfo settings;
        // Settings and error are new for each row, so one channel that can't be loaded keeps its
        // old mark and doesn't stop the rows after it.
        Win::ErrorHolder err;
        db.LoadChannel(IdAt(row), settings, err);
        if (!err)
            _list->SetCell(row, kStatusCell, settings.HasFlags(kFlagNotSynchronized) ? kStatusFailed : kStatusOk);
    }
}

void ChannelRows::MoveUp(int row) { _list->MoveRowUp(row); }

void ChannelRows::MoveDown(int row) { _list->MoveRowDown(row); }

void ChannelRows::SortInto(const ChannelOrder& order) {
    _list->Sort([&order](const TableRow& a, const TableRow& b) { return order.Precedes(a.userValue, b.userValue); });
}
