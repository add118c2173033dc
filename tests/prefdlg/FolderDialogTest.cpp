// The folder dialog on folders of the test's own: the start path walked as
// far as its folders exist, folders listed when expanded and dropped when
// collapsed, folders that cannot be listed, and what OK answers.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "Kiv/src/Preferences/FolderDialog.h"
#include "PrefDlgFixture.h"
#include "WinLib2/Window/Messages.h"

namespace prefdlg {
namespace {

namespace fs = std::filesystem;

class FolderDialogTest : public PrefDlgFixture {
protected:
    FolderDialogTest() {
        for (const char* path : {"a/b", "a/Other", "c"}) {
            fs::create_directories(folder.Path() / path);
        }
    }

    static Win::TreeView TreeOf(Win::Dow dialog) {
        return Win::TreeView(dialog.Child(kFolderTreeId).Handle());
    }

    // The item for path among those in the tree now, or none.
    static Win::TreeItem ItemFor(const Win::TreeView& tree, const std::u16string& path,
                                 Win::TreeItem under = Win::kNoTreeItem) {
        for (Win::TreeItem child : tree.Children(under)) {
            if (tree.ItemKey(child) == path) {
                return child;
            }
            if (const Win::TreeItem found = ItemFor(tree, path, child)) {
                return found;
            }
        }
        return Win::kNoTreeItem;
    }

    static std::vector<std::u16string> ChildTexts(const Win::TreeView& tree, Win::TreeItem item) {
        std::vector<std::u16string> texts;
        for (Win::TreeItem child : tree.Children(item)) {
            texts.push_back(tree.ItemText(child));
        }
        return texts;
    }

    static std::u16string SelectedPath(Win::Dow dialog) {
        const Win::TreeView tree = TreeOf(dialog);
        const Win::TreeItem selected = tree.SelectedItem();
        return selected == Win::kNoTreeItem ? u"<none>" : tree.ItemKey(selected);
    }

    // Runs the dialog from start with step; answers the folder OK gave, or
    // "<cancelled>".
    std::u16string Run(std::u16string_view start, std::function<void(Win::Dow)> step) {
        WhenRunning(std::move(step));
        std::u16string chosen = u"<cancelled>";
        RunFolderDialog(Win::Dow(), u"Choose one", start, chosen);
        return chosen;
    }
};

// A start path whose end is gone selects its deepest existing folder.
TEST_F(FolderDialogTest, TheStartPathIsWalkedAsFarAsItsFoldersExist) {
    const std::u16string top = folder.Wide();
    struct Case {
        std::u16string start;
        std::u16string selected;
    };
    const Case cases[] = {
        {top + u"/a/b/gone", top + u"/a/b"},
        {top + u"/a/b/gone/deeper", top + u"/a/b"},
        {top + u"/a/b", top + u"/a/b"},
        {top + u"/a/b/", top + u"/a/b"},
        {top + u"/A/OTHER", top + u"/a/Other"},
        {top + u"/gone/a", top},
        {u"", u"/"},
        {u"/", u"/"},
        {u"/no-such-folder-anywhere/a", u"<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Win::ToNarrow(c.start));
        const std::u16string chosen = Run(c.start, [&](Win::Dow dialog) {
            EXPECT_EQ(SelectedPath(dialog), c.selected);
            PressDone(dialog);
        });
        EXPECT_EQ(chosen, c.selected == u"<none>" ? u"" : c.selected);
    }
}

TEST_F(FolderDialogTest, TheTreeShowsThePromptAndTheRootWithTheStartFolderInView) {
    const std::u16string start = folder.Wide() + u"/a/b";
    Run(start, [&](Win::Dow dialog) {
        EXPECT_EQ(dialog.Child(kFolderPromptId).Text(), u"Choose one");
        const Win::TreeView tree = TreeOf(dialog);
        const std::vector<Win::TreeItem> roots = tree.Children(Win::kNoTreeItem);
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(tree.ItemText(roots[0]), u"/");
        EXPECT_EQ(tree.ItemKey(roots[0]), u"/");
        // The folders above the start are open; the start itself is not.
        for (Win::TreeItem at = tree.Parent(tree.SelectedItem()); at; at = tree.Parent(at)) {
            EXPECT_TRUE(tree.IsExpanded(at)) << Win::ToNarrow(tree.ItemKey(at));
        }
        EXPECT_FALSE(tree.IsExpanded(tree.SelectedItem()));
        EXPECT_EQ(ChildTexts(tree, ItemFor(tree, folder.Wide("a"))),
                  (std::vector<std::u16string>{u"b", u"Other"}));
        Screenshot(dialog, "folder");
        PressDone(dialog);
    });
}

// Sub-folders (hidden ones too, files never) are listed when their folder
// opens, sorted without regard to case, and listed again after it closed.
TEST_F(FolderDialogTest, FoldersAreListedWhenExpandedAndForgottenWhenCollapsed) {
    const fs::path top = folder.Path() / "c";
    for (const char* name : {"b", "A/inner", "c", ".hidden"}) {
        fs::create_directories(top / name);
    }
    test::WriteWholeFile(top / "file.kiv", "");
    Run(Win::ToWide(top.string()), [&](Win::Dow dialog) {
        Win::TreeView tree = TreeOf(dialog);
        const Win::TreeItem item = tree.SelectedItem();
        EXPECT_TRUE(tree.HasChildren(item));
        EXPECT_TRUE(tree.Children(item).empty());
        tree.Expand(item);
        EXPECT_EQ(ChildTexts(tree, item), (std::vector<std::u16string>{u".hidden", u"A", u"b", u"c"}));
        EXPECT_TRUE(tree.HasChildren(ItemFor(tree, Win::ToWide((top / "A").string()))));
        EXPECT_FALSE(tree.HasChildren(ItemFor(tree, Win::ToWide((top / "b").string()))));

        fs::create_directories(top / "B2");
        tree.Collapse(item);
        EXPECT_TRUE(tree.Children(item).empty());
        tree.Expand(item);
        EXPECT_EQ(ChildTexts(tree, item), (std::vector<std::u16string>{u".hidden", u"A", u"b", u"B2", u"c"}));
        PressDone(dialog);
    });
}

TEST_F(FolderDialogTest, CollapsingAboveTheSelectionSelectsTheCollapsedFolder) {
    const std::u16string chosen = Run(folder.Wide("a/b"), [&](Win::Dow dialog) {
        Win::TreeView tree = TreeOf(dialog);
        const Win::TreeItem a = ItemFor(tree, folder.Wide("a"));
        tree.Collapse(a);
        EXPECT_EQ(tree.SelectedItem(), a);
        EXPECT_EQ(ItemFor(tree, folder.Wide("a/b")), Win::kNoTreeItem);
        PressDone(dialog);
    });
    EXPECT_EQ(chosen, folder.Wide("a"));
}

// A folder that went away (here: became a file) after it was listed shows
// no children when opened, and can still be chosen.
TEST_F(FolderDialogTest, AFolderThatCannotBeListedShowsNoChildren) {
    const std::u16string chosen = Run(folder.Wide("a/b"), [&](Win::Dow dialog) {
        Win::TreeView tree = TreeOf(dialog);
        const Win::TreeItem a = ItemFor(tree, folder.Wide("a"));
        tree.Collapse(a);
        fs::remove_all(folder.Path() / "a");
        test::WriteWholeFile(folder.Path() / "a", "now a file");
        EXPECT_TRUE(tree.HasChildren(a));
        tree.Expand(a);
        EXPECT_TRUE(tree.Children(a).empty());
        EXPECT_FALSE(tree.HasChildren(a));
        PressDone(dialog);
    });
    EXPECT_EQ(chosen, folder.Wide("a"));
}

// Without the right to read it (the superuser has it always).
TEST_F(FolderDialogTest, AFolderWithoutReadPermissionEndsTheStartWalk) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser reads every folder";
    }
    fs::create_directories(folder.Path() / "locked/inner");
    ASSERT_EQ(chmod(folder.Narrow("locked").c_str(), 0), 0);
    const std::u16string chosen = Run(folder.Wide("locked/inner"), [&](Win::Dow dialog) {
        EXPECT_EQ(SelectedPath(dialog), folder.Wide("locked"));
        Win::TreeView tree = TreeOf(dialog);
        EXPECT_FALSE(tree.HasChildren(tree.SelectedItem()));
        PressDone(dialog);
    });
    chmod(folder.Narrow("locked").c_str(), 0700);
    EXPECT_EQ(chosen, folder.Wide("locked"));
}

TEST_F(FolderDialogTest, CancelAnswersNo) {
    std::u16string chosen = u"unchanged";
    WhenRunning([](Win::Dow dialog) { dialog.Post(Win::kWmClose); });
    EXPECT_FALSE(RunFolderDialog(Win::Dow(), u"Choose one", folder.Wide(), chosen));
    EXPECT_EQ(chosen, u"unchanged");
}

}  // namespace
}  // namespace prefdlg
