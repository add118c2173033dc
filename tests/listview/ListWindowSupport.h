#pragma once
// What the list's window tests share: one offscreen window system for the
// binary with the list's classes registered, a parent window, the sink
// that writes down the list's notifications, synthetic pen and key events,
// and a watchdog that ends a test that hangs.

#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Kiv/src/ListView/TableView.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "TestSupport.h"
#include "WinLib2/Window/Bitmap.h"
#include "WinLib2/Window/Controller.h"
#include "WinLib2/Window/Notification.h"

namespace test {

class RecordingSink : public Win::NotificationHandler {
public:
    bool OnNotify(const Win::Notification& notification) override {
        received.push_back(notification);
        return true;
    }
    std::vector<Win::Notification> received;
};

// Ends the process with a message when the test that made it runs for
// more than seconds.
class Watchdog {
public:
    explicit Watchdog(int seconds = 60);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    struct State;
    std::unique_ptr<State> _state;
};

// A shown top window with a channel list filling its client area, with
// the check pictures and the channel columns.
class ListWindow {
public:
    ListWindow(int width = 240, int height = 213);
    ~ListWindow();

    TableView& List() { return *_list; }
    QWidget* ListWidget() const { return WinQt::ToWidget(_list->Window().Handle()); }
    QWidget* BarWidget() const;
    RecordingSink sink;

    // Appends count rows named "Channel N" after their place, with user
    // values 1 to count.
    void AddRows(int count);
    // Paints what is marked and handles what waits.
    void Render();
    Win::Colour Pixel(int x, int y) const;
    // The window as a person sees it, list and bar.
    Win::Colour ScreenPixel(int x, int y) const;
    // Writes the window's picture to LARKVALE_SCREENSHOTS/name.png when
    // that variable names a folder.
    void SaveScreenshot(const std::string& name) const;

private:
    Watchdog _watchdog;
    std::unique_ptr<Win::ControllerFactory> _factory;
    Win::Dow _top;
    TableView* _list = nullptr;
    Win::ImageList _images;
};

// Synthetic pen events on a widget, at client co-ordinates.
void PenDown(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void PenMove(QWidget* widget, QPoint at);
void PenUp(QWidget* widget, QPoint at);
void DoubleTap(QWidget* widget, QPoint at);
// A tap: the pen up waits in the queue, so the tap-and-hold recognizer sees
// the pen lifted at once.
void Tap(QWidget* widget, QPoint at);
void PressKey(QWidget* widget, Qt::Key key);
// Handles messages until condition holds or about milliseconds passed;
// answers whether it held.
bool PumpUntil(const std::function<bool()>& condition, int milliseconds = 10000);

}  // namespace test
