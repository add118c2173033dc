#pragma once
// Menus: a template of items that makes a pop-up, the handle of a made menu
// through which items are checked, grayed and renamed, and a pop-up that is
// tracked at a point. User-interface thread only.

#include <string>
#include <string_view>
#include <vector>

#include "Base/Exception.h"
#include "WinLib2/Window/Dow.h"
#include "WinLib2/Window/Geometry.h"

namespace Win {

// One item: a command (id not 0), a separator (id 0, no text, no
// children) or a sub-menu (children).
struct MenuItem {
    int id = 0;
    std::u16string text;
    std::vector<MenuItem> children;
    bool grayed = false;
    bool checked = false;

    static MenuItem Command(int id, std::u16string text) { return {id, std::move(text), {}, false, false}; }
    static MenuItem Separator() { return {}; }
    static MenuItem SubMenu(std::u16string text, std::vector<MenuItem> children) {
        return {0, std::move(text), std::move(children), false, false};
    }
};

class MenuRep;  // the window system's own menu object

// The handle of a made menu; does not own it.
class Menu {
public:
    Menu() = default;
    explicit Menu(MenuRep* rep) : _rep(rep) {}
    explicit operator bool() const { return _rep != nullptr; }
    MenuRep* Rep() const { return _rep; }
    friend bool operator==(const Menu&, const Menu&) = default;

    // Items are found by command id anywhere below this menu.
    void CheckItem(int id, bool checked);
    bool IsItemChecked(int id) const;
    void EnableItem(int id, bool enabled);
    bool IsItemEnabled(int id) const;
    void SetItemText(int id, std::u16string_view text);
    std::u16string ItemText(int id) const;
    // The sub-menu at index among this menu's items (separators count).
    Menu SubMenu(int index) const;
    int ItemCount() const;

private:
    MenuRep* _rep = nullptr;
};

// A pop-up menu made from items, owned by this object.
class PopupMenu {
public:
    explicit PopupMenu(const std::vector<MenuItem>& items);
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    Menu Handle() const { return Menu(_rep); }
    // Shows the menu at screen point for owner and waits for the choice:
    // the chosen command's id, or 0 when the menu was dismissed.
    int Track(Dow owner, Point screenPoint);

private:
    MenuRep* _rep = nullptr;
};

// Writes a picture of window with menu drawn open over it at screenPoint,
// as a person sees a tracked pop-up, as a PNG file at path; no when it
// could not. For screenshots.
bool SaveMenuPicture(Menu menu, Dow window, Point screenPoint, const std::string& path);

}  // namespace Win
