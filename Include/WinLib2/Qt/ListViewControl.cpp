// List view operations on the dialog's report list (a QTreeWidget). A
// cell's rectangle is given in the list widget's own co-ordinates, which
// hold its frame and its header row above the rows: the viewport's
// rectangle of the cell moved by the viewport's place in the widget.

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

#include "WinLib2/Qt/ControlNotification.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Bitmap.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Messages.h"

namespace Win {

namespace {

// Gives null for an empty window or a widget of another class, which the methods below take as
// having no list to work on.
QTreeWidget* TreeOf(const Dow& list) {
    return list ? qobject_cast<QTreeWidget*>(WinQt::ToWidget(list.Handle())) : nullptr;
}

QString ToQString(std::u16string_view text) {
    // The length is passed along because a string view need not end in a null character.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string FromQString(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

// The small pictures of a list (an ImageList's address) and the picture
// index a row shows.
constexpr const char* kSmallImagesProperty = "larkvaleSmallImages";
// The index is kept beside the icon in column 0, since a QIcon cannot tell which picture of the
// list it was made from.
constexpr int kImageRole = Qt::UserRole + 1;

Qt::Alignment AlignmentOf(ColumnAlign align) {
    return Qt::AlignVCenter | (align == ColumnAlign::eRight ? Qt::AlignRight : Qt::AlignLeft);
}

// Cells take the alignment of their column's title.
void AlignCell(QTreeWidget* tree, QTreeWidgetItem* row, int column) {
    row->setTextAlignment(column, Qt::Alignment(tree->headerItem()->textAlignment(column)));
}

constexpr const char* kCheckBoxesProperty = "larkvaleCheckBoxes";

bool HasCheckBoxes(const QTreeWidget* tree) {
    return tree->property(kCheckBoxesProperty).toBool();
}

// The bounds check for the row methods: a null tree, a negative index or one past the last row
// gives null.
QTreeWidgetItem* RowOf(const QTreeWidget* tree, int item) {
    return tree && item >= 0 && item < tree->topLevelItemCount() ? tree->topLevelItem(item) : nullptr;
}

// Moves the texts of column index and those after it one column right.
void MakeRoomForColumn(QTreeWidget* tree, int index) {
    // The caller has already added the new column, so last is the empty one at the right end.
    const int last = tree->columnCount() - 1;
    QTreeWidgetItem* header = tree->headerItem();
    // Runs from right to left so that no text is overwritten before it is copied. With titles A,
    // B, C and index 1, column 3 takes C, then column 2 takes B, and column 1 is free for the new
    // title.
    for (int column = last; column > index; --column) {
        header->setText(column, header->text(column - 1));
        header->setTextAlignment(column, Qt::Alignment(header->textAlignment(column - 1)));
        for (int row = 0; row < tree->topLevelItemCount(); ++row) {
            tree->topLevelItem(row)->setText(column, tree->topLevelItem(row)->text(column - 1));
            // Reads the header's alignment, so it must come after the title of this column has
            // been moved.
            AlignCell(tree, tree->topLevelItem(row), column);
        }
    }
    // The opened column still holds the texts that were copied to its right, so they are cleared
    // here. The caller overwrites the header's title itself.
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        tree->topLevelItem(row)->setText(index, QString());
    }
}

}  // namespace

void ListView::SetFullRowSelect(bool on) {
    if (QTreeWidget* tree = TreeOf(*this)) {
        tree->setAllColumnsShowFocus(on);
    }
}

void ListView::SetColumnHeader(bool shown) {
    if (QTreeWidget* tree = TreeOf(*this)) {
        tree->setHeaderHidden(!shown);
    }
}

bool ListView::HasColumnHeader() const {
    const QTreeWidget* tree = TreeOf(*this);
    return tree && !tree->isHeaderHidden();
}

void ListView::InsertColumn(int index, std::u16string_view title, int width, ColumnAlign align) {
    QTreeWidget* tree = TreeOf(*this);
    if (!tree) {
        return;
    }
    // An index past the end appends the column, and a negative one puts it first.
    index = std::clamp(index, 0, tree->columnCount());
    // The column count grows before the texts move, because MakeRoomForColumn shifts the last
    // texts into the added column.
    tree->setColumnCount(tree->columnCount() + 1);
    MakeRoomForColumn(tree, index);
    tree->headerItem()->setText(index, ToQString(title));
    tree->headerItem()->setTextAlignment(index, AlignmentOf(align));
    // Only now does the header hold the new alignment, which AlignCell copies to the rows already
    // present.
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        AlignCell(tree, tree->topLevelItem(row), index);
    }
    tree->setColumnWidth(index, width);
}

int ListView::ColumnWidth(int index) const {
    const QTreeWidget* tree = TreeOf(*this);
    return tree && index >= 0 && index < tree->columnCount() ? tree->columnWidth(index) : 0;
}

void ListView::SetColumnWidth(int index, int width) {
    QTreeWidget* tree = TreeOf(*this);
    if (tree && index >= 0 && index < tree->columnCount()) {
        tree->setColumnWidth(index, width);
    }
}

// Returns the place the row really got: index 9 in a list of 3 rows gives 3. The result is -1 only
// when there is no list.
int ListView::InsertItem(int index, std::u16string_view text) {
    QTreeWidget* tree = TreeOf(*this);
    if (!tree) {
        return -1;
    }
    index = std::clamp(index, 0, tree->topLevelItemCount());
    auto* row = new QTreeWidgetItem();
    row->setText(0, ToQString(text));
    // A new row knows nothing of the columns' alignment, so each cell takes it from the header
    // here.
    for (int column = 0; column < tree->columnCount(); ++column) {
        AlignCell(tree, row, column);
    }
    // Qt draws a check box only for a cell that has a check state, so setting Unchecked is what
    // makes the box appear.
    if (HasCheckBoxes(tree)) {
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
    }
    // The tree owns the row from here on and deletes it in DeleteAllItems or with itself.
    tree->insertTopLevelItem(index, row);
    return index;
}

void ListView::SetItemText(int item, int subItem, std::u16string_view text) {
    if (QTreeWidgetItem* row = RowOf(TreeOf(*this), item); row && subItem >= 0) {
        row->setText(subItem, ToQString(text));
    }
}

void ListView::SetSmallImages(const ImageList& images) {
    if (QTreeWidget* tree = TreeOf(*this)) {
        // Only the address is stored, so the image list must stay alive and in the same place for
        // as long as SetItemImage is called on this list.
        tree->setProperty(kSmallImagesProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&images)));
        tree->setIconSize(QSize(images.ImageWidth(), images.ImageHeight()));
    }
}

void ListView::SetItemImage(int item, int image) {
    QTreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* row = RowOf(tree, item);
    if (!row) {
        return;
    }
    // Without an earlier SetSmallImages the property is invalid and reads as 0, which becomes a
    // null pointer.
    const auto* images =
        reinterpret_cast<const ImageList*>(tree->property(kSmallImagesProperty).value<quintptr>());
    const BitmapRep* picture = images ? images->Picture(image) : nullptr;
    // The icon is a copy made now, so pictures changed later in the image list do not reach the
    // row. With no image list or an index outside it, the icon is cleared and -1 is stored.
    row->setIcon(0, picture ? QIcon(QPixmap::fromImage(picture->image)) : QIcon());
    row->setData(0, kImageRole, picture ? image : -1);
}

int ListView::ItemImage(int item) const {
    const QTreeWidgetItem* row = RowOf(TreeOf(*this), item);
    const QVariant image = row ? row->data(0, kImageRole) : QVariant();
    // A row that never had a picture set holds no value for the role. Converting that would give
    // 0, a real picture index, so it is reported as -1.
    return image.isValid() ? image.toInt() : -1;
}

std::u16string ListView::ItemText(int item, int subItem) const {
    const QTreeWidgetItem* row = RowOf(TreeOf(*this), item);
    return row && subItem >= 0 ? FromQString(row->text(subItem)) : std::u16string();
}

int ListView::ItemCount() const {
    const QTreeWidget* tree = TreeOf(*this);
    return tree ? tree->topLevelItemCount() : 0;
}

void ListView::DeleteAllItems() {
    if (QTreeWidget* tree = TreeOf(*this)) {
        tree->clear();
    }
}

// Gives an empty rectangle when the list, row or column does not exist, which ClickItem relies on.
Rect ListView::SubItemRect(int item, int subItem) const {
    const QTreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* row = RowOf(tree, item);
    if (!row || subItem < 0 || subItem >= tree->columnCount()) {
        return {};
    }
    const QRect cell = tree->visualItemRect(row);
    // Takes the height from the row and the horizontal place from the header section, which
    // follows horizontal scrolling. With the viewport at 1, 21 in the widget, a cell at 50, 0 in
    // the viewport comes out at 51, 21.
    const QRect column(tree->header()->sectionViewportPosition(subItem), cell.top(),
                       tree->columnWidth(subItem), cell.height());
    return WinQt::FromQRect(column.translated(tree->viewport()->geometry().topLeft()));
}

void ListView::SelectItem(int item) {
    QTreeWidget* tree = TreeOf(*this);
    if (!tree) {
        return;
    }
    if (QTreeWidgetItem* row = RowOf(tree, item)) {
        tree->setCurrentItem(row);
    } else {
        // Clearing the selection leaves the current item alone, so FocusedItem can still name a
        // row while SelectedItem gives -1.
        tree->clearSelection();
    }
}

int ListView::SelectedItem() const {
    const QTreeWidget* tree = TreeOf(*this);
    if (!tree || tree->selectedItems().isEmpty()) {
        return -1;
    }
    // Only the first selected item counts, which is the whole selection in a single-selection
    // list.
    return tree->indexOfTopLevelItem(tree->selectedItems().front());
}

int ListView::FocusedItem() const {
    const QTreeWidget* tree = TreeOf(*this);
    return tree && tree->currentItem() ? tree->indexOfTopLevelItem(tree->currentItem()) : -1;
}

void ListView::EnsureVisible(int item) {
    if (QTreeWidgetItem* row = RowOf(TreeOf(*this), item)) {
        // The row was found through its tree, so treeWidget() is not null here.
        row->treeWidget()->scrollToItem(row);
    }
}

// Selects the row and sends the click from the cell's middle.
void ListView::ClickItem(int item, int subItem) {
    QTreeWidget* list = TreeOf(*this);
    const Rect cell = SubItemRect(item, subItem);
    // An empty cell also covers a missing list, so list is valid below this check.
    if (cell.IsEmpty()) {
        return;
    }
    // The selection changes before the click is sent, the same order as a real press followed by
    // its release.
    SelectItem(item);
    // The cell is in the list widget's co-ordinates, so it is mapped through the widget and not
    // its viewport. The notification carries a screen position, as in ListViewWidget::NotifyCell.
    const QPoint middle = list->mapToGlobal(WinQt::ToQRect(cell).center());
    WinQt::NotifyParent(list, kNmClick, item, subItem, {middle.x(), middle.y()});
}

int ListView::ScrollBarWidth() {
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// Only records the setting. InsertItem reads it when it makes a row, so it has to be set before
// the rows that need boxes are added.
void ListView::SetCheckBoxes(bool on) {
    if (QTreeWidget* tree = TreeOf(*this)) {
        tree->setProperty(kCheckBoxesProperty, on);
    }
}

bool ListView::IsItemChecked(int item) const {
    const QTreeWidgetItem* row = RowOf(TreeOf(*this), item);
    // A row without a box has no check state, which Qt reports as Unchecked, so the answer is
    // false.
    return row && row->checkState(0) == Qt::Checked;
}

void ListView::SetItemChecked(int item, bool checked) {
    // The setting is checked first because storing a check state would make a box appear in a list
    // that should have none.
    if (QTreeWidgetItem* row = RowOf(TreeOf(*this), item); row && HasCheckBoxes(row->treeWidget())) {
        row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    }
}

}  // namespace Win
