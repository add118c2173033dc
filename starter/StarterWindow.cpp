#include "starter/StarterWindow.h"

#include "WinLib2/Window/Maker.h"
#include "WinLib2/Window/SimpleClass.h"
#include "starter/StarterIds.h"

namespace starter {

void RegisterStarterClass(Win::ErrorHolder& err) {
    if (Win::IsClassRegistered(kStarterClass))
        return;
    // The back buffer covers the whole window, so nothing is erased first.
    Win::SimpleClass starterClass(kStarterClass);
    starterClass.SetNoBackground();
    starterClass.Register(err);
}

Win::Dow CreateStarterWindow(Win::ControllerFactory& factory, Win::ErrorHolder& err) {
    Win::TopMaker maker(kStarterClass);
    maker.SetTitle(kStarterTitle);
    maker.SetPosition({0, 0, 240, 320});
    return maker.Create(factory, err);
}

}  // namespace starter
