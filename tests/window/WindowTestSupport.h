#pragma once
// What the window tests share: one window system for the binary (offscreen),
// a controller that writes down the handlers called, factories for it, class
// names that no other test uses, and bounded waits on the event loop.

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Text.h"
#include "WinLib2/Window/Controller.h"
#include "WinLib2/Window/Maker.h"
#include "WinLib2/Window/MsgLoop.h"
#include "WinLib2/Window/SimpleClass.h"

namespace test {

using CallLog = std::vector<std::string>;

// Writes "Name args" to the log for every handler; answers handled for
// every handler unless told to decline it, so that the default follows.
class RecordingController : public Win::Controller {
public:
    explicit RecordingController(CallLog& log) : _log(log) {}
    ~RecordingController() override { _log.push_back("Deleted"); }

    void Decline(const std::string& handler) { _declined.push_back(handler); }
    std::function<void(Win::Controller&)> onPaint;  // drawing for OnPaint
    bool refuseCreate = false;

    bool OnActivate(int state, bool minimized, Win::Dow) override {
        return Note("Activate " + std::to_string(state) + (minimized ? " minimized" : ""));
    }
    bool OnClose() override { return Note("Close"); }
    bool OnCommand(int id, bool fromAccelerator) override {
        return Note("Command " + std::to_string(id) + (fromAccelerator ? " accelerator" : ""));
    }
    bool OnCreate(const Win::CreateData& create, bool& success) override {
        success = !refuseCreate;
        return Note("Create " + std::to_string(create.id) + " " + std::to_string(create.rect.Width()) + "x" +
                    std::to_string(create.rect.Height()));
    }
    void OnDestroy() override { _log.push_back("Destroy"); }
    bool OnKeyDown(int key, unsigned) override { return Note("KeyDown " + std::to_string(key)); }
    bool OnLButtonDblClk(int x, int y, unsigned keys) override { return Pen("LButtonDblClk", x, y, keys); }
    bool OnLButtonDown(int x, int y, unsigned keys) override { return Pen("LButtonDown", x, y, keys); }
    bool OnLButtonUp(int x, int y, unsigned keys) override { return Pen("LButtonUp", x, y, keys); }
    bool OnMouseMove(int x, int y, unsigned keys) override { return Pen("MouseMove", x, y, keys); }
    bool OnRButtonDown(int x, int y, unsigned keys) override { return Pen("RButtonDown", x, y, keys); }
    bool OnControl(const Win::Notification& n) override {
        return Note("Control " + std::to_string(n.id) + " " + std::to_string(n.code));
    }
    bool OnPaint() override {
        if (onPaint)
            onPaint(*this);
        return Note("Paint");
    }
    bool OnSize(int width, int height, int type) override {
        return Note("Size " + std::to_string(width) + "x" + std::to_string(height) + " " +
                    std::to_string(type));
    }
    bool OnTimer(int id) override { return Note("Timer " + std::to_string(id)); }
    bool OnVScroll(int request, int position, Win::Dow bar) override {
        return Note("VScroll " + std::to_string(request) + " " + std::to_string(position) +
                    (bar ? " bar" : ""));
    }
    bool OnUserMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        return Note("User " + std::to_string(message) + " " + std::to_string(wParam) + " " +
                    std::to_string(lParam));
    }

private:
    bool Note(const std::string& call) {
        _log.push_back(call);
        std::string name = call.substr(0, call.find(' '));
        for (const std::string& declined : _declined) {
            if (declined == name)
                return false;
        }
        return true;
    }
    bool Pen(const char* name, int x, int y, unsigned keys) {
        return Note(std::string(name) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                    std::to_string(keys));
    }

    CallLog& _log;
    std::vector<std::string> _declined;
};

// Makes RecordingControllers on log; setUp prepares each one.
class RecordingFactory : public Win::ControllerFactory {
public:
    explicit RecordingFactory(CallLog& log, std::function<void(RecordingController&)> setUp = nullptr)
        : _log(log), _setUp(std::move(setUp)) {}
    std::unique_ptr<Win::Controller> MakeController(Win::Dow) override {
        auto controller = std::make_unique<RecordingController>(_log);
        if (_setUp)
            _setUp(*controller);
        made = controller.get();
        return controller;
    }
    RecordingController* made = nullptr;

private:
    CallLog& _log;
    std::function<void(RecordingController&)> _setUp;
};

class NoControllerFactory : public Win::ControllerFactory {
public:
    std::unique_ptr<Win::Controller> MakeController(Win::Dow) override { return nullptr; }
};

// The calls logged since mark, leaving out activations and paints, which
// come whenever the window system shows, hides or resizes a window.
std::vector<std::string> CallsSince(const CallLog& log, std::size_t mark);

// A class name no earlier call gave, with prefix in it.
std::u16string FreshClassName(const char* prefix);
// Registers a fresh top-level class (double clicks or not); answers its name.
std::u16string RegisterTopClass(const char* prefix, bool doubleClicks = false, bool background = true);

// Handles messages until condition holds or about timeoutMilliseconds
// passed; answers whether it held.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 10000);
// Handles the messages that wait now, a few rounds.
void Settle();

inline QWidget* WidgetOf(Win::Dow window) {
    return WinQt::ToWidget(window.Handle());
}

// A top window of a fresh class with a recording controller, shown at rect.
struct TestWindow {
    TestWindow(CallLog& log, const Win::Rect& rect = {0, 0, 120, 80}, bool doubleClicks = false,
               std::function<void(RecordingController&)> setUp = nullptr);
    ~TestWindow();
    RecordingFactory factory;
    Win::Dow window;
    QPointer<QWidget> widget;  // null once the window is gone
};

}  // namespace test
