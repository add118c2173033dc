// More of the main window's commands as a person meets them: the banner and
// Read channel starting the browser, the browser cache items of the menu,
// export into the chosen folder whatever the channel's name, import of
// files of any bytes, exit, and the data folder that cannot be made.
#include <gtest/gtest.h>
#include <signal.h>

#include "ChildProgram.h"
#include "Kiv/src/App/CommandIds.h"
#include "Kiv/src/App/MainMenu.h"
#include "Kiv/src/ListView/TableView.h"
#include "KivWindowFixture.h"
#include "Platform/Files/BrowserCacheLocation.h"
#include "Platform/WindowMessages/PostMessage.h"
#include "Shared/src/Protocol/BrowserAddress.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/Shell.h"

namespace test {
namespace {

// The tests drive the main window's controller in process: they store channels, open the window,
// send it a command or a pointer or key message, and check what that left in the registry, on
// disk, in the list and in the message boxes. Whatever a command reads, such as the cache path, a
// scratch folder or the answer to a dialog, has to be in place before the command is sent. A
// started browser is a window of its own, found by its class, so its tests wait for it with a time
// limit.
class CommandsTest : public KivWindowTest {
protected:
    // The browser is closed while the fixture still stands, because closing it posts a message and
    // pumps. Without a browser window this step returns at once.
    void TearDown() override {
        CloseBrowser();
        KivWindowTest::TearDown();
    }
    // Settles after the command, so that work it left in the message queue is done before the
    // checks. Tests that look only at what OnCommand changes directly, or that pump the loop
    // themselves, call OnCommand instead.
    void Command(MainController& kiv, int id) {
        kiv.OnCommand(id, false);
        Settle();
    }
    // The address that the started browser shows, once it shows one.
    std::u16string BrowserAddress() {
        std::u16string address;
        // The wait ends after a minute at the latest. The address is then whatever the last read
        // left, and the caller's comparison reports the failure.
        PumpUntil([&] { return ReadBrowserAddress(address); }, std::chrono::milliseconds(60000));
        return address;
    }
    void CloseBrowser() {
        if (!Platform::FindWindowByClass(kBrowserWindowClass))
            return;
        Win::ErrorHolder err;
        Platform::PostMessageToClass(kBrowserWindowClass, {0x0010, 0, 0}, err);
        // Posting does not wait for the window to go, so messages are pumped until its class is no
        // longer found, for up to 30 seconds.
        PumpUntil([] { return !Platform::FindWindowByClass(kBrowserWindowClass); }, std::chrono::milliseconds(30000));
    }
    // A test that never calls this runs without a browser cache. A failed ASSERT leaves only this
    // helper: the test goes on with the failure recorded.
    void SetCachePath(const std::string& path) {
        Win::SimpleKey key;
        ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Platform::kCacheContentKey), Win::KeyCreation::eFailed);
        ASSERT_TRUE(key.SetText(Platform::kCachePathValue, Win::ToWide(path)));
    }
    bool Setting(const char16_t* name) {
        Win::SimpleKey key;
        std::uint32_t value = 0;
        // A missing key, a missing value and a stored 0 all read as false.
        return key.Open(Win::Registry::kLocalMachine, Win::kKivKey) && key.QueryNumber(name, value) && value;
    }
    // A folder of the test's own beside the runtime folder.
    std::filesystem::path Scratch(const std::string& name) {
        // With a runtime folder /t/run, the name "cache" gives /t/scratch/cache. Only the scratch
        // folder itself is made here; the caller makes what it names. An empty name gives the
        // scratch folder.
        std::filesystem::path scratch = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")).parent_path() / "scratch";
        std::filesystem::create_directories(scratch);
        return scratch / name;
    }
};

#ifdef KIV_BROWSER_TESTS
TEST_F(CommandsTest, ATapOnTheBannerOpensTheIndexInTheBrowser) {
    // Chromium refuses to start as root with its sandbox on. The variable is set before the tap so
    // that the browser started by it inherits it.
    if (getuid() == 0)
        setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox", 1);
    AddStoredChannel(u"A");
    MainController& kiv = Open();
    kiv.OnLButtonDown(120, 20, Win::kMkLButton);
    EXPECT_EQ(BrowserAddress(), u"kiv:index");
}

TEST_F(CommandsTest, ReadChannelOpensTheChannelsStartPageInTheStore) {
    if (getuid() == 0)
        setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox", 1);
    ChannelId id = AddStoredChannel(u"A", u"http://news.site.test/today/");
    MainController& kiv = Open();
    TableView& list = *kiv.Rows().List();
    list.OnKeyDown(Win::kVkDown, 0);
    ASSERT_EQ(kiv.Rows().Selected(), 0);
    ASSERT_EQ(id, 1u);
    list.OnLButtonDblClk(80, 12, Win::kMkLButton);  // a double tap on the row's text
    // The address is the identifier in eight digits, then the channel's URL without its scheme.
    EXPECT_EQ(BrowserAddress(), u"kiv:/00000001/news.site.test/today/");
}

#endif  // KIV_BROWSER_TESTS

TEST_F(CommandsTest, WithoutABrowserCacheItsItemsAreSwitchedOffAndGrayed) {
    AddStoredChannel(u"A");
    MainController& kiv = Open();
    kiv.OnCommand(kCmdClearCacheOnExit, false);
    // The setting has to be on first; otherwise the check below that opening the menu turns it off
    // would prove nothing.
    ASSERT_TRUE(Setting(u"Clear Pie Cache On Exit"));
    Win::Menu menu = kiv.Bar().PopupMenuAt(kMenuButtonIndex);
    kiv.OnInitMenuPopup(menu, kMenuButtonIndex, false);
    EXPECT_FALSE(Setting(u"Clear Pie Cache On Exit"));
    EXPECT_FALSE(menu.IsItemEnabled(kCmdClearCacheOnExit));
    EXPECT_FALSE(menu.IsItemEnabled(kCmdClearCacheAfterSync));
    EXPECT_EQ(menu.ItemText(kCmdCacheSize), u"Current size:  0.00 B");
}

TEST_F(CommandsTest, TheCacheSizeCountsTheFilesOfItsSubFoldersAndNowClearsThem) {
    std::filesystem::path cache = Scratch("cache");
    std::filesystem::create_directories(cache / "a");
    WriteWholeFile(cache / "a" / "one", std::string(1024, 'x'));
    WriteWholeFile(cache / "a" / "two", std::string(512, 'x'));
    // This file lies directly in the cache folder, so it is neither counted nor cleared. The two
    // in the sub-folder make 1024 + 512 = 1536 bytes, shown as 1.50 kB; with these 100 bytes it
    // would be 1.60.
    WriteWholeFile(cache / "kept", std::string(100, 'x'));
    SetCachePath(cache.string());
    AddStoredChannel(u"A");
    MainController& kiv = Open();
    Win::Menu menu = kiv.Bar().PopupMenuAt(kMenuButtonIndex);
    kiv.OnCommand(kCmdClearCacheAfterSync, false);
    kiv.OnInitMenuPopup(menu, kMenuButtonIndex, false);
    EXPECT_TRUE(menu.IsItemEnabled(kCmdClearCacheOnExit));
    EXPECT_TRUE(menu.IsItemChecked(kCmdClearCacheAfterSync));
    EXPECT_FALSE(menu.IsItemChecked(kCmdClearCacheOnExit));
    EXPECT_EQ(menu.ItemText(kCmdCacheSize), u"Current size:  1.50 kB");
    Command(kiv, kCmdClearCacheNow);
    EXPECT_FALSE(std::filesystem::exists(cache / "a"));
    EXPECT_TRUE(std::filesystem::exists(cache / "kept"));
}

TEST_F(CommandsTest, ExportWritesOnlyInsideTheChosenFolderWhateverTheName) {
    std::u16string name = u"../..//etc\u0001/passwd";
    AddStoredChannel(name);
    MainController& kiv = Open();
    kiv.Rows().SetChecked(0, true);
    std::filesystem::path chosen = Scratch("chosen");
    std::filesystem::create_directories(chosen);
    WhenDialogRuns([&](Win::Dow dialog) { ChooseFolder(dialog, chosen); });
    Command(kiv, kCmdExportSettings);
    EXPECT_TRUE(boxes.empty()) << Win::ToNarrow(boxes.empty() ? u"" : boxes[0].text);
    std::vector<std::string> written;
    // The search covers the whole scratch folder, so a file written beside the chosen folder is
    // found too. One that climbed further out would leave the count at 0 and fail the next check.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Scratch("")))
        if (entry.is_regular_file())
            written.push_back(entry.path().lexically_relative(Scratch("")).string());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].rfind("chosen/", 0), 0u) << written[0];
    std::string text = ReadWholeFile(chosen / std::filesystem::path(written[0]).filename());
    EXPECT_EQ(text.rfind("KivChannelInfo10\r\n", 0), 0u);
}

TEST_F(CommandsTest, ImportOfFilesOfAnyBytesReportsTheFailuresOnce) {
    AddStoredChannel(u"A");
    MainController& kiv = Open();
    std::filesystem::path documents = Scratch("Documents");
    std::filesystem::create_directories(documents / "Kiv");
    setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    WriteWholeFile(documents / "Kiv" / "good.kiv", "KivChannelInfo10\r\nname: Imported\r\nurl: http://127.0.0.1:9/i/\r\n");
    // The length is passed because the bytes start with a zero, at which a plain C string would
    // end and leave the file empty.
    WriteWholeFile(documents / "Kiv" / "garbage.kiv", std::string("\x00\xff\x01KivChannel\n\n\x7f", 15));
    WhenDialogRuns(ImportEveryListedFile);
    Command(kiv, kCmdImportSettings);
    // Unset before the first ASSERT, which could end the test early and leave the variable to
    // later tests.
    unsetenv("XDG_DOCUMENTS_DIR");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"Import");
    EXPECT_EQ(boxes[0].text, u"Failed to import some channels");
    // One row was there before and one comes from the good file: the bad file does not stop the
    // other's import.
    ASSERT_EQ(kiv.Rows().Count(), 2);
    EXPECT_EQ(kiv.Rows().List()->TextOf(1, 0), u"Imported");
}

TEST_F(CommandsTest, MoveDataFilesMovesTheStoreAndTheListStays) {
    AddStoredChannel(u"A");
    MainController& kiv = Open();
    std::filesystem::path moved = Scratch("moved");
    std::filesystem::create_directories(moved);
    WhenDialogRuns([&](Win::Dow dialog) { ChooseFolder(dialog, moved); });
    Command(kiv, kCmdMoveData);
    EXPECT_TRUE(boxes.empty());
    // A newly made store object takes its folder from the registry, so this shows that the move
    // was recorded there and not just in the open window.
    KivDb db;
    EXPECT_EQ(Win::ToNarrow(db.DataFolder()), moved.string());
    EXPECT_EQ(kiv.Rows().Count(), 1);
}

TEST_F(CommandsTest, ExitClosesTheWindowAndEndsTheLoop) {
    AddStoredChannel(u"A");
    MainController& kiv = Open();
    kiv.OnCommand(kCmdExit, false);
    Win::ErrorHolder err;
    EXPECT_EQ(Win::MsgLoop().Pump(err), 0);  // the window's end asked the loop to end
    WindowEnded();
    EXPECT_FALSE(err);
    EXPECT_FALSE(Platform::FindWindowByClass(u"KivClass"));
}

TEST_F(CommandsTest, AWindowWhoseDataFolderCannotBeMadeIsNotCreated) {
    // A regular file stands where the data folder's parent should be, so making the folder fails
    // even for root, whom permissions would not stop.
    std::filesystem::path file = Scratch("a-file");
    WriteWholeFile(file, "x");
    Win::SimpleKey key;
    ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
    ASSERT_TRUE(key.SetText(u"Data Folder", Win::ToWide((file / "data").string())));
    MainControllerFactory factory(u"");
    Win::ErrorHolder err;
    Win::Dow window = CreateMainWindow(factory, err);
    EXPECT_FALSE(window);
    // The failure is told twice: the caller gets the general error, while the message box gives
    // the cause and has no owner, as no window came to be.
    EXPECT_STREQ(Win::ToNarrow(err.Text()).c_str(), "TopMaker::Create: failed to create a window");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"Exception");
    EXPECT_EQ(boxes[0].text, u"Failed to create data folder");
    EXPECT_EQ(boxes[0].owner, nullptr);
}

}  // namespace
}  // namespace test
