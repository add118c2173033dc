// The open-file and folder dialogs: answered by the test's answerer, and
// the real dialog driven as a person would, offscreen.
#ifdef KIV_ART_TESTS

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>

#include "ArtSupport.h"
#include "TestSupport.h"
#include "WinLib2/Window/Shell.h"

namespace {

// Each test gets a fresh temporary folder with two names that match *.kiv and one that does not. A
// test that calls Answer never sees a dialog; the others leave the answerer unset and drive the
// real one.
class FileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteWholeFile(_folder.Path() / "news.kiv", "x");
        test::WriteWholeFile(_folder.Path() / "sport.kiv", "x");
        // Must stay out of the dialog's list: the test that picks a file expects only the two .kiv
        // names.
        test::WriteWholeFile(_folder.Path() / "notes.txt", "x");
    }
    // The answerer is set through a free function and its lambda holds this, so it must be removed
    // before the fixture is destroyed. The tests with a real dialog also need it unset.
    void TearDown() override { Win::SetFileDialogAnswerer(nullptr); }

    // The answerer answers with answer (or cancels) and notes the prompt.
    void Answer(bool chosen, std::vector<std::u16string> answer) {
        // answer is captured by copy because the lambda runs after Answer has returned.
        Win::SetFileDialogAnswerer(
            [this, chosen, answer](std::u16string_view prompt, std::vector<std::u16string>& out) {
                _prompts.emplace_back(prompt);
                // Filled even when chosen is false, so that the cancelled round can show that
                // "/ignored" does not reach the caller.
                out = answer;
                return chosen;
            });
    }

    test::TempFolder _folder;
    std::vector<std::u16string> _prompts;
};

TEST_F(FileDialogsTest, TheAnswerersChoiceIsTheAnswer) {
    const std::u16string news = _folder.Wide("news.kiv");
    const std::u16string sport = _folder.Wide("sport.kiv");
    Answer(true, {news});
    std::u16string path;
    EXPECT_TRUE(Win::AskOpenFile(Win::Dow(), u"Channel settings", u"*.kiv", path));
    EXPECT_EQ(path, news);

    Answer(true, {news, sport});
    std::vector<std::u16string> paths;
    EXPECT_TRUE(Win::AskOpenFiles(Win::Dow(), u"Channel settings", u"*.kiv", paths));
    EXPECT_EQ(paths, (std::vector<std::u16string>{news, sport}));

    Answer(true, {_folder.Wide()});
    std::u16string folder;
    EXPECT_TRUE(Win::AskFolder(Win::Dow(), u"Choose the data folder", u"", folder));
    EXPECT_EQ(folder, _folder.Wide());

    // One prompt for each of the three calls, in call order, which shows that all three functions
    // ask the same answerer.
    EXPECT_EQ(_prompts, (std::vector<std::u16string>{u"Channel settings", u"Channel settings",
                                                     u"Choose the data folder"}));
}

TEST_F(FileDialogsTest, CancelledOrEmptyAnswersChooseNothing) {
    // The first round cancels although a path is filled in; the second accepts with an empty list.
    // Both must return false and leave the caller's string at "before".
    for (bool chosen : {false, true}) {
        Answer(chosen, chosen ? std::vector<std::u16string>{} : std::vector<std::u16string>{u"/ignored"});
        std::u16string path = u"before";
        EXPECT_FALSE(Win::AskOpenFile(Win::Dow(), u"Channel settings", u"*.kiv", path));
        EXPECT_EQ(path, u"before");
        std::u16string folder = u"before";
        EXPECT_FALSE(Win::AskFolder(Win::Dow(), u"Folder", u"", folder));
        EXPECT_EQ(folder, u"before");
        std::vector<std::u16string> paths;
        EXPECT_FALSE(Win::AskOpenFiles(Win::Dow(), u"Channel settings", u"*.kiv", paths));
    }
}

TEST_F(FileDialogsTest, APersonPicksAFileInTheDialog) {
    // A failed ASSERT inside the lambda below only leaves the lambda, with the dialog still open.
    // The watchdog then closes it, so that AskOpenFile can return.
    test::Watchdog watchdog;
    QStringList filters;
    QStringList shown;
    // Has to exist before AskOpenFile is called, since that call returns only when the dialog
    // closes. Its timer fires from the dialog's own loop.
    test::WhenOpen pick(test::WhenOpen::eModal, [&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        dialog->setDirectory(QString::fromStdString(_folder.Narrow()));
        // What the dialog lists, once its model has read the folder.
        auto* view = dialog->findChild<QListView*>("listView");
        ASSERT_NE(view, nullptr);
        // The result is not looked at here: if the list is still short after 5 seconds, the
        // comparison of shown at the end fails. Each pass starts from an empty list, so names from
        // an earlier pass are not counted twice.
        test::ProcessEventsUntil(
            [&] {
                shown.clear();
                for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                    shown << view->model()->index(row, 0, view->rootIndex()).data().toString();
                return shown.size() >= 2;
            },
            5000);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText("sport.kiv");
        // QFileDialog declares accept as protected, while in QDialog it is public and virtual.
        // Calling through the base therefore still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();  // the Open button's slot
    });
    std::u16string path;
    EXPECT_TRUE(Win::AskOpenFile(Win::Dow(), u"Channel settings", u"*.kiv", path));
    EXPECT_EQ(path, _folder.Wide("sport.kiv"));
    // The prompt and the pattern together make the single name filter.
    EXPECT_EQ(filters, QStringList{"Channel settings (*.kiv)"});
    // The dialog sorts its view while it fills it; what it lists counts.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"news.kiv", "sport.kiv"}));
}

TEST_F(FileDialogsTest, APersonCancelsTheDialog) {
    test::Watchdog watchdog;
    test::WhenOpen cancel(test::WhenOpen::eModal,
                          [](QWidget* window) { qobject_cast<QDialog*>(window)->reject(); });
    std::vector<std::u16string> paths;
    EXPECT_FALSE(Win::AskOpenFiles(Win::Dow(), u"Channel settings", u"*.kiv", paths));
    EXPECT_TRUE(paths.empty());
}

TEST_F(FileDialogsTest, TheFolderDialogStartsWhereAskedAndShowsItsPrompt) {
    test::Watchdog watchdog;
    QString title;
    QString startedIn;
    // Accepts without choosing anything, so the folder returned has to be the one the dialog
    // started in.
    test::WhenOpen accept(test::WhenOpen::eModal, [&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        startedIn = dialog->directory().absolutePath();
        static_cast<QDialog*>(dialog)->accept();  // the Open button's slot
    });
    std::u16string folder;
    EXPECT_TRUE(Win::AskFolder(Win::Dow(), u"Choose the data folder", _folder.Wide(), folder));
    EXPECT_EQ(title, "Choose the data folder");
    EXPECT_EQ(startedIn, QString::fromStdString(_folder.Narrow()));
    EXPECT_EQ(folder, _folder.Wide());
}

TEST_F(FileDialogsTest, TheFolderDialogStartsAtHomeWithoutAStart) {
    test::Watchdog watchdog;
    QString startedIn;
    // Only the starting folder matters here, so it is read first and the dialog then cancelled.
    test::WhenOpen cancel(test::WhenOpen::eModal, [&](QWidget* window) {
        startedIn = qobject_cast<QFileDialog*>(window)->directory().absolutePath();
        qobject_cast<QDialog*>(window)->reject();
    });
    std::u16string folder;
    EXPECT_FALSE(Win::AskFolder(Win::Dow(), u"Folder", u"", folder));
    EXPECT_EQ(startedIn, QDir::homePath());
}

}  // namespace

#endif
