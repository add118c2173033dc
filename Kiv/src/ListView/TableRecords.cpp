/*
 * Finds a row's texts by number with a linear search of its cells; SetCell overwrites a match, so
 * it adds no second cell for an index.
 */
#include "Kiv/src/ListView/TableRecords.h"

std::u16string TableRow::TextOf(int textIndex) const {
    if (textIndex == 0)
        return name;
    for (const TableCell& cell : cells)
        if (cell.textIndex == textIndex)
            return cell.text;
    return {};
}

void TableRow::SetCell(int textIndex, std::u16string_view text) {
    for (TableCell& cell : cells) {
        if (cell.textIndex == textIndex) {
            cell.text = text;
            return;
        }
    }
    cells.push_back({textIndex, std::u16string(text)});
}
