#pragma once
// A dialog's list view in report mode: a QTreeWidget of top-level rows
// without root decoration, whose header holds the columns. A click on the
// rows tells the dialog kNmClick with the row and column under the pen (-1
// and 0 below the last row), a double click kNmDblClk, a change of the
// selection kLvnItemChanged. User-interface thread only.

#include <QTreeWidget>

namespace WinQt {

class ListViewWidget : public QTreeWidget {
public:
    explicit ListViewWidget(QWidget* dialog);

    // Sends code for the cell at viewport point (a pen position).
    void NotifyCell(int code, QPoint viewportPoint);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace WinQt
