#pragma once
// The controls of dialogs, as wrappers of their window handles: buttons and
// check boxes, one-line edits, list views in report mode, progress bars,
// track bars, tree views, combo boxes, tab controls and date and time
// pickers.
// Each is made from a dialog's handle and an identifier (Init hands up
// kNoDialogItem for a missing one). User-interface thread only.

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Time/DateTime.h"
#include "WinLib2/Window/Dow.h"

namespace Win {

class ImageList;

class Button : public Dow {
public:
    using Dow::Dow;
    bool IsChecked() const;
    void SetCheck(bool checked);
    // Clicks it as the pen would: the owner gets kBnClicked.
    void Click();
};

class Edit : public Dow {
public:
    using Dow::Dow;
    void SelectAll();
    // The character shown for each one typed; 0 shows the text.
    void SetPasswordChar(char16_t shown);
    char16_t PasswordChar() const;
    void SetDigitsOnly(bool digitsOnly);
    bool IsDigitsOnly() const;
    void SetReadOnly(bool readOnly);
    void SetModified(bool modified);
    bool IsModified() const;
    // At most count characters may be typed.
    void SetLimit(int count);
    // What the edit shows on screen (the password character in place of
    // each character when one is set).
    std::u16string ShownText() const;
};

enum class ColumnAlign { eLeft, eRight };

class ListView : public Dow {
public:
    using Dow::Dow;
    void SetFullRowSelect(bool on);
    // Whether the column titles are shown above the rows (at first they are).
    void SetColumnHeader(bool shown);
    bool HasColumnHeader() const;
    // The column's title and cells are aligned by align.
    void InsertColumn(int index, std::u16string_view title, int width,
                      ColumnAlign align = ColumnAlign::eLeft);
    int ColumnWidth(int index) const;
    void SetColumnWidth(int index, int width);
    // Answers the new item's index.
    int InsertItem(int index, std::u16string_view text);
    void SetItemText(int item, int subItem, std::u16string_view text);
    // The small pictures that rows show before their first cell; images
    // must outlive the list (not owned).
    void SetSmallImages(const ImageList& images);
    // The row shows picture image of the small pictures (-1: none).
    void SetItemImage(int item, int image);
    // The picture the row shows, -1 for none.
    int ItemImage(int item) const;
    std::u16string ItemText(int item, int subItem) const;
    int ItemCount() const;
    void DeleteAllItems();
    // The cell's rectangle in the list's client co-ordinates (those of the
    // whole list, whose column header lies above the first row); empty for
    // a bad index.
    Rect SubItemRect(int item, int subItem) const;
    void SelectItem(int item);
    int SelectedItem() const;
    int FocusedItem() const;
    void EnsureVisible(int item);
    // Taps the cell as the pen would: the owner gets kNmClick.
    void ClickItem(int item, int subItem);
    // The width of a vertical scroll bar of the window system.
    static int ScrollBarWidth();
    // Rows with a check box before their first column's text, unchecked
    // when inserted; set before inserting rows.
    void SetCheckBoxes(bool on);
    bool IsItemChecked(int item) const;
    void SetItemChecked(int item, bool checked);
};

class ProgressBar : public Dow {
public:
    using Dow::Dow;
    void SetRange(int low, int high);
    void SetPosition(int position);
    int Position() const;
};

// A horizontal slider. Moving it by the pen or the keys tells the owner
// kTrbnPositionChanged; the calls below tell nobody.
class TrackBar : public Dow {
public:
    using Dow::Dow;
    // The position is moved into the new range when it lies outside.
    void SetRange(int low, int high);
    int Minimum() const;
    int Maximum() const;
    // A tick mark every frequency positions.
    void SetTickFrequency(int frequency);
    int TickFrequency() const;
    // How far Page Up / Page Down and a tap beside the thumb move it.
    void SetPageSize(int size);
    int PageSize() const;
    // How far the arrow keys move it.
    void SetLineSize(int size);
    int LineSize() const;
    // A position outside the range is taken as its nearer end.
    void SetPosition(int position);
    int Position() const;
};

// The items of a tree view are named by numbers that stay valid until the
// item is deleted; kNoTreeItem names none and, as a parent, the top level.
using TreeItem = int;
inline constexpr TreeItem kNoTreeItem = 0;

// A tree of items, each with a text, an icon and a key (a text of the
// program's own, not shown). Expanding or collapsing an item, by the pen,
// the keys or the calls below, tells the owner kTvnItemExpanded.
class TreeView : public Dow {
public:
    using Dow::Dow;
    // eSorted puts the item before the first sibling whose text sorts
    // after its own, letter case ignored.
    enum class Placement { eLast, eSorted };
    // Answers the new item, kNoTreeItem when parent is not in the tree.
    TreeItem InsertItem(TreeItem parent, std::u16string_view text, std::u16string_view key,
                        Placement placement);
    // Deletes the children of item and theirs (the top level for kNoTreeItem).
    void DeleteChildren(TreeItem item);
    // Whether item shows the button that expands it while it has no children.
    void SetHasChildren(TreeItem item, bool hasChildren);
    bool HasChildren(TreeItem item) const;
    // The desktop's icon for the file or folder at path.
    void SetItemIconOfFile(TreeItem item, std::u16string_view path);
    std::u16string ItemText(TreeItem item) const;
    std::u16string ItemKey(TreeItem item) const;
    TreeItem Parent(TreeItem item) const;
    std::vector<TreeItem> Children(TreeItem item) const;
    void Expand(TreeItem item);
    void Collapse(TreeItem item);
    bool IsExpanded(TreeItem item) const;
    // kNoTreeItem clears the selection.
    void SelectItem(TreeItem item);
    TreeItem SelectedItem() const;
    // Scrolls the tree (expanding the item's parents) until item is seen.
    void EnsureVisible(TreeItem item);
};

// A drop-down list of texts, one of them chosen. A choice made by the pen
// or the keys tells the owner kCbnSelChange; the calls below tell nobody.
class ComboBox : public Dow {
public:
    using Dow::Dow;
    // Appends text; answers its index.
    int AddString(std::u16string_view text);
    int Count() const;
    std::u16string ItemText(int index) const;
    // -1 chooses none; a bad index too.
    void SetCurrentSelection(int index);
    // The chosen entry, -1 for none.
    int CurrentSelection() const;
};

// A row of tabs, one of them current. The tabs hold no controls: the owner
// shows and hides the controls of each. A tab changed by the pen or the
// keys tells the owner kTcnSelChange; the calls below tell nobody.
class TabControl : public Dow {
public:
    using Dow::Dow;
    // Answers the new tab's index.
    int InsertTab(int index, std::u16string_view text);
    int TabCount() const;
    std::u16string TabText(int index) const;
    void SetCurrentSelection(int index);
    int CurrentSelection() const;
    // The tab's rectangle in the control's client co-ordinates; empty for a
    // bad index.
    Rect TabRect(int index) const;
};

// A date picker (eDatePicker) or a time picker (eTimePicker) on one local
// date and time. A date picker shows and edits the date, a time picker the
// hour, minute and second; each keeps the other fields as set.
class DateTimePicker : public Dow {
public:
    using Dow::Dow;
    // A value that is no real date and time leaves the picker as it was.
    void SetTime(const Platform::DateTime& time);
    // Day of week filled in, milliseconds 0.
    Platform::DateTime Time() const;
};

}  // namespace Win
