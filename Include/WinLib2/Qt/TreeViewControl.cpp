// Tree view operations on the dialog's TreeViewWidget. The top level is
// the widget's invisible root item, so that the calls treat it as any
// other parent.

#include <QFileIconProvider>
#include <QFileInfo>

#include "WinLib2/Qt/TreeViewWidget.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Controls.h"

namespace Win {

namespace {

// Null for an empty handle or a widget of another kind; the helpers below pass that null on, so
// one check of their result covers a missing tree as well as a missing item.
WinQt::TreeViewWidget* TreeOf(const Dow& tree) {
    return tree ? dynamic_cast<WinQt::TreeViewWidget*>(WinQt::ToWidget(tree.Handle())) : nullptr;
}

// For calls that need a real item. Unlike ParentOf, it does not turn kNoTreeItem into the root.
QTreeWidgetItem* ItemOf(const Dow& tree, TreeItem item) {
    const WinQt::TreeViewWidget* widget = TreeOf(tree);
    return widget ? widget->ItemOf(item) : nullptr;
}

// The item itself, or the invisible root for kNoTreeItem.
QTreeWidgetItem* ParentOf(const Dow& tree, TreeItem parent) {
    WinQt::TreeViewWidget* widget = TreeOf(tree);
    if (!widget) {
        return nullptr;
    }
    // An unknown number gives null rather than the root, so a stale parent does not put items at
    // the top level.
    return parent == kNoTreeItem ? widget->invisibleRootItem() : widget->ItemOf(parent);
}

QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string FromQString(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

// The first child whose text sorts after text, by halving: the children
// of a sorted parent are in order.
int SortedIndex(const QTreeWidgetItem* parent, const QString& text) {
    // Children before low do not sort after text, and those from high on do. For "Beta" among
    // "Alpha", "beta", "Gamma": the middle is 1 and equal, so low becomes 2; then "Gamma" sorts
    // after, so high becomes 2, and the result is 2.
    int low = 0;
    int high = parent->childCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        // An equal text moves low past it, so items whose texts differ only in case keep the order
        // of their insertion.
        if (QString::compare(parent->child(middle)->text(0), text, Qt::CaseInsensitive) > 0) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

// Must differ from the role under which TreeViewWidget keeps the item's number, Qt::UserRole, or
// storing a key would overwrite the number.
constexpr int kKeyRole = Qt::UserRole + 1;

}  // namespace

TreeItem TreeView::InsertItem(TreeItem parent, std::u16string_view text, std::u16string_view key,
                              Placement placement) {
    QTreeWidgetItem* parentItem = ParentOf(*this, parent);
    if (!parentItem) {
        return kNoTreeItem;
    }
    const QString shown = ToQString(text);
    // A sorted insertion relies on the parent's children being in order already; mixing in
    // appended items can make the search end at a wrong place.
    const int index =
        placement == Placement::eSorted ? SortedIndex(parentItem, shown) : parentItem->childCount();
    // TreeOf can't be null here, since ParentOf found a parent through it. NewItem also puts the
    // item into the tree, so the index had to be found first.
    QTreeWidgetItem* item = TreeOf(*this)->NewItem(parentItem, index);
    item->setText(0, shown);
    item->setData(0, kKeyRole, ToQString(key));
    return WinQt::TreeViewWidget::NumberOf(item);
}

void TreeView::DeleteChildren(TreeItem item) {
    if (QTreeWidgetItem* parent = ParentOf(*this, item)) {
        // With kNoTreeItem the parent is the invisible root, and the whole tree is emptied.
        TreeOf(*this)->DeleteChildren(parent);
    }
}

void TreeView::SetHasChildren(TreeItem item, bool hasChildren) {
    if (QTreeWidgetItem* found = ItemOf(*this, item)) {
        // ShowIndicator draws the expand mark even on an item without children, so they can be
        // inserted when it is opened. The other policy goes by the real children and removes none
        // of them.
        found->setChildIndicatorPolicy(hasChildren ? QTreeWidgetItem::ShowIndicator
                                                   : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
}

bool TreeView::HasChildren(TreeItem item) const {
    const QTreeWidgetItem* found = ItemOf(*this, item);
    // Real children count even after SetHasChildren(false); without children, the mark set by
    // SetHasChildren(true) decides.
    return found &&
           (found->childCount() > 0 || found->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator);
}

void TreeView::SetItemIconOfFile(TreeItem item, std::u16string_view path) {
    // One provider serves all calls and is made at the first one, when the application is already
    // running its widgets.
    static const QFileIconProvider provider;
    if (QTreeWidgetItem* found = ItemOf(*this, item)) {
        found->setIcon(0, provider.icon(QFileInfo(ToQString(path))));
    }
}

std::u16string TreeView::ItemText(TreeItem item) const {
    const QTreeWidgetItem* found = ItemOf(*this, item);
    return found ? FromQString(found->text(0)) : std::u16string();
}

std::u16string TreeView::ItemKey(TreeItem item) const {
    const QTreeWidgetItem* found = ItemOf(*this, item);
    return found ? FromQString(found->data(0, kKeyRole).toString()) : std::u16string();
}

TreeItem TreeView::Parent(TreeItem item) const {
    const QTreeWidgetItem* found = ItemOf(*this, item);
    // Qt gives a top-level item a null parent, not the invisible root, so NumberOf returns
    // kNoTreeItem for it. An unknown item gives the same result.
    return found ? WinQt::TreeViewWidget::NumberOf(found->parent()) : kNoTreeItem;
}

std::vector<TreeItem> TreeView::Children(TreeItem item) const {
    std::vector<TreeItem> children;
    // kNoTreeItem lists the top level; the order is that of the rows, and grandchildren are left
    // out.
    if (const QTreeWidgetItem* parent = ParentOf(*this, item)) {
        for (int index = 0; index < parent->childCount(); ++index) {
            children.push_back(WinQt::TreeViewWidget::NumberOf(parent->child(index)));
        }
    }
    return children;
}

void TreeView::Expand(TreeItem item) {
    if (QTreeWidgetItem* found = ItemOf(*this, item)) {
        // Signals are not blocked here, so the widget reports this expansion to the dialog like
        // one made by a person.
        found->setExpanded(true);
    }
}

void TreeView::Collapse(TreeItem item) {
    if (QTreeWidgetItem* found = ItemOf(*this, item)) {
        found->setExpanded(false);
    }
}

bool TreeView::IsExpanded(TreeItem item) const {
    const QTreeWidgetItem* found = ItemOf(*this, item);
    return found && found->isExpanded();
}

void TreeView::SelectItem(TreeItem item) {
    WinQt::TreeViewWidget* tree = TreeOf(*this);
    if (!tree) {
        return;
    }
    // A number that finds no item falls through and clears the selection instead.
    if (QTreeWidgetItem* found = tree->ItemOf(item)) {
        tree->setCurrentItem(found);
        return;
    }
    tree->clearSelection();
    // Clearing the selection leaves the current item in place, so that is reset separately.
    tree->setCurrentItem(nullptr);
}

TreeItem TreeView::SelectedItem() const {
    const WinQt::TreeViewWidget* tree = TreeOf(*this);
    // Asks for the selection, not the current item, because an item can be current without being
    // selected. The widget allows a single selection, so the first entry is the whole of it.
    if (!tree || tree->selectedItems().isEmpty()) {
        return kNoTreeItem;
    }
    return WinQt::TreeViewWidget::NumberOf(tree->selectedItems().front());
}

void TreeView::EnsureVisible(TreeItem item) {
    if (QTreeWidgetItem* found = ItemOf(*this, item)) {
        // Qt also opens collapsed parents of the item to bring it into view.
        found->treeWidget()->scrollToItem(found);
    }
}

}  // namespace Win
