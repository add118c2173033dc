/*
 * Lets the user pick a folder from a tree that is filled as it is opened. RunFolderDialog runs a
 * FolderController, which adds the root and then opens the tree along the start path. Each tree
 * item carries its folder's full path as its key; listing, name matching and the final answer all
 * read that key and not the label. Expanding an item lists its folder and collapsing it drops the
 * children, so the tree holds only what has been opened. OK copies the selected key into the
 * controller, from where the caller gets it.
 */
#include "Kiv/src/Preferences/FolderDialog.h"

#include <vector>

#include "Kiv/src/Preferences/DisplayName.h"
#include "Kiv/src/Preferences/SubFolders.h"
#include "WinLib2/Text.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/Shell.h"

namespace {

constexpr char16_t kRootFolder[] = u"/";

// The parts of path between "/"s, the empty ones included.
std::vector<std::u16string_view> PathParts(std::u16string_view path) {
    std::vector<std::u16string_view> parts;
    // "a/b" gives "a" and "b", and "a/" gives "a" and an empty part. After a closing "/" from
    // equals the length, which substr accepts, so the last part is then empty.
    for (std::size_t from = 0;;) {
        const std::size_t slash = path.find(u'/', from);
        parts.push_back(path.substr(from, slash == std::u16string_view::npos ? slash : slash - from));
        if (slash == std::u16string_view::npos)
            return parts;
        from = slash + 1;
    }
}

// Outlives the dialog's window: the start path goes in through the constructor, and Folder is read
// after the modal run has ended.
class FolderController : public Win::DialogController {
public:
    FolderController(std::u16string_view prompt, std::u16string_view start)
        : _prompt(prompt), _start(start) {}

    const std::u16string& Folder() const { return _folder; }

    bool OnInitDialog() override {
        Win::InitDialog(Window(), true, false);
        Window().Child(kFolderPromptId).SetText(_prompt);
        const Win::TreeItem root = AddFolder(Win::kNoTreeItem, kRootFolder);
        SelectStart(root);
        return true;
    }

    bool OnCommand(int id) override {
        if (id != Win::kIdOk)
            return false;
        const Win::TreeItem selected = Tree().SelectedItem();
        // The path is copied before EndDialog, while the tree can still be asked.
        _folder = selected == Win::kNoTreeItem ? std::u16string() : Tree().ItemKey(selected);
        EndDialog(Win::kIdOk);
        return true;
    }

    bool OnControl(const Win::Notification& notification) override {
        if (notification.id != kFolderTreeId || notification.code != Win::kTvnItemExpanded)
            return false;
        // An expansion fills the item and a collapse empties it.
        if (notification.subItem == Win::kTveExpand)
            ListOnce(notification.item);
        else
            Forget(notification.item);
        return true;
    }

private:
    Win::TreeView Tree() const { return Win::TreeView(Window().Child(kFolderTreeId).Handle()); }

    // Adds one folder with its full path as the key. HasSubFolder decides whether the item can be
    // expanded, so its children need not be listed yet.
    Win::TreeItem AddFolder(Win::TreeItem parent, const std::u16string& path) {
        Win::TreeView tree = Tree();
        const Win::TreeItem item =
            tree.InsertItem(parent, DisplayNameOf(path), path, Win::TreeView::Placement::eSorted);
        tree.SetItemIconOfFile(item, path);
        tree.SetHasChildren(item, HasSubFolder(path));
        return item;
    }

    // Lists the sub-folders of item unless it holds them already.
    void ListOnce(Win::TreeItem item) {
        Win::TreeView tree = Tree();
        // This makes repeated calls harmless: SelectStart lists an item before it expands it, and
        // an expansion notice for the same item then finds the children and adds none twice.
        if (!tree.Children(item).empty())
            return;
        Win::WaitCursor waiting;
        const std::u16string path = tree.ItemKey(item);
        const std::vector<std::u16string> names = SubFolderNames(path);
        for (const std::u16string& name : names)
            AddFolder(item, SubFolderPath(path, name));
        // The folder may have lost its sub-folders since AddFolder looked, so the item stops
        // offering an expansion.
        if (names.empty())
            tree.SetHasChildren(item, false);
    }

    // A collapsed item drops its children, so that the next expansion
    // lists the disk again; a selection among them moves to the item.
    void Forget(Win::TreeItem item) {
        Win::TreeView tree = Tree();
        // This has to be asked before the deletion, because IsBelow climbs through the parents of
        // the selected item.
        const bool selectionInside = IsBelow(tree.SelectedItem(), item);
        tree.DeleteChildren(item);
        if (selectionInside) {
            tree.SelectItem(Win::kNoTreeItem);
            tree.SelectItem(item);
        }
    }

    // Climbs from item's parent towards the root. An item does not count as below itself, so a
    // selected item that is collapsed keeps its selection untouched.
    bool IsBelow(Win::TreeItem item, Win::TreeItem ancestor) const {
        const Win::TreeView tree = Tree();
        for (Win::TreeItem at = tree.Parent(item); at != Win::kNoTreeItem; at = tree.Parent(at)) {
            if (at == ancestor)
                return true;
        }
        return false;
    }

    // The child of item whose folder is named name: the same name first,
    // else one that differs only in letter case.
    Win::TreeItem ChildNamed(Win::TreeItem item, std::u16string_view name) const {
        const Win::TreeView tree = Tree();
        Win::TreeItem alike = Win::kNoTreeItem;
        for (Win::TreeItem child : tree.Children(item)) {
            const std::u16string childName = DisplayNameOf(tree.ItemKey(child));
            if (childName == name)
                return child;
            // Only the first near match is kept while the search goes on for an exact one: among
            // "music" and "Music", the name "Music" passes over the first and returns the second.
            if (alike == Win::kNoTreeItem && Win::EqualNoCase(childName, name))
                alike = child;
        }
        return alike;
    }

    // Walks the start path from the root, part by part, as far as its
    // folders exist, and selects the deepest one found.
    void SelectStart(Win::TreeItem root) {
        // The first character is dropped as the root's "/", so a start path that is not empty must
        // be absolute. Both "" and "/" leave nothing to walk and select the root.
        const std::u16string_view walked =
            _start.empty() ? std::u16string_view() : std::u16string_view(_start).substr(1);
        Win::TreeItem deepest = root;
        if (!walked.empty()) {
            deepest = Win::kNoTreeItem;
            Win::TreeItem at = root;
            // "/a/b/" gives the parts "a", "b" and an empty one. The empty part matches no child,
            // so the walk ends there with b as the deepest folder. Each item is listed before its
            // child is looked for, since children exist only after listing.
            for (std::u16string_view part : PathParts(walked)) {
                ListOnce(at);
                Tree().Expand(at);
                at = ChildNamed(at, part);
                if (at == Win::kNoTreeItem)
                    break;
                deepest = at;
            }
        }
        if (deepest == Win::kNoTreeItem)
            return;
        Tree().SelectItem(deepest);
        Tree().EnsureVisible(deepest);
    }

    std::u16string _prompt;
    std::u16string _start;
    std::u16string _folder;
};

}  // namespace

Win::DialogTemplate FolderTemplate() {
    using Win::ControlClass;
    Win::DialogTemplate dialog;
    dialog.id = kFolderDialogId;
    dialog.title = u"Select folder";
    dialog.rect = {0, 0, 160, 180};
    // Each rectangle gives left, top, right and bottom, not a size: the tree from {4, 38} to {156,
    // 176} is 152 wide and 138 high.
    dialog.items = {
        {ControlClass::eStatic, kFolderPromptId, u"", {4, 16, 156, 36}, 0},
        {ControlClass::eTreeView, kFolderTreeId, u"", {4, 38, 156, 176}, 0},
    };
    return dialog;
}

bool RunFolderDialog(Win::Dow owner, std::u16string_view prompt, std::u16string_view start,
                     std::u16string& folder) {
    FolderController controller(prompt, start);
    Win::ErrorHolder err;
    // A dialog that could not be run ends here like a cancelled one; err is not passed on.
    if (Win::RunModalDialog(owner, FolderTemplate(), controller, err) != Win::kIdOk)
        return false;
    folder = controller.Folder();
    return true;
}
