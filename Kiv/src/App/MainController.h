#pragma once
// The controller of Kiv's main window: the banner, the channel list and the
// menu bar, the store it owns for the user-interface thread, and every
// command of the menu, the tool buttons, the list's context menu and the
// private messages. User-interface thread only.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Kiv/src/App/BusyWord.h"
#include "Kiv/src/App/ChannelRows.h"
#include "Kiv/src/Sync/SyncOptions.h"
#include "Shared/src/Store/KivDb.h"
#include "Templates/Vector.h"
#include "WinLib2/Window/Bitmap.h"
#include "WinLib2/Window/Controller.h"
#include "WinLib2/Window/MenuBar.h"
#include "WinLib2/Window/Notification.h"
#include "WinLib2/Window/Shell.h"

class MainController : public Win::TopController {
public:
    // commandLine is the program's own, acted on once the list is loaded.
    explicit MainController(std::u16string commandLine);
    // Ends the message loop with 0.
    ~MainController() override;

    bool OnCreate(const Win::CreateData& create, bool& success) override;
    bool OnPaint() override;
    bool OnSize(int width, int height, int sizeType) override;
    bool OnActivate(int state, bool minimized, Win::Dow other) override;
    bool OnLButtonDown(int x, int y, unsigned keys) override;
    bool OnClose() override;
    bool OnCommand(int id, bool fromAccelerator) override;
    bool OnInitMenuPopup(Win::Menu menu, int index, bool systemMenu) override;
    bool OnUserMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

    // For tests: the wait before a profile's run (10 seconds).
    void SetProfileStartDelay(std::chrono::milliseconds delay) { _profileStartDelay = delay; }

    // For tests: what the window shows.
    ChannelRows& Rows() { return _rows; }
    Win::MenuBar& Bar() { return _menuBar; }
    const std::u16string& CommandLine() const { return _commandLine; }
    unsigned Busy() const { return _busy.Value(); }

private:
    // The list's notifications: check toggled, context menu, row activated.
    class ListSink : public Win::NotificationHandler {
    public:
        explicit ListSink(MainController& owner) : _owner(owner) {}
        bool OnNotify(const Win::Notification& notification) override;

    private:
        MainController& _owner;
    };

    void CreateParts(Win::ErrorHolder& err);
    Win::Rect ListRect() const;

    // Messages 1041 and 1040.
    void InitChannelList();
    void ReadRelayedCommandLine();
    void Interpret();
    void BringToFront();

    // Commands.
    void NewChannel();
    void EditChannel();
    void ReadChannel();
    void ClearChannels();
    void ClearSelectedChannel();
    void DeleteChannels();
    void MoveChannel(bool up);
    void SortChannels(int command);
    void ImportSettings();
    void ExportSettings();
    void ExportData();
    void MoveDataFiles();
    void ToggleRunAfterActiveSync();
    void ToggleSetting(const char16_t* name);
    void ClearCacheNow();
    void ShowHelp();
    void ShowAbout();
    void ShowPreferences();
    void SetProxy();

    // Schedule profiles (ProfileCommands.cpp).
    void EditProfiles();
    void RunProfile();

    // Synchronizations (SyncCommands.cpp).
    bool Synchronize();
    void SynchronizeFromIndex();
    void SynchronizeSelected();
    void SynchronizeAfterActiveSync();
    bool RunSync(Win::Vector<ChannelId>& list, const SyncOptions& options, bool refreshStatus);
    std::vector<ChannelId> CheckedChannels() const;
    void ShowContextMenu(int row, Win::Point screenPoint);
    void PrepareMenuPopup(Win::Menu menu);

    // Adding a channel: the duplicate question, the store, the order, the
    // row and its status. Yes when added; no when the user declined or it
    // failed (err then holds the error).
    bool AddChannel(const ChannelInfo& settings, Win::ErrorHolder& err);
    void StartBrowser(const std::u16string& address);

    KivDb _db;
    std::u16string _programCommandLine;
    std::u16string _commandLine;
    BusyWord _busy;
    std::chrono::milliseconds _profileStartDelay{10000};
    Win::MenuBar _menuBar;
    Win::DisplayBitmap _banner;
    Win::ImageList _images;
    ListSink _sink{*this};
    ChannelRows _rows;
    Win::WindowClassName _className;
};

// Makes the main window's controller with the program's command line.
class MainControllerFactory : public Win::ControllerFactory {
public:
    explicit MainControllerFactory(std::u16string commandLine) : _commandLine(std::move(commandLine)) {}
    std::unique_ptr<Win::Controller> MakeController(Win::Dow window) override;

private:
    std::u16string _commandLine;
};
