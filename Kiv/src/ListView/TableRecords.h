#pragma once
// The records of the channel list: its columns, and its rows with the
// rectangles that painting fills in and hit-testing reads.

#include <cstdint>
#include <string>
#include <vector>

#include "WinLib2/Window/Geometry.h"

enum class ColumnAlignment { eLeft = 0, eCentre = 1, eRight = 2 };

struct TableColumn {
    // 0 shows the row's name, any other number the row's cell of that index.
    int textIndex = 0;
    std::u16string title;  // kept, not drawn
    int width = 0;
    ColumnAlignment alignment = ColumnAlignment::eLeft;
};

struct TableCell {
    int textIndex = 0;
    std::u16string text;
};

// Where a drawn row lies: the whole row, its picture and its text.
struct RowAreas {
    Win::Rect row;
    Win::Rect picture;
    Win::Rect text;
};

struct TableRow {
    std::u16string name;
    // The image drawn in the first column, also the check state: 0
    // unchecked, 1 checked.
    int image = 0;
    std::uint32_t userValue = 0;
    std::vector<TableCell> cells;
    RowAreas areas;

    // The text of column textIndex: the name for 0, else the cell (empty
    // when missing).
    std::u16string TextOf(int textIndex) const;
    void SetCell(int textIndex, std::u16string_view text);
};
