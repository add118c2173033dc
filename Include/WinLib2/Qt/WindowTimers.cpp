/*
 * Runs a window's timers on Qt's object timers, in a helper object that is a child of the widget
 * and is found again by its object name. Starting records Qt's timer id under the framework's id;
 * a tick is translated back and delivered to the widget's message target.
 */
#include "WinLib2/Qt/WindowTimers.h"

#include <QTimerEvent>

#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Messages.h"

namespace WinQt {
namespace {

// Find casts on the strength of this name alone, so no other child of a widget may bear it.
constexpr const char* kTimersName = "larkvaleWindowTimers";

}  // namespace

WindowTimers::WindowTimers(QWidget* widget) : QObject(widget), _widget(widget) {
    setObjectName(kTimersName);
}

WindowTimers& WindowTimers::Of(QWidget* widget) {
    if (WindowTimers* timers = Find(widget))
        return *timers;
    return *new WindowTimers(widget);
}

WindowTimers* WindowTimers::Find(QWidget* widget) {
    for (QObject* child : widget->children()) {
        if (child->objectName() == QLatin1String(kTimersName))
            return static_cast<WindowTimers*>(child);
    }
    return nullptr;
}

void WindowTimers::Start(int id, int milliseconds) {
    // Without this the old Qt timer would keep running with its id lost from the map.
    Kill(id);
    // Negative intervals become 0, which Qt fires whenever its event queue is idle. A result of 0
    // means that no timer started, and nothing is recorded.
    int qtId = startTimer(milliseconds < 0 ? 0 : milliseconds);
    if (qtId != 0)
        _qtTimers[id] = qtId;
}

void WindowTimers::Kill(int id) {
    auto found = _qtTimers.find(id);
    if (found == _qtTimers.end())
        return;
    killTimer(found->second);
    _qtTimers.erase(found);
}

void WindowTimers::timerEvent(QTimerEvent* event) {
    for (const auto& [id, qtId] : _qtTimers) {
        if (qtId != event->timerId())
            continue;
        if (MessageTarget* target = TargetOf(_widget))
            target->DeliverUserMessage(Win::kWmTimer, static_cast<std::uintptr_t>(id), 0);
        // Leaves the loop at once, because the handler may have started or killed timers and so
        // changed the map.
        return;
    }
}

}  // namespace WinQt
