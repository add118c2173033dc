/*
 * Sets up the main window and routes its events. OnCreate builds the parts and then posts a
 * message that loads the channel list; later private messages, clicks and list notifications each
 * lead to one command method. The banner at the top and the menu bar at the bottom fix the list's
 * place, so ListRect is worked out from them at creation and again on each resize. The parts are
 * members, and so live as long as the controller.
 */
#include "Kiv/src/App/MainController.h"

#include "Kiv/src/App/CommandBoxes.h"
#include "Kiv/src/Dialogs/WarningBox.h"
#include "Kiv/src/App/CommandIds.h"
#include "Kiv/src/App/MainMenu.h"
#include "Kiv/src/App/RelayedCommandLine.h"
#include "Kiv/src/AutoSync/Schedule.h"
#include "Platform/Process/ChildProcess.h"
#include "Platform/Process/ProgramNames.h"
#include "WinLib2/Window/Canvas.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/MsgLoop.h"

namespace {

inline constexpr int kBannerBitmap = 101;
inline constexpr int kUncheckedIcon = 114;
inline constexpr int kCheckedIcon = 113;

}  // namespace

MainController::MainController(std::u16string commandLine) : _programCommandLine(std::move(commandLine)) {}

MainController::~MainController() { Win::PostQuitMessage(0); }

std::unique_ptr<Win::Controller> MainControllerFactory::MakeController(Win::Dow) {
    return std::make_unique<MainController>(_commandLine);
}

bool MainController::OnCreate(const Win::CreateData&, bool& success) {
    Win::ErrorHolder err;
    // An error from opening the store comes first: without a store no parts are made.
    _db.ConstructionError().HandOut(err);
    if (!err)
        CreateParts(err);
    if (err) {
        ShowWarning(Win::Dow(), err.Text(), u"Exception");
        // The return value true only says that the message was handled; success is what reports
        // the failed creation.
        success = false;
        return true;
    }
    // Posted, not called, so the list is loaded after creation has returned and messages are being
    // processed.
    Window().Post(kMsgInitChannelList);
    return true;
}

// The pictures, the menu bar, the list, and the class name by which other
// programs find the window.
void MainController::CreateParts(Win::ErrorHolder& err) {
    _banner.Load(kBannerBitmap, err);
    if (err)
        return;
    _images.Create(16, 16, 10, 10);
    // Unchecked goes in before checked, the same order as the check states 0 and 1 that
    // ChannelRows sets.
    for (int resource : {kUncheckedIcon, kCheckedIcon}) {
        Win::Icon icon;
        icon.Load(resource, 16, 16, err);
        if (err)
            return;
        _images.AddIcon(icon);
    }
    _menuBar.Create(Window(), MainMenuBarButtons(), kToolStripBitmap, kToolStripImages, err);
    if (err)
        return;
    _menuBar.PopupMenuAt(kMenuButtonIndex).CheckItem(kCmdRunAfterActiveSync, IsActiveSyncTriggerOn());
    // Comes after the banner and the menu bar, because ListRect subtracts their heights. The list
    // keeps a pointer to _sink, which is a member and so outlasts this call.
    _rows.Create(Window(), ListRect(), &_sink, _images, err);
    if (err)
        return;
    // Last, so that other programs can find the window only once its parts exist.
    _className.Claim(kMainWindowClass, Window(), err);
}

Win::Rect MainController::ListRect() const {
    Win::Rect client = Window().ClientRect();
    int top = _banner.IsLoaded() ? _banner.Height() : 0;
    int bottom = client.bottom - (_menuBar.Window() ? _menuBar.Height() : 0);
    // With a client height of 320, a banner of 40 and a bar of 26, the list runs from 40 to 294.
    // With a height of 50 the bottom would be 24, above the top, so it is raised to 40 and the
    // list is empty, not inverted.
    return {0, top, client.right, bottom > top ? bottom : top};
}

bool MainController::OnPaint() {
    Win::ErrorHolder err;
    Win::PaintCanvas canvas(Window(), err);
    if (err)
        return true;
    if (_banner.IsLoaded())
        _banner.Draw(canvas, {0, 0}, err);
    return true;
}

bool MainController::OnSize(int, int, int sizeType) {
    // A size message can arrive before the list is made, and LayOutColumns would then use a null
    // list. A minimized window has no useful client area to lay out.
    if (sizeType != Win::kSizeMinimized && _rows.Window()) {
        _rows.Window().Move(ListRect());
        _rows.LayOutColumns();
    }
    return true;
}

bool MainController::OnActivate(int state, bool, Win::Dow) {
    // Becoming active reads all sizes again, which picks up data that changed while the user was
    // elsewhere.
    if (state == Win::kWaActive || state == Win::kWaClickActive)
        _rows.RefreshSizes(_db);
    return false;
}

bool MainController::OnLButtonDown(int x, int y, unsigned) {
    Win::Rect banner{0, 0, _banner.Width(), _banner.Height()};
    if (_banner.IsLoaded() && banner.Contains({x, y}))
        StartBrowser(u"kiv:index");
    return true;
}

bool MainController::OnUserMessage(unsigned message, std::uintptr_t, std::intptr_t) {
    switch (message) {
    case kMsgCommandLineWaiting:
        ReadRelayedCommandLine();
        return true;
    case kMsgInitChannelList:
        InitChannelList();
        return true;
    case kMsgOpenIndex:
        StartBrowser(u"kiv:index");
        return true;
    case kMsgSyncAfterActiveSync:
        SynchronizeAfterActiveSync();
        return true;
    case kMsgRunProfile:
        RunProfile();
        return true;
    case kMsgSyncFromIndex:
        SynchronizeFromIndex();
        return true;
    case kMsgBringToFront:
        Window().SetForeground();
        return true;
    // kMsgSyncRunEnded ends up here on purpose, as it belongs to the synchronization dialog.
    default:
        return false;
    }
}

void MainController::BringToFront() { Window().SetForeground(); }

void MainController::StartBrowser(const std::u16string& address) {
    Win::ErrorHolder err;
    Platform::ChildProcess browser =
        Platform::StartProgram(Platform::LocateProgram(u"iexplore.exe"), {address}, err);
    if (err)
        ShowWarning(Window(), err.Text(), u"Larkvale");
    browser.Detach();
}

bool MainController::ListSink::OnNotify(const Win::Notification& notification) {
    // A negative item means that no row was hit, so none of the row actions below applies.
    if (notification.item < 0)
        return false;
    switch (notification.code) {
    case 0:
        _owner._rows.Toggle(notification.item);
        return true;
    // Code 1 is reported as handled although nothing is done for it.
    case 1:
        return true;
    case 2:
        _owner.ShowContextMenu(notification.item, notification.point);
        return true;
    case 3:
        _owner.ReadChannel();
        return true;
    default:
        return false;
    }
}
