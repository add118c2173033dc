/*
 * Decides in a fixed order what a launch does. A starter that is already running is asked to come
 * forward and nothing else happens; otherwise the window class is registered, and then the splash
 * setting picks between starting Kiv directly and running the menu's message loop. A failure in
 * the registration or the menu ends in a message box.
 */
#include "starter/StarterEntry.h"

#include "Platform/MessageBox/MessageBox.h"
#include "Platform/Process/ModulePath.h"
#include "Platform/WindowMessages/PostMessage.h"
#include "WinLib2/Window/MsgLoop.h"
#include "starter/ProgramStarter.h"
#include "starter/SplashSetting.h"
#include "starter/StarterController.h"
#include "starter/StarterIds.h"
#include "starter/StarterWindow.h"

namespace starter {
namespace {

// Asks the running starter to come to the front; yes when there is one.
bool BringRunningStarterForward() {
    if (!Platform::FindWindowByClass(kStarterClass))
        return false;
    // A failed post is dropped: a running starter was found, so this one still ends.
    Win::ErrorHolder ignored;
    Platform::PostMessageToClass(kStarterClass, {kMsgBringToFront, 0, 0}, ignored);
    return true;
}

int RunMenu(const std::u16string& programFolder, Win::ErrorHolder& err) {
    // No pause function is given, so the controller sleeps between steps.
    StarterControllerFactory factory(StarterOptions{programFolder, nullptr});
    Win::Dow window = CreateStarterWindow(factory, err);
    if (err)
        return -1;
    Win::MsgLoop loop(window);
    return loop.Pump(err);
}

void ShowFailure(const Win::ErrorHolder& err) {
    Platform::MessageRequest request;
    request.text = err.Text();
    request.caption = u"Windows exception";
    request.icon = Platform::MessageIcon::eWarning;
    Platform::ShowMessage(request);
}

}  // namespace

int RunStarter(int argc, char** argv) {
    if (BringRunningStarterForward())
        return 0;
    Win::ErrorHolder err;
    RegisterStarterClass(err);
    if (err) {
        ShowFailure(err);
        return -1;
    }
    std::u16string programFolder = Platform::ExecutableFolder();
    // This path returns before WindowSystem is made, as it opens no window.
    if (!IsSplashWanted()) {
        ProgramStarter(programFolder).StartKiv(u"Edit");
        return 0;
    }
    Win::WindowSystem windowSystem(argc, argv);
    int code = RunMenu(programFolder, err);
    if (err) {
        ShowFailure(err);
        return -1;
    }
    return code;
}

}  // namespace starter
