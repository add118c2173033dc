// The import list on a documents folder of the test's own: the ".kiv"
// files of its "Kiv" folder in character-code order, Select all and Select
// none, another folder chosen through the folder dialog, thousands of
// files, and the paths OK answers.

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "Kiv/src/Preferences/FolderDialog.h"
#include "Kiv/src/Preferences/ImportListDialog.h"
#include "PrefDlgFixture.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Messages.h"

namespace prefdlg {
namespace {

namespace fs = std::filesystem;

// The names run from channel-0.kiv to channel-4999.kiv.
constexpr int kFiles = 5000;

class ImportListDialogTest : public PrefDlgFixture {
protected:
    // The base class has made its temporary folder by now, so the path can be built from it here.
    ImportListDialogTest() : _kiv(folder.Path() / "Documents" / "Kiv") {
        fs::create_directories(_kiv);
        // Must be set before a dialog runs, since the dialog finds its first folder, "Kiv" below
        // the documents folder, through it.
        setenv("XDG_DOCUMENTS_DIR", folder.Narrow("Documents").c_str(), 1);
    }
    // The folder is removed with the fixture, so the variable must not go on naming it in later
    // tests of the same process.
    ~ImportListDialogTest() override { unsetenv("XDG_DOCUMENTS_DIR"); }

    void AddFiles(const fs::path& where, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            test::WriteWholeFile(where / name, "KivChannelInfo10\n");
        }
    }

    static Win::ListView ListOf(Win::Dow dialog) {
        return Win::ListView(dialog.Child(kImportFileListId).Handle());
    }
    static void Click(Win::Dow dialog, int id) { Win::Button(dialog.Child(id).Handle()).Click(); }

    // The file names from the top row down, so comparing them checks the order as well.
    static std::vector<std::u16string> Rows(Win::Dow dialog) {
        const Win::ListView list = ListOf(dialog);
        std::vector<std::u16string> rows;
        for (int row = 0; row < list.ItemCount(); ++row) {
            rows.push_back(list.ItemText(row, 0));
        }
        return rows;
    }

    static int CheckedCount(Win::Dow dialog) {
        const Win::ListView list = ListOf(dialog);
        int checked = 0;
        for (int row = 0; row < list.ItemCount(); ++row) {
            checked += list.IsItemChecked(row) ? 1 : 0;
        }
        return checked;
    }

    // The empty name is handled apart because joining a path with "" would add a slash:
    // "Documents/Kiv" would become "Documents/Kiv/", which no longer equals the keys and paths the
    // dialogs use.
    std::u16string KivFolder(const std::string& name = "") const {
        return Win::ToWide((name.empty() ? _kiv : _kiv / name).string());
    }

    // Runs the list with step; answers the paths OK gave.
    std::vector<std::u16string> Run(std::function<void(Win::Dow)> step, bool expectOk = true) {
        // The step has to be handed over first: the call that runs the dialog does not return
        // until the dialog has ended.
        WhenRunning(std::move(step));
        // A mark no dialog would answer. It tells an OK with nothing checked, which empties the
        // list, from a cancel, which leaves it alone.
        std::vector<std::u16string> paths{u"<untouched>"};
        EXPECT_EQ(RunImportListDialog(Win::Dow(), paths), expectOk);
        return paths;
    }

    fs::path _kiv;
};

// Character codes decide: capitals before small letters, a path before
// the longer ones it begins; files of other kinds and folders stay out.
TEST_F(ImportListDialogTest, TheDocumentsFoldersKivFilesAreListedSortedAndUnchecked) {
    // "Zeta" comes first because Z (90) is less than a (97), and "a.kiv" before "a.kiv.kiv".
    // "a.KIV" is left out, so the ending is compared with regard to case.
    AddFiles(_kiv, {"news.kiv", "b.kiv", "a.kiv.kiv", "a.kiv", "Zeta.kiv", "notes.txt", "a.KIV"});
    // A folder whose name ends like a file's must not become a row.
    fs::create_directories(_kiv / "folder.kiv");
    const std::vector<std::u16string> paths = Run([&](Win::Dow dialog) {
        // The label for the documents folder ends in a slash, while a folder taken from the folder
        // dialog is shown without one.
        EXPECT_EQ(dialog.Child(kImportFolderLabelId).Text(), KivFolder() + u"/");
        EXPECT_EQ(Rows(dialog),
                  (std::vector<std::u16string>{u"Zeta.kiv", u"a.kiv", u"a.kiv.kiv", u"b.kiv", u"news.kiv"}));
        EXPECT_EQ(CheckedCount(dialog), 0);
        const Win::ListView list = ListOf(dialog);
        // Room for the vertical scroll bar is kept even though five rows may not need it, so its
        // appearance does not push the column beyond the visible width.
        EXPECT_EQ(list.ColumnWidth(0), list.ClientRect().Width() - Win::ListView::ScrollBarWidth() - 2);
        Screenshot(dialog, "import-list");
        PressDone(dialog);
    });
    // Nothing checked, nothing imported.
    EXPECT_TRUE(paths.empty());
}

TEST_F(ImportListDialogTest, SelectAllAndSelectNoneDecideWhatOkAnswers) {
    AddFiles(_kiv, {"c.kiv", "a.kiv", "b.kiv"});
    // The three runs share the files but open a new dialog each time, so checks from one run do
    // not reach the next.
    EXPECT_EQ(Run([](Win::Dow dialog) {
                  Click(dialog, kImportSelectAllId);
                  EXPECT_EQ(CheckedCount(dialog), 3);
                  PressDone(dialog);
              }),
              (std::vector<std::u16string>{KivFolder("a.kiv"), KivFolder("b.kiv"), KivFolder("c.kiv")}));
    // Selecting all first gives Select none something to clear; on a fresh list it would pass
    // without doing anything.
    EXPECT_TRUE(Run([](Win::Dow dialog) {
                    Click(dialog, kImportSelectAllId);
                    Click(dialog, kImportSelectNoneId);
                    EXPECT_EQ(CheckedCount(dialog), 0);
                    PressDone(dialog);
                }).empty());
    // Rows checked by hand, answered in list order.
    EXPECT_EQ(Run([](Win::Dow dialog) {
                  // Row 2 is checked before row 0, yet the answer is a.kiv and then c.kiv: the
                  // rows decide the order, not the clicks.
                  ListOf(dialog).SetItemChecked(2, true);
                  ListOf(dialog).SetItemChecked(0, true);
                  PressDone(dialog);
              }),
              (std::vector<std::u16string>{KivFolder("a.kiv"), KivFolder("c.kiv")}));
}

TEST_F(ImportListDialogTest, CancelAnswersNothing) {
    AddFiles(_kiv, {"a.kiv"});
    const std::vector<std::u16string> paths = Run(
        [](Win::Dow dialog) {
            // With a row checked there is something to answer, so the untouched list below shows
            // that Cancel dropped it.
            Click(dialog, kImportSelectAllId);
            Click(dialog, Win::kIdCancel);
        },
        false);
    EXPECT_EQ(paths, std::vector<std::u16string>{u"<untouched>"});
}

TEST_F(ImportListDialogTest, AMissingFolderGivesAnEmptyList) {
    // The constructor made this folder; without it the dialog must still open, and Select all and
    // OK must cope with having no rows.
    fs::remove_all(_kiv);
    EXPECT_TRUE(Run([](Win::Dow dialog) {
                    EXPECT_EQ(ListOf(dialog).ItemCount(), 0);
                    Click(dialog, kImportSelectAllId);
                    PressDone(dialog);
                }).empty());
}

// "..." opens the folder dialog at the current folder; the folder chosen
// there replaces the list.
TEST_F(ImportListDialogTest, AnotherFolderChosenThroughTheFolderDialogReplacesTheList) {
    AddFiles(_kiv, {"old.kiv"});
    const fs::path other = folder.Path() / "Elsewhere";
    fs::create_directories(other);
    AddFiles(other, {"two.kiv", "one.kiv"});
    const std::u16string otherPath = Win::ToWide(other.string());
    const std::vector<std::u16string> paths = Run([&](Win::Dow dialog) {
        // This second step waits for the folder dialog and must be set before the button is
        // clicked, since the click returns only after that dialog has closed.
        WhenRunning([&](Win::Dow folderDialog) {
            EXPECT_NE(folderDialog, dialog);
            EXPECT_EQ(folderDialog.Child(kFolderPromptId).Text(),
                      u"Please, select a folder that contains Larkvale's configuration files.");
            Win::TreeView tree(folderDialog.Child(kFolderTreeId).Handle());
            // The folder dialog starts at the folder now listed, and its key has no slash at the
            // end although the label shows one.
            EXPECT_EQ(tree.ItemKey(tree.SelectedItem()), KivFolder());
            // Two steps up from "Kiv" lead past "Documents" to the test's own folder, which also
            // holds "Elsewhere".
            const Win::TreeItem documents = tree.Parent(tree.Parent(tree.SelectedItem()));
            tree.Expand(documents);
            for (Win::TreeItem child : tree.Children(documents)) {
                // If no child matched, the selection would stay on "Kiv" and the label check below
                // would fail.
                if (tree.ItemKey(child) == otherPath) {
                    tree.SelectItem(child);
                }
            }
            PressDone(folderDialog);
        });
        Click(dialog, kImportChooseFolderId);
        // Back from the click, the folder dialog is gone and the import list is again the
        // innermost dialog.
        EXPECT_EQ(Win::ActiveModalDialog(), dialog);
        EXPECT_EQ(dialog.Child(kImportFolderLabelId).Text(), otherPath);
        // old.kiv is gone: the rows are replaced, not added to.
        EXPECT_EQ(Rows(dialog), (std::vector<std::u16string>{u"one.kiv", u"two.kiv"}));
        Click(dialog, kImportSelectAllId);
        PressDone(dialog);
    });
    EXPECT_EQ(paths, (std::vector<std::u16string>{otherPath + u"/one.kiv", otherPath + u"/two.kiv"}));
}

// Thousands of files are listed, checked and answered in order within the
// watchdog's time.
TEST_F(ImportListDialogTest, ThousandsOfFilesAreListedAndImported) {
    std::vector<std::u16string> expected;
    // Written from the highest number down, so the order of creation cannot pass for the sorted
    // order.
    for (int number = kFiles - 1; number >= 0; --number) {
        const std::string name = "channel-" + std::to_string(number) + ".kiv";
        // Empty files are enough here, as they are listed by name.
        test::WriteWholeFile(_kiv / name, "");
        expected.push_back(KivFolder(name));
    }
    // Sorted by character code, not by number: channel-10.kiv comes before channel-2.kiv, and
    // channel-1.kiv before channel-10.kiv because "." (46) is less than "0" (48).
    std::sort(expected.begin(), expected.end());
    const std::vector<std::u16string> paths = Run([](Win::Dow dialog) {
        EXPECT_EQ(ListOf(dialog).ItemCount(), kFiles);
        Click(dialog, kImportSelectAllId);
        EXPECT_EQ(CheckedCount(dialog), kFiles);
        PressDone(dialog);
    });
    EXPECT_EQ(paths, expected);
}

}  // namespace
}  // namespace prefdlg
