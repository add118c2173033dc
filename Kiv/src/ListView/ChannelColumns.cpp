/*
 * Inserts the channel list's columns with zero width, then sets their real widths from the list's
 * client area. Widths are set by column index, so the columns must be inserted before any layout.
 */
#include "Kiv/src/ListView/ChannelColumns.h"

#include "Kiv/src/ListView/ColumnLayout.h"
#include "Kiv/src/ListView/TableView.h"

namespace {

enum ChannelColumn { eNameColumn, eSizeColumn, eStatusColumn };

}  // namespace

void AddChannelColumns(TableView& list) {
    list.InsertColumn(eNameColumn, {0, u"Name", 0, ColumnAlignment::eLeft});
    list.InsertColumn(eSizeColumn, {1, u"Size", 0, ColumnAlignment::eRight});
    list.InsertColumn(eStatusColumn, {2, u"", 0, ColumnAlignment::eLeft});
    LayOutChannelColumns(list);
}

void LayOutChannelColumns(TableView& list) {
    int available = AvailableColumnWidth(list.Window().ClientRect().Width());
    ChannelColumnWidths widths = ChannelColumns(available, IsSynchronizedColumnShown());
    list.SetColumnWidth(eNameColumn, widths.name);
    list.SetColumnWidth(eSizeColumn, widths.size);
    // A hidden status column stays in the list with width 0, so the column indexes hold whatever
    // the setting is.
    list.SetColumnWidth(eStatusColumn, widths.status);
}
