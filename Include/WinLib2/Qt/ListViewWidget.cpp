/*
 * Sets up a flat, single-selection report list and passes its mouse and selection events on
 * through NotifyParent. The base class handles each mouse event first, so the list's own state is
 * up to date when the dialog hears of a click.
 */
#include "WinLib2/Qt/ListViewWidget.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "WinLib2/Qt/ControlNotification.h"
#include "WinLib2/Window/Messages.h"

namespace WinQt {

ListViewWidget::ListViewWidget(QWidget* dialog) : QTreeWidget(dialog) {
    // A new QTreeWidget starts with one column. Starting from none lets ListView::InsertColumn
    // make them all.
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The last column keeps the width it was given instead of filling the list.
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = selectedItems();
        NotifyParent(this, Win::kLvnItemChanged,
                     selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.front()));
    });
}

void ListViewWidget::NotifyCell(int code, QPoint viewportPoint) {
    const QModelIndex index = indexAt(viewportPoint);
    const QPoint screen = viewport()->mapToGlobal(viewportPoint);
    NotifyParent(this, code, index.isValid() ? index.row() : -1, index.isValid() ? index.column() : 0,
                 {screen.x(), screen.y()});
}

void ListViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        NotifyCell(Win::kNmClick, event->position().toPoint());
    }
}

// Qt sends a release after the double click as well, so the dialog gets kNmClick, kNmDblClk and
// kNmClick again.
void ListViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        NotifyCell(Win::kNmDblClk, event->position().toPoint());
    }
}

}  // namespace WinQt
