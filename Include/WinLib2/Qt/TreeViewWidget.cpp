/*
 * A tree widget that gives its items numbers, so that callers hold a number instead of a pointer.
 * The number is stored in the item and the item in a table, which gives a lookup in both
 * directions. Creating and deleting items must go through this class to keep the two in step.
 * Expanding and collapsing are reported to the dialog with the item's number.
 */
#include "WinLib2/Qt/TreeViewWidget.h"

#include "WinLib2/Qt/ControlNotification.h"
#include "WinLib2/Window/Messages.h"

namespace WinQt {

namespace {

constexpr int kNumberRole = Qt::UserRole;

}  // namespace

TreeViewWidget::TreeViewWidget(QWidget* dialog) : QTreeWidget(dialog) {
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    // Lets Qt measure one row for the whole tree, which holds as long as the rows are equally
    // high.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { NotifyExpansion(item, Win::kTveExpand); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { NotifyExpansion(item, Win::kTveCollapse); });
}

QTreeWidgetItem* TreeViewWidget::ItemOf(Win::TreeItem number) const {
    // A deleted or unknown number gives null.
    return _items.value(number, nullptr);
}

Win::TreeItem TreeViewWidget::NumberOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kNumberRole).toInt() : Win::kNoTreeItem;
}

QTreeWidgetItem* TreeViewWidget::NewItem(QTreeWidgetItem* parent, int index) {
    auto* item = new QTreeWidgetItem();
    // Numbers count upwards and are not handed out again after a deletion, so an old number can't
    // reach a newer item.
    item->setData(0, kNumberRole, ++_lastNumber);
    _items.insert(_lastNumber, item);
    parent->insertChild(index, item);
    return item;
}

void TreeViewWidget::DeleteChildren(QTreeWidgetItem* parent) {
    const QList<QTreeWidgetItem*> children = parent->takeChildren();
    for (QTreeWidgetItem* child : children) {
        // Has to run before the items are deleted, because it reads the number and the children
        // from them.
        Forget(child);
    }
    qDeleteAll(children);
}

// Goes through the whole subtree, since deleting an item also deletes its descendants and their
// table entries would be left pointing at freed items.
void TreeViewWidget::Forget(const QTreeWidgetItem* item) {
    _items.remove(NumberOf(item));
    for (int index = 0; index < item->childCount(); ++index) {
        Forget(item->child(index));
    }
}

void TreeViewWidget::NotifyExpansion(const QTreeWidgetItem* item, int action) {
    NotifyParent(this, Win::kTvnItemExpanded, NumberOf(item), action);
}

}  // namespace WinQt
