#pragma once
// What the starter's tests share: the starter's window in this process with
// stand-ins for Kiv and the browser in a folder of the test's own, the
// waits of its fade written down with what the screen showed at each, the
// starter's pictures, synthetic pen events and bounded waits.
#ifdef KIV_STARTER_TESTS

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "WinLib2/Window/Dow.h"
#include "starter/StarterController.h"

namespace test {

// Handles messages until condition holds or about milliseconds passed;
// answers whether it held.
bool PumpUntil(const std::function<bool()>& condition, int milliseconds = 20000);
// Handles what waits now, a few rounds.
void Settle();

// A picture of the starter's resources, bitmap number, as 24-bit colour.
QImage StarterPicture(int number);
// The menu as the back buffer holds it while choice is pressed (-1: none).
QImage MenuWith(int pressedChoice);

// A folder with the built stand-in under the names of Kiv and the browser.
class ProgramFolder {
public:
    ProgramFolder();
    std::u16string Wide() const { return _folder.Wide(); }
    std::string Narrow(const std::string& name = "") const { return _folder.Narrow(name); }
    // What program ("kiv", "kivbrowser") was started with; empty when it
    // was not started.
    std::string StartedWith(const std::string& program) const;
    // Waits (bounded) until program was started; answers its arguments.
    std::string WaitForStart(const std::string& program) const;

private:
    TempFolder _folder;
};

struct Pause {
    int milliseconds;
    QImage screen;  // what the window showed when the wait began
};

class StarterWindow {
public:
    StarterWindow();
    ~StarterWindow();

    Win::Dow Window() const { return _window; }
    QWidget* Widget() const { return _widget; }
    bool IsOpen() const { return !_widget.isNull() && _widget->isVisible(); }
    // What the window shows now.
    QImage Screen() const;
    // Writes the window's picture to LARKVALE_SCREENSHOTS/name.png when that
    // variable names a folder.
    void SaveScreenshot(const std::string& name) const;

    void PenDown(QPoint at);
    void PenMove(QPoint at);
    void PenUp(QPoint at);
    void Tap(QPoint at);

    ProgramFolder programs;
    std::vector<Pause> pauses;

private:
    std::unique_ptr<starter::StarterControllerFactory> _factory;
    Win::Dow _window;
    QPointer<QWidget> _widget;
};

}  // namespace test

#endif
