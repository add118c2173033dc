#pragma once
// Where the channel list puts its panel and rows within a drawing area of
// a given size (the client area less a visible scroll bar), and which row
// part a point falls on.

#include <vector>

#include "Kiv/src/ListView/TableRecords.h"
#include "WinLib2/Window/Geometry.h"

// The extra height plus the larger of the line height and the icon height
// plus 2.
int RowHeight(int lineHeight, int iconHeight);

// The number of whole rows that fit in a client area of height; 0 for a
// row height of 0.
int VisibleRowCount(int clientHeight, int rowHeight);

Win::Rect PanelRect(Win::Size area);
// The y below which no row is drawn.
int PanelInnerBottom(Win::Size area);

// The rows that fit from first on: the last one drawn (first - 1 when
// none) and whether it is whole or cut at the panel's inner bottom.
struct DrawnRows {
    int first = 0;
    int last = -1;
    bool lastWhole = true;
};
DrawnRows DrawnRowsFrom(Win::Size area, int rowHeight, int first, int count);

// The rectangle of the row drawn in slot (0 for the first visible row),
// cut at the panel's inner bottom.
Win::Rect RowRect(Win::Size area, int rowHeight, int slot);

// A row's picture (the first column's left part, as wide as the icons) and
// its text (from after the picture and the gap to the row's right edge).
RowAreas AreasOf(const Win::Rect& row, int iconWidth, int firstColumnWidth);

// The top of the text line, centred in the row height.
int TextTop(int rowTop, int rowHeight, int lineHeight);
// The fill behind a row's text: from 2 pixels left of the text area to the
// row's right edge, one pixel above and below the text line, not below
// the row.
Win::Rect HighlightRect(const RowAreas& areas, int rowHeight, int lineHeight);
// The y of the line under the row; outside the row when it does not show.
int SeparatorY(int rowTop, int rowHeight, int lineHeight);

enum class RowPart { eNone, ePicture, eText };
struct RowHit {
    int row = -1;
    RowPart part = RowPart::eNone;
};
// The first row of rows[drawn.first..drawn.last] whose rectangle holds p,
// and the part of it.
RowHit HitTest(const std::vector<TableRow>& rows, const DrawnRows& drawn, Win::Point p);
