#pragma once
// Kiv's main window made in the test process, offscreen, on a temporary
// registry, runtime folder and data folder. Message boxes are recorded and
// answered from a queue; the open-file and folder dialogs and pop-up menus
// are answered by the test. A watchdog ends a test that hangs.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Kiv/src/App/KivEntry.h"
#include "Kiv/src/App/MainController.h"
#include "Kiv/src/Preferences/FolderDialog.h"
#include "Kiv/src/Preferences/ImportListDialog.h"
#include "Platform/MessageBox/MessageBox.h"
#include "Shared/src/Store/ChannelCatalogue.h"
#include "Shared/src/Store/KivDb.h"
#include "DialogSteps.h"
#include "TestSupport.h"
#include "WindowSystemEnvironment.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/MsgLoop.h"

namespace test {

// Ends the process when a test takes longer than its bound: a hang shows as
// a failure with the test's name instead of a stuck run.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds bound = std::chrono::seconds(60)) {
        _thread = std::thread([this, bound] {
            std::unique_lock<std::mutex> lock(_mutex);
            if (!_done.wait_for(lock, bound, [this] { return _finished; })) {
                std::fprintf(stderr, "watchdog: the test did not end within its bound\n");
                std::_Exit(97);
            }
        });
    }
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _finished = true;
        }
        _done.notify_all();
        _thread.join();
    }

private:
    std::mutex _mutex;
    std::condition_variable _done;
    bool _finished = false;
    std::thread _thread;
};

class KivWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseRegistryIn(_folder);
        std::filesystem::create_directories(_folder.Path() / "run");
        std::filesystem::permissions(_folder.Path() / "run", std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", _folder.Narrow("run").c_str(), 1);
        setenv("XDG_CACHE_HOME", _folder.Narrow("cache").c_str(), 1);
        setenv("XDG_DATA_HOME", _folder.Narrow("share").c_str(), 1);
        Win::ErrorHolder err;
        KivDb db;
        db.SetDataFolder(_folder.Wide("data"), err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
        Platform::SetMessageShower([this](const Platform::MessageRequest& request) {
            boxes.push_back(request);
            if (answers.empty())
                return request.buttons == Platform::MessageButtons::eYesNo ? Platform::MessageAnswer::eNo
                                                                           : Platform::MessageAnswer::eOk;
            Platform::MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        });
        RegisterKivClasses(err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    }

    void TearDown() override {
        if (_window)
            _window.Destroy();
        // A main controller's end asks the program's loop to end. A loop
        // run now takes that request (or this one) at once, so that no later
        // loop of this test binary, a dialog's, ends on it.
        Win::PostQuitMessage(0);
        Win::ErrorHolder err;
        Win::MsgLoop().Pump(err);
        Win::ProcessPendingMessages();
        Platform::SetMessageShower(nullptr);
    }

    // A channel in the store, as kivctl or an earlier run made it.
    ChannelId AddStoredChannel(const std::u16string& name, const std::u16string& url = u"http://127.0.0.1:9/") {
        KivDb db;
        std::vector<CatalogueEntry> entries;
        Win::ErrorHolder err;
        LoadCatalogue(db, entries, err);
        ChannelInfo settings;
        settings.SetName(name);
        settings.SetUrl(url);
        ChannelId id = AddChannel(db, settings, err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        return id;
    }

    // Opens the main window with commandLine and lets it load its list.
    MainController& Open(const std::u16string& commandLine = u"") {
        Factory factory(commandLine, _opened);
        Win::ErrorHolder err;
        _window = CreateMainWindow(factory, err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        Settle();
        return *_opened;
    }

    // Runs step on the dialog that the next command opens, from inside its
    // loop, as a person would act on it.
    static void WhenDialogRuns(std::function<void(Win::Dow dialog)> step) { test::WhenDialogRuns(std::move(step)); }

    // In a running folder dialog: opens the tree along path (absolute) and
    // chooses its last folder with OK.
    static void ChooseFolder(Win::Dow dialog, const std::filesystem::path& path) {
        Win::TreeView tree(dialog.Child(kFolderTreeId).Handle());
        std::vector<Win::TreeItem> top = tree.Children(Win::kNoTreeItem);
        ASSERT_FALSE(top.empty());
        Win::TreeItem item = top.front();
        for (const std::filesystem::path& part : path.relative_path()) {
            tree.Expand(item);
            Win::TreeItem next = Win::kNoTreeItem;
            for (Win::TreeItem child : tree.Children(item))
                if (tree.ItemText(child) == Win::ToWide(part.string()))
                    next = child;
            ASSERT_NE(next, Win::kNoTreeItem) << part;
            item = next;
        }
        tree.SelectItem(item);
        dialog.Post(Win::kWmCommand, Win::kIdOk);
    }

    // In a running import list: checks every file and answers OK.
    static void ImportEveryListedFile(Win::Dow dialog) {
        Win::Button(dialog.Child(kImportSelectAllId).Handle()).Click();
        dialog.Post(Win::kWmCommand, Win::kIdOk);
    }

    // Handles messages until none waits: also those that handling posted.
    void Settle() {
        for (int round = 0; round < 5; ++round)
            Win::ProcessPendingMessages();
    }

    // The controller of the window being opened, from its creation on.
    MainController* Opened() const { return _opened; }

    Win::Dow Window() const { return _window; }
    // The test ended the window itself: its handle is no longer used.
    void WindowEnded() { _window = Win::Dow(); }

    // Handles the window's messages until done answers yes, at most bound.
    template <class Done>
    bool PumpUntil(Done done, std::chrono::milliseconds bound = std::chrono::milliseconds(20000)) {
        auto end = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            Win::ProcessPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::vector<Platform::MessageRequest> boxes;
    std::deque<Platform::MessageAnswer> answers;

private:
    class Factory : public Win::ControllerFactory {
    public:
        Factory(std::u16string commandLine, MainController*& made)
            : _commandLine(std::move(commandLine)), _made(made) {}
        std::unique_ptr<Win::Controller> MakeController(Win::Dow) override {
            auto controller = std::make_unique<MainController>(_commandLine);
            // A profile's start runs without its wait in the tests.
            controller->SetProfileStartDelay(std::chrono::milliseconds(0));
            _made = controller.get();
            return controller;
        }

    private:
        std::u16string _commandLine;
        MainController*& _made;
    };

    Watchdog _watchdog;
    TempFolder _folder;
    Win::Dow _window;
    MainController* _opened = nullptr;
};

}  // namespace test
