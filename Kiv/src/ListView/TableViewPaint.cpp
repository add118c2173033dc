// Drawing the list: the ground, the rounded panel and the rows, through
// the off-screen bitmap. Drawing failures are dropped: the list draws what
// it can.

#include <algorithm>

#include "Kiv/src/ListView/ListLook.h"
#include "Kiv/src/ListView/TableView.h"
#include "Kiv/src/ListView/TextShortening.h"
#include "WinLib2/Window/Canvas.h"

using namespace ListLook;

namespace {

void Fill(Win::Canvas& canvas, const Win::Rect& rect, Win::Colour fill, Win::Colour frame) {
    Win::ErrorHolder dropped;
    canvas.SetPenColour(frame);
    canvas.SetBrushColour(fill);
    canvas.BoundedFilledRect(rect, dropped);
}

// The part that a and b share. Without overlap the edges come out reversed: spans 0 to 10 and 20
// to 30 give left 20 and right 10, so callers that need a real area test IsEmpty.
Win::Rect Intersection(const Win::Rect& a, const Win::Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The left edge for a text in a cell that starts at left. With left 10, width 50 and a text 20
// wide, centred gives 25 and right-aligned gives 40. A text still too wide after shortening starts
// at left whatever the alignment, so that its beginning is what stays visible.
int AlignedLeft(ColumnAlignment alignment, int left, int width, int textWidth) {
    if (textWidth > width)
        return left;
    switch (alignment) {
        case ColumnAlignment::eCentre:
            return left + (width - textWidth) / 2;
        case ColumnAlignment::eRight:
            return left + width - textWidth;
        case ColumnAlignment::eLeft:
            break;
    }
    return left;
}

}  // namespace

// Brings the bitmap up to date if needed and copies it to the window, so a repaint without changes
// costs one copy. Each failure ends the paint quietly, and the message still counts as handled.
bool TableView::OnPaint() {
    Win::ErrorHolder err;
    Win::PaintCanvas canvas(Window(), err);
    if (err)
        return true;
    // The heights need a canvas to be measured on, so this waits for the first paint; it must come
    // before Draw, which places the rows by them.
    if (_lineHeight == 0)
        MeasureRows(canvas);
    Win::Size area = DrawingSize();
    if (area.width <= 0 || area.height <= 0)
        return true;
    if (!_bitmap.Exists()) {
        _bitmap.CreateCompatible(canvas, area.width, area.height, err);
        if (err)
            return true;
        // A new bitmap holds no picture of the list yet, so it has to be drawn whatever the flag
        // said before.
        _current = false;
    }
    Win::MemCanvas memory(canvas, _bitmap, err);
    if (err)
        return true;
    if (!_current)
        Draw(memory);
    Win::Blitter(canvas, {0, 0, area.width, area.height}).BlitFrom(memory, {0, 0}, err);
    return true;
}

// Paints from back to front: the ground, the panel over it, then the rows. The size comes from the
// bitmap, not from the window, and _current is set last, once the picture is whole.
void TableView::Draw(Win::Canvas& canvas) {
    Win::Size area{_bitmap.Width(), _bitmap.Height()};
    Win::ErrorHolder dropped;
    canvas.SetBrushColour(kGround);
    canvas.FilledRect({0, 0, area.width, area.height}, dropped);
    dropped.Release();
    canvas.SetPenColour(kPanel);
    canvas.SetBrushColour(kPanel);
    canvas.RoundRect(PanelRect(area), 2 * kRadius, dropped);
    DrawnRows drawn = LayOutRows();
    for (int index = drawn.first; index <= drawn.last; ++index)
        DrawRow(canvas, index);
    _current = true;
}

// Draws one row at the place stored in its areas, so the rows must have been laid out before. It
// repaints its own background, which lets RedrawRows call it for a single row of a finished
// picture.
void TableView::DrawRow(Win::Canvas& canvas, int index) {
    const TableRow& row = _rows[index];
    const Win::Rect& rect = row.areas.row;
    bool selected = index == _selected;
    Fill(canvas, HighlightRect(row.areas, _rowHeight, _lineHeight), selected ? kSelectedFill : kPanel,
         selected ? kSelected : kPanel);

    int firstColumnWidth = _columns.empty() ? 0 : _columns.front().width;
    Win::Rect firstColumn =
        Intersection(rect, {rect.left, rect.top, rect.left + firstColumnWidth, rect.bottom});
    // The picture's part is painted over in the panel colour, so that the highlight does not show
    // behind the picture.
    Fill(canvas, Intersection(row.areas.picture, firstColumn), kPanel, kPanel);
    // A row whose image index is outside the image list simply shows no picture. The picture is
    // centred in the height, 24 in a row of 40 starting 8 down, and clipped so that a narrow first
    // column cuts it off.
    if (_images && row.image >= 0 && row.image < _images->Count() && !firstColumn.IsEmpty()) {
        Win::Canvas::ClipGuard clip(canvas, firstColumn);
        Win::ErrorHolder dropped;
        _images->Draw(canvas, row.image, {rect.left, rect.top + (_rowHeight - _images->ImageHeight()) / 2},
                      dropped);
    }
    DrawCells(canvas, row, selected);

    int separator = SeparatorY(rect.top, _rowHeight, _lineHeight);
    if (separator >= rect.top && separator < rect.bottom) {
        Win::ErrorHolder dropped;
        canvas.SetPenColour(kSeparator);
        canvas.Line({rect.left, separator}, {rect.right, separator}, dropped);
    }
}

// The function keeps a reference to canvas, so it must not be used after the canvas is gone.
TextWidth TableView::MeasureOn(Win::Canvas& canvas) {
    return [&canvas](std::u16string_view text) {
        Win::Size size;
        Win::ErrorHolder dropped;
        canvas.GetTextSize(text, size, dropped);
        return size.width;
    };
}

// Places the cells from left to right and stops at the first column that starts at or beyond the
// row's right edge. The answer can therefore be shorter than _columns, but entry n always belongs
// to column n.
std::vector<TableView::PlacedText> TableView::PlaceCells(const TableRow& row, const RowAreas& areas,
                                                         const TextWidth& measure) const {
    const Win::Rect& rect = areas.row;
    std::vector<PlacedText> placed;
    int x = rect.left;
    for (std::size_t column = 0; column < _columns.size() && x < rect.right; ++column) {
        int right = x + _columns[column].width;
        // The first column shares its width with the picture. With the row at 0, its text area at
        // 30 and columns of 100 and 80, the cells run from 30 to 100 and from 100 to 180.
        int left = column == 0 ? areas.text.left : x;
        int width = right - left;
        x = right;
        PlacedText cell;
        // Only the clip stops at the row's edge. The text is still shortened to the full column
        // width, so a column that is partly outside is cut off and gets no extra dots.
        cell.clip = {left, rect.top, std::min(right, rect.right), rect.bottom};
        if (width > 0) {
            cell.text = ShortenToFit(row.TextOf(_columns[column].textIndex), width, measure);
            cell.left = AlignedLeft(_columns[column].alignment, left, width, measure(cell.text));
        }
        // A column without room for text adds an empty cell too, which keeps cells and columns in
        // step.
        placed.push_back(std::move(cell));
    }
    return placed;
}

void TableView::DrawCells(Win::Canvas& canvas, const TableRow& row, bool selected) {
    canvas.SetTextColour(selected ? kSelected : kText);
    canvas.SetTransparentText(true);
    int textTop = TextTop(row.areas.row.top, _rowHeight, _lineHeight);
    for (const PlacedText& cell : PlaceCells(row, row.areas, MeasureOn(canvas))) {
        if (cell.text.empty())
            continue;
        Win::Canvas::ClipGuard clip(canvas, cell.clip);
        Win::ErrorHolder dropped;
        canvas.Text({cell.left, textTop}, cell.text, dropped);
    }
}

std::u16string TableView::ShownText(int index, int column) {
    if (!IsRow(index))
        return {};
    Win::ErrorHolder err;
    Win::UpdateCanvas canvas(Window(), err);
    if (err)
        return {};
    // Slot 0 serves for any row, visible or not, because only the widths matter to the text.
    // Columns that PlaceCells left out fall outside cells and give an empty text.
    std::vector<PlacedText> cells =
        PlaceCells(_rows[index], AreasInSlot(DrawingSize(), 0), MeasureOn(canvas));
    return column >= 0 && column < static_cast<int>(cells.size()) ? cells[column].text : std::u16string();
}

// A new selection: only the two rows concerned, in the bitmap and on the
// screen, when the bitmap is current; else the whole list soon.
void TableView::RedrawRows(int oldRow, int newRow) {
    if (!_bitmap.Exists() || !_current) {
        Changed();
        return;
    }
    Win::ErrorHolder err;
    Win::UpdateCanvas screen(Window(), err);
    if (err) {
        Changed();
        return;
    }
    Win::MemCanvas memory(screen, _bitmap, err);
    if (err) {
        Changed();
        return;
    }
    for (int index : {oldRow, newRow}) {
        // A row that was not drawn last time has no place in the bitmap to refresh. IsRow also
        // drops the -1 that stands for no selection, before _rows is indexed.
        if (index < _drawn.first || index > _drawn.last || !IsRow(index))
            continue;
        DrawRow(memory, index);
        const Win::Rect& rect = _rows[index].areas.row;
        Win::ErrorHolder dropped;
        Win::Blitter(screen, rect).BlitFrom(memory, {rect.left, rect.top}, dropped);
    }
}
