#pragma once
// The controls of dialogs, as wrappers of their window handles: buttons and
// check boxes, one-line edits, list views in report mode and progress bars.
// Each is made from a dialog's handle and an identifier (Init hands up
// kNoDialogItem for a missing one). User-interface thread only.

#include <string>
#include <string_view>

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
};

class ProgressBar : public Dow {
public:
    using Dow::Dow;
    void SetRange(int low, int high);
    void SetPosition(int position);
    int Position() const;
};

}  // namespace Win
