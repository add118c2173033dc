#pragma once
// The channel list: a control of its own ("TableView") that shows one row
// per channel with a check picture and text columns inside a rounded white
// panel, with its scroll bar ("PrettyScrollBar") along the right edge.
// It draws through an off-screen bitmap that it reuses until what is seen
// changes, and tells its owner about taps with notifications sent to the
// handler in its user data (then to its parent):
//   0 pen down on a row's picture, 1 pen down on a row's text,
//   2 tap-and-hold (or the right button) on a row's text, with the point
//     in screen co-ordinates, 3 double tap on a row's text;
// item is the row. Out-of-range indexes are ignored by every operation.
// The list does not own the image list. User-interface thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Kiv/src/ListView/RowGeometry.h"
#include "Kiv/src/ListView/TableRecords.h"
#include "Kiv/src/ListView/TextShortening.h"
#include "WinLib2/Window/Bitmap.h"
#include "WinLib2/Window/Controller.h"

class PrettyScrollBar;
namespace Win {
class Canvas;
}

inline constexpr const char16_t* kTableViewClass = u"TableView";

// The notification codes of the list.
inline constexpr int kListPictureTapped = 0;
inline constexpr int kListTextTapped = 1;
inline constexpr int kListTapAndHold = 2;
inline constexpr int kListDoubleTapped = 3;

class TableView : public Win::Controller {
public:
    using RowOrder = std::function<bool(const TableRow& a, const TableRow& b)>;

    // Makes a list as child id of parent at rect, with sink (or nothing) in
    // its user data. On failure err holds the maker's error and the answer
    // is null. The parent owns the window; the window owns the list.
    static TableView* Create(Win::Dow parent, const Win::Rect& rect, int id, Win::NotificationHandler* sink,
                             Win::ErrorHolder& err);

    void InsertColumn(int position, const TableColumn& column);
    void RemoveColumn(int index);
    void SetColumnWidth(int index, int width);
    int ColumnCount() const { return static_cast<int>(_columns.size()); }
    const TableColumn& ColumnAt(int index) const { return _columns[index]; }

    // Answers the new row's index (position clamped to the end), or -1.
    int InsertRow(int position, std::u16string_view name, std::uint32_t userValue);
    // Clears the selection when it was that row; pulls the first visible
    // row back so that the list stays filled.
    void RemoveRow(int index);
    int RowCount() const { return static_cast<int>(_rows.size()); }
    // 0 for a bad index.
    std::uint32_t UserValue(int index) const;
    // 0 unchecked, 1 checked, -1 for a bad index.
    int CheckState(int index) const;
    void SetCheckState(int index, int state);
    void SetName(int index, std::u16string_view name);
    // Replaces the row's cell with textIndex or appends one.
    void SetCell(int index, int textIndex, std::u16string_view text);
    // The text of the row for column textIndex (empty for a bad index).
    std::u16string TextOf(int index, int textIndex) const;
    // The text that the list shows in column for the row: shortened with
    // dots to fit, empty when the column does not show.
    std::u16string ShownText(int index, int column);

    // Swaps the row with its neighbour; the row is selected and scrolled
    // into view.
    void MoveRowUp(int index);
    void MoveRowDown(int index);
    // Sorts the rows, a quicksort with a random pivot; the selection
    // follows its row.
    void Sort(const RowOrder& before);

    // -1 for none.
    int SelectedRow() const { return _selected; }
    int SelectedCount() const { return _selected >= 0 ? 1 : 0; }

    // images must outlive the list or be replaced; null for none.
    void SetImageList(const Win::ImageList* images);

    int FirstVisibleRow() const { return _first; }
    int RowHeight() const { return _rowHeight; }
    int LineHeight() const { return _lineHeight; }
    PrettyScrollBar* ScrollBar() const { return _scrollBar; }
    // The off-screen picture of the list as last drawn (for screenshots).
    const Win::DdBitmap& Picture() const { return _bitmap; }

    bool OnCreate(const Win::CreateData& create, bool& success) override;
    bool OnPaint() override;
    bool OnSize(int width, int height, int sizeType) override;
    bool OnLButtonDown(int x, int y, unsigned keys) override;
    bool OnLButtonDblClk(int x, int y, unsigned keys) override;
    bool OnRButtonDown(int x, int y, unsigned keys) override;
    bool OnKeyDown(int virtualKey, unsigned keyData) override;
    bool OnVScroll(int request, int position, Win::Dow scrollBar) override;

private:
    bool IsRow(int index) const { return index >= 0 && index < RowCount(); }
    // The size of what the list draws: the client area less a visible bar.
    Win::Size DrawingSize() const;
    int VisibleCount() const;
    DrawnRows LayOutRows();
    int FirstColumnWidth() const { return _columns.empty() ? 0 : _columns.front().width; }
    // Where the row drawn in slot (0 for the first visible row) lies.
    RowAreas AreasInSlot(Win::Size area, int slot) const;
    void MeasureRows(Win::Canvas& canvas);

    // What is seen changed: draw again soon.
    void Changed();
    // The rows or the size changed: the scroll bar, then drawing.
    void RowsChanged();
    void UpdateScrollBar();
    void PullBackFirstVisible();
    void ScrollTo(int first);
    void ScrollIntoView(int index);
    void Select(int index);
    void Notify(int code, int row, Win::Point screenPoint = {});
    RowHit HitAt(int x, int y);

    // A cell's text as drawn: shortened, its left edge by the alignment,
    // and the column's part of the row that it is clipped to.
    struct PlacedText {
        std::u16string text;
        int left = 0;
        Win::Rect clip;
    };
    std::vector<PlacedText> PlaceCells(const TableRow& row, const RowAreas& areas,
                                       const TextWidth& measure) const;

    void Draw(Win::Canvas& canvas);
    void DrawRow(Win::Canvas& canvas, int index);
    void DrawCells(Win::Canvas& canvas, const TableRow& row, bool selected);
    static TextWidth MeasureOn(Win::Canvas& canvas);
    void RedrawRows(int oldRow, int newRow);

    PrettyScrollBar* _scrollBar = nullptr;
    std::vector<TableColumn> _columns;
    std::vector<TableRow> _rows;
    int _first = 0;
    DrawnRows _drawn;
    int _selected = -1;
    const Win::ImageList* _images = nullptr;
    Win::DdBitmap _bitmap;
    bool _current = false;
    int _lineHeight = 0;
    int _rowHeight = 0;
    // Expires with the list, for waits that handle messages.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
