#pragma once
// A dialog's tree view: a QTreeWidget of one column without header whose
// items carry the numbers the framework names them by. Expanding or
// collapsing an item tells the dialog kTvnItemExpanded with the item's
// number. The widget owns its items. User-interface thread only.

#include <QHash>
#include <QTreeWidget>

#include "WinLib2/Window/Controls.h"

namespace WinQt {

class TreeViewWidget : public QTreeWidget {
public:
    explicit TreeViewWidget(QWidget* dialog);

    // The item with number, or null (also for kNoTreeItem).
    QTreeWidgetItem* ItemOf(Win::TreeItem number) const;
    // The number of item, kNoTreeItem for null.
    static Win::TreeItem NumberOf(const QTreeWidgetItem* item);
    // A new numbered item at index among the children of parent.
    QTreeWidgetItem* NewItem(QTreeWidgetItem* parent, int index);
    // Deletes the children of parent and theirs.
    void DeleteChildren(QTreeWidgetItem* parent);

private:
    void Forget(const QTreeWidgetItem* item);
    void NotifyExpansion(const QTreeWidgetItem* item, int action);

    QHash<Win::TreeItem, QTreeWidgetItem*> _items;
    Win::TreeItem _lastNumber = Win::kNoTreeItem;
};

}  // namespace WinQt
