// Pictures of what a person sees, saved as PNG files into the folder that
// LARKVALE_SCREENSHOTS names (the test command gives the build folder), so
// that anyone can look at them. Without the variable the windows are still
// made and drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "KivWindowFixture.h"
#include "Kiv/src/ListView/TableView.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/PopupMenuAnswerer.h"
#include "WinLib2/Window/Shell.h"

namespace test {
namespace {

// Makes windows in a known state and has them drawn into PNG files. The tests check that a picture
// could be saved, not how it looks. A picture goes to the named folder and stays there, or to the
// temporary folder, from which it is removed.
class ScreenshotTest : public KivWindowTest {
protected:
    void Save(Win::Dow window, const char* name) {
        const char* folder = std::getenv("LARKVALE_SCREENSHOTS");
        // An empty variable counts as not set; otherwise the picture would land in the current
        // folder.
        std::filesystem::path path = folder && *folder ? std::filesystem::path(folder) / name
                                                        : std::filesystem::temp_directory_path() / name;
        EXPECT_TRUE(Win::SaveWindowPicture(window, path.string()));
        if (!folder || !*folder)
            std::filesystem::remove(path);
    }
};

TEST_F(ScreenshotTest, MainWindowWithChannelsOneOfThemFailed) {
    AddStoredChannel(u"Larkvale news", u"http://127.0.0.1:9/news/");
    ChannelId failed = AddStoredChannel(u"Weather", u"http://127.0.0.1:9/weather/");
    AddStoredChannel(u"A channel with a name far too long for its column", u"http://127.0.0.1:9/long/");
    // Relies on a fresh store giving the ids 1, 2 and 3. The failed channel is skipped and keeps
    // the flag that every new channel starts with.
    for (ChannelId id = 1; id <= 3; ++id) {
        if (id == failed)
            continue;
        KivDb db;
        ChannelInfo settings;
        Win::ErrorHolder err;
        db.LoadChannel(id, settings, err);
        settings.SetFlags(kFlagNotSynchronized, FlagState::eOff);
        db.SaveChannel(id, settings, err);
    }
    MainController& kiv = Open();
    // Changes the first row's check box and then selects that row with the Down key, so that the
    // picture shows both.
    kiv.Rows().Toggle(0);
    kiv.Rows().List()->OnKeyDown(Win::kVkDown, 0);
    Settle();
    Save(Window(), "kiv-main-window.png");
}

TEST_F(ScreenshotTest, ContextMenuOfAChannel) {
    AddStoredChannel(u"Larkvale news", u"http://127.0.0.1:9/news/");
    AddStoredChannel(u"Weather", u"http://127.0.0.1:9/weather/");
    MainController& kiv = Open();
    TableView& list = *kiv.Rows().List();
    int y = list.Window().WindowRect().top + 12;
    (void)y;
    // The path is worked out here as in Save, because a menu is drawn by a call of its own.
    const char* folder = std::getenv("LARKVALE_SCREENSHOTS");
    std::filesystem::path path = folder && *folder ? std::filesystem::path(folder) / "kiv-context-menu.png"
                                                    : std::filesystem::temp_directory_path() / "kiv-context-menu.png";
    // Stays false when the right click opens no menu, so the test then fails.
    bool saved = false;
    // Called with the menu in place of a person's choice. It draws the menu at a point of the main
    // window turned into screen coordinates, then answers 0 instead of a command id.
    Win::SetPopupMenuAnswerer([&](Win::Menu menu) {
        saved = Win::SaveMenuPicture(menu, Window(), Window().ClientToScreen({60, 90}), path.string());
        return 0;
    });
    list.OnRButtonDown(60, 12, 0);
    Settle();
    // The answerer refers to this test's local variables, so it is taken back once the click has
    // been handled.
    Win::SetPopupMenuAnswerer(nullptr);
    EXPECT_TRUE(saved);
    if (!folder || !*folder)
        std::filesystem::remove(path);
}

}  // namespace
}  // namespace test
