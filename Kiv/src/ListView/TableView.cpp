/*
 * Keeps the list's columns, rows, selection and first visible row in step with its scroll bar and
 * its window. Changes to the number or height of rows, or to the window's size, go through
 * RowsChanged, which corrects _first, passes it to the bar and then calls Changed; changes that
 * only alter what is shown call Changed directly. LayOutRows stores the rectangles of the drawn
 * rows in the rows themselves. Row setters ignore an index that is out of range.
 */
#include "Kiv/src/ListView/TableView.h"

#include <algorithm>
#include <numeric>

#include "Kiv/src/ListView/ListLook.h"
#include "Kiv/src/ListView/PrettyScrollBar.h"
#include "Kiv/src/ListView/RandomPivotSort.h"
#include "WinLib2/Window/Canvas.h"
#include "WinLib2/Window/Maker.h"

namespace {

constexpr int kScrollBarId = 1;

int Clamp(int position, int count) {
    return std::min(std::max(position, 0), count);
}

}  // namespace

TableView* TableView::Create(Win::Dow parent, const Win::Rect& rect, int id, Win::NotificationHandler* sink,
                             Win::ErrorHolder& err) {
    Win::UserControlMaker maker(kTableViewClass, parent, id);
    maker.SetPosition(rect);
    Win::Controller* controller = maker.Create(sink, err);
    if (err)
        return nullptr;
    return dynamic_cast<TableView*>(controller);
}

bool TableView::OnCreate(const Win::CreateData& create, bool& success) {
    Win::UserControlMaker maker(kPrettyScrollBarClass, Window(), kScrollBarId);
    maker.SetStyle(kSbsVert);
    // The bar starts hidden; UpdateScrollBar shows it once the rows no longer fit.
    maker.SetVisible(false);
    int width = create.rect.Width();
    maker.SetPosition({width - ListLook::kScrollBarWidth, 0, width, create.rect.Height()});
    Win::ErrorHolder err;
    _scrollBar = dynamic_cast<PrettyScrollBar*>(maker.Create(nullptr, err));
    if (err || !_scrollBar) {
        // A list without its bar is refused: the failure is reported through success, not through
        // the return value.
        success = false;
        return true;
    }
    Win::UpdateCanvas canvas(Window(), err);
    if (!err)
        MeasureRows(canvas);
    return true;
}

void TableView::MeasureRows(Win::Canvas& canvas) {
    int averageWidth = 0;
    Win::ErrorHolder err;
    canvas.GetCharSize(averageWidth, _lineHeight, err);
    // The row height depends on both the font and the icons, so SetImageList repeats this step
    // with the line height stored here.
    _rowHeight = ::RowHeight(_lineHeight, _images ? _images->ImageHeight() : 0);
}

void TableView::InsertColumn(int position, const TableColumn& column) {
    _columns.insert(_columns.begin() + Clamp(position, ColumnCount()), column);
    Changed();
}

void TableView::RemoveColumn(int index) {
    if (index < 0 || index >= ColumnCount())
        return;
    _columns.erase(_columns.begin() + index);
    Changed();
}

void TableView::SetColumnWidth(int index, int width) {
    if (index < 0 || index >= ColumnCount())
        return;
    _columns[index].width = width;
    Changed();
}

int TableView::InsertRow(int position, std::u16string_view name, std::uint32_t userValue) {
    // A position outside the list is moved to the nearest end, so the returned index can differ
    // from it: 99 in a list of 5 rows gives 5.
    int index = Clamp(position, RowCount());
    TableRow row;
    row.name = name;
    row.userValue = userValue;
    _rows.insert(_rows.begin() + index, std::move(row));
    // The selection stays with its row: inserting at 3 while 3 is selected makes it 4. With
    // nothing selected, -1 is below every index and stays.
    if (_selected >= index)
        ++_selected;
    RowsChanged();
    return index;
}

void TableView::RemoveRow(int index) {
    if (!IsRow(index))
        return;
    _rows.erase(_rows.begin() + index);
    if (_selected == index)
        _selected = -1;
    else if (_selected > index)
        --_selected;
    RowsChanged();
}

std::uint32_t TableView::UserValue(int index) const {
    return IsRow(index) ? _rows[index].userValue : 0;
}

int TableView::CheckState(int index) const {
    // -1 tells a missing row apart from an unchecked one, which is 0.
    return IsRow(index) ? _rows[index].image : -1;
}

void TableView::SetCheckState(int index, int state) {
    if (!IsRow(index))
        return;
    _rows[index].image = state;
    Changed();
}

void TableView::SetName(int index, std::u16string_view name) {
    if (!IsRow(index))
        return;
    _rows[index].name = name;
    Changed();
}

void TableView::SetCell(int index, int textIndex, std::u16string_view text) {
    if (!IsRow(index))
        return;
    _rows[index].SetCell(textIndex, text);
    Changed();
}

std::u16string TableView::TextOf(int index, int textIndex) const {
    return IsRow(index) ? _rows[index].TextOf(textIndex) : std::u16string();
}

void TableView::MoveRowUp(int index) {
    if (!IsRow(index) || index == 0)
        return;
    std::swap(_rows[index], _rows[index - 1]);
    // The moved row becomes the selected one, whichever was selected before.
    _selected = index - 1;
    ScrollIntoView(_selected);
    Changed();
}

void TableView::MoveRowDown(int index) {
    if (!IsRow(index) || index + 1 == RowCount())
        return;
    std::swap(_rows[index], _rows[index + 1]);
    _selected = index + 1;
    ScrollIntoView(_selected);
    Changed();
}

// Sorts row numbers instead of rows, so that swaps stay cheap and the selected row can be found
// again. With row 2 selected and the order 2, 0, 1, the selection becomes 0. The rows are moved
// out only after the sort, because before still reads them in their old places.
void TableView::Sort(const RowOrder& before) {
    std::vector<int> order(_rows.size());
    std::iota(order.begin(), order.end(), 0);
    RandomPivotSort(order, [&](int a, int b) { return before(_rows[a], _rows[b]); });
    std::vector<TableRow> sorted;
    sorted.reserve(_rows.size());
    int selected = -1;
    for (int index : order) {
        if (index == _selected)
            selected = static_cast<int>(sorted.size());
        sorted.push_back(std::move(_rows[index]));
    }
    _rows = std::move(sorted);
    _selected = selected;
    Changed();
}

void TableView::SetImageList(const Win::ImageList* images) {
    // Only the pointer is kept, so the image list must live as long as the view uses it.
    _images = images;
    _rowHeight = ::RowHeight(_lineHeight, _images ? _images->ImageHeight() : 0);
    RowsChanged();
}

Win::Size TableView::DrawingSize() const {
    Win::Rect client = Window().ClientRect();
    int width = client.Width();
    // The bar covers the right edge of the client area, so rows get that width only while it is
    // hidden.
    if (_scrollBar && _scrollBar->Window().IsVisible())
        width = std::max(width - ListLook::kScrollBarWidth, 0);
    return {width, client.Height()};
}

int TableView::VisibleCount() const {
    return VisibleRowCount(Window().ClientRect().Height(), _rowHeight);
}

DrawnRows TableView::LayOutRows() {
    Win::Size area = DrawingSize();
    _drawn = DrawnRowsFrom(area, _rowHeight, _first, RowCount());
    // Only drawn rows get new rectangles; the others keep old ones, so areas may be read only for
    // rows within _drawn.
    for (int index = _drawn.first; index <= _drawn.last; ++index)
        _rows[index].areas = AreasInSlot(area, index - _first);
    return _drawn;
}

RowAreas TableView::AreasInSlot(Win::Size area, int slot) const {
    int iconWidth = _images ? _images->ImageWidth() : 0;
    return AreasOf(RowRect(area, _rowHeight, slot), iconWidth, FirstColumnWidth());
}

void TableView::Changed() {
    _current = false;
    Window().Invalidate();
}

void TableView::RowsChanged() {
    // The order matters: the bar must be given the corrected first row, not the old one.
    PullBackFirstVisible();
    UpdateScrollBar();
    Changed();
}

void TableView::PullBackFirstVisible() {
    // Keeps the last page full: with 4 rows fitting and _first at 16, going from 20 rows to 19
    // pulls it back to 15. When all rows fit, the difference is 0 or negative and the result is 0.
    _first = std::max(std::min(_first, RowCount() - VisibleCount()), 0);
}

void TableView::UpdateScrollBar() {
    if (!_scrollBar)
        return;
    ScrollInfo info;
    info.minimum = 0;
    // An empty list gives -1, which ThumbGeometry treats as no range, so there is no thumb.
    info.maximum = RowCount() - 1;
    info.page = VisibleCount();
    info.position = _first;
    _scrollBar->SetScrollInfo(info);
    // VisibleCount counts whole rows, so a last row that is merely cut is enough to show the bar.
    bool show = info.page < RowCount();
    Win::Dow bar = _scrollBar->Window();
    if (show == bar.IsVisible())
        return;
    if (show)
        bar.Show();
    else
        bar.Hide();
    // Showing or hiding the bar changes the drawing width, so the bitmap is let go; the early
    // return above keeps it when nothing changed.
    _bitmap.Release();
}

void TableView::ScrollIntoView(int index) {
    // At least 1, even when no whole row fits; with 0 the line below would put _first one past the
    // wanted row. With 4 visible and _first at 0, row 10 gives 7.
    int visible = std::max(VisibleCount(), 1);
    if (index < _first)
        _first = index;
    else if (index >= _first + visible)
        _first = index - visible + 1;
    UpdateScrollBar();
}

// Takes first as it is, so the caller must keep it within the rows, as FirstVisibleAfter does for
// the thumb. The update at the end paints at once, so the rows keep up with a drag.
void TableView::ScrollTo(int first) {
    if (first == _first)
        return;
    _first = first;
    UpdateScrollBar();
    Changed();
    Window().Update();
}

bool TableView::OnSize(int width, int height, int) {
    if (_scrollBar)
        _scrollBar->Window().Move({width - ListLook::kScrollBarWidth, 0, width, height});
    // Released here as well, since UpdateScrollBar does so only when the bar appears or
    // disappears.
    _bitmap.Release();
    RowsChanged();
    return true;
}
