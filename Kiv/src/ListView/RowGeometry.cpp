/*
 * Computes the list's layout from plain sizes, without touching a window. Rows are stacked from
 * kMarginTop + kRadius down to PanelInnerBottom, and DrawnRowsFrom, RowRect and VisibleRowCount
 * must agree on those two edges. AreasOf splits a row's rectangle into picture and text, which
 * HitTest later reads back from the stored rows.
 */
#include "Kiv/src/ListView/RowGeometry.h"

#include <algorithm>

#include "Kiv/src/ListView/ListLook.h"

using namespace ListLook;

int RowHeight(int lineHeight, int iconHeight) {
    return kExtraRowHeight + std::max(lineHeight, iconHeight + 2);
}

int VisibleRowCount(int clientHeight, int rowHeight) {
    if (rowHeight <= 0)
        return 0;
    // Margins and padding take 1 + 3 + 2 * 5 = 14 pixels: a height of 100 leaves 86, so 4 rows of
    // 18 fit.
    return std::max(clientHeight - kMarginTop - kMarginBottom - 2 * kRadius, 0) / rowHeight;
}

Win::Rect PanelRect(Win::Size area) {
    return {kMarginLeft, kMarginTop, area.width - kMarginRight, area.height - kMarginBottom};
}

int PanelInnerBottom(Win::Size area) {
    return area.height - kRadius - kMarginBottom;
}

DrawnRows DrawnRowsFrom(Win::Size area, int rowHeight, int first, int count) {
    DrawnRows drawn{first, first - 1, true};
    if (rowHeight <= 0)
        return drawn;
    int bottom = PanelInnerBottom(area);
    // With a height of 100 and rows of 18, rows start at 6, 24, 42, 60 and 78 and the bottom is
    // 92. The fifth would end at 96, so it is drawn but lastWhole becomes false.
    for (int y = kMarginTop + kRadius; y < bottom && drawn.last + 1 < count; y += rowHeight) {
        ++drawn.last;
        drawn.lastWhole = y + rowHeight <= bottom;
    }
    return drawn;
}

Win::Rect RowRect(Win::Size area, int rowHeight, int slot) {
    int top = kMarginTop + kRadius + slot * rowHeight;
    return {kMarginLeft + kRadius, top, area.width - kRadius - kMarginRight,
            std::min(top + rowHeight, PanelInnerBottom(area))};
}

RowAreas AreasOf(const Win::Rect& row, int iconWidth, int firstColumnWidth) {
    RowAreas areas{row, row, row};
    // A first column narrower than the icon cuts the picture, but the text still starts after the
    // full icon width.
    areas.picture.right = row.left + std::max(std::min(iconWidth, firstColumnWidth), 0);
    areas.text.left = std::min(row.left + iconWidth + kPictureGap, row.right);
    return areas;
}

int TextTop(int rowTop, int rowHeight, int lineHeight) {
    return rowTop + (rowHeight - lineHeight) / 2;
}

Win::Rect HighlightRect(const RowAreas& areas, int rowHeight, int lineHeight) {
    int textTop = TextTop(areas.row.top, rowHeight, lineHeight);
    return {areas.text.left - 2, std::max(textTop - 1, areas.row.top), areas.row.right,
            std::min(textTop + lineHeight + 1, areas.row.bottom)};
}

int SeparatorY(int rowTop, int rowHeight, int lineHeight) {
    // A line height of 13 in a row of 20 gives offset 18, inside the row; 16 in a row of 18 gives
    // 19, below it.
    return rowTop + kExtraRowHeight + (lineHeight + rowHeight) / 2;
}

RowHit HitTest(const std::vector<TableRow>& rows, const DrawnRows& drawn, Win::Point p) {
    // Capped by the present row count, so a drawn range older than a removal does not index past
    // the end.
    int last = std::min(drawn.last, static_cast<int>(rows.size()) - 1);
    for (int index = std::max(drawn.first, 0); index <= last; ++index) {
        const RowAreas& areas = rows[index].areas;
        if (!areas.row.Contains(p))
            continue;
        if (areas.picture.Contains(p))
            return {index, RowPart::ePicture};
        if (areas.text.Contains(p))
            return {index, RowPart::eText};
        return {index, RowPart::eNone};
    }
    return {};
}
