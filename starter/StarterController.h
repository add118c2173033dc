#pragma once
// The controller of the starter's window: it shows the menu from a back
// buffer, draws a choice pressed while the stylus is down on it, and on a
// release over the same choice fades the emblem in, waits, starts the
// choice's program and closes the window, which ends the program.
// User-interface thread only.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "WinLib2/Window/Bitmap.h"
#include "WinLib2/Window/Controller.h"
#include "WinLib2/Window/Shell.h"
#include "starter/Choices.h"
#include "starter/HitMask.h"
#include "starter/ProgramStarter.h"

namespace starter {

struct StarterOptions {
    // Where Kiv and the browser are started from (the starter's folder).
    std::u16string programFolder;
    // Waits milliseconds after the screen shows a fade step and before the
    // choice starts; empty: sleeps, as the input waits meanwhile.
    std::function<void(int milliseconds)> pause;
};

class StarterController : public Win::TopController {
public:
    explicit StarterController(StarterOptions options);

    bool OnCreate(const Win::CreateData& create, bool& success) override;
    void OnDestroy() override;
    bool OnPaint() override;
    bool OnLButtonDown(int x, int y, unsigned keys) override;
    bool OnLButtonUp(int x, int y, unsigned keys) override;
    bool OnUserMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void CreateParts(Win::ErrorHolder& err);
    bool IsOnMask(int choice, Win::Point p) const;
    // Saves the back buffer under the choice, draws it pressed there and
    // shows it at once.
    void Press(int choice, Win::ErrorHolder& err);
    void SaveUnder(const Win::Rect& rect, Win::ErrorHolder& err);
    // Puts the saved area back and repaints the window.
    void Restore(Win::ErrorHolder& err);
    void TakeChoice(int choice);
    void FadeIn(Win::ErrorHolder& err);
    // Draws picture straight on the window's screen at area and shows it.
    void ShowOnScreen(Win::DdBitmap& picture, const Win::Rect& area, Win::ErrorHolder& err);
    void Pause(int milliseconds);
    void StartAndClose(unsigned message);

    StarterOptions _options;
    ProgramStarter _programs;
    Win::DdBitmap _backBuffer;
    std::array<HitMask, kChoiceCount> _masks;
    Win::Point _down;
    int _pressed = -1;
    Win::DdBitmap _saved;  // the back buffer under the pressed choice
    // A choice was taken: the window closes and takes no more input.
    bool _closing = false;
    Win::WindowClassName _className;
};

class StarterControllerFactory : public Win::ControllerFactory {
public:
    explicit StarterControllerFactory(StarterOptions options) : _options(std::move(options)) {}
    std::unique_ptr<Win::Controller> MakeController(Win::Dow window) override;

private:
    StarterOptions _options;
};

}  // namespace starter
