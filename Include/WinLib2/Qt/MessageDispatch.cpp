/*
 * Carries posted messages and quit requests from Qt's event queue to their receivers. An event
 * filter on the application object recognizes the two private event types, hands messages to the
 * receiving widget and turns a quit into an exit of the running loop. The quit is also kept in a
 * state guarded by a mutex, so a loop can ask for it or take it without waiting for the event.
 */
#include "WinLib2/Qt/MessageDispatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <atomic>
#include <mutex>

#include "WinLib2/Qt/PostedEventHandOver.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Messages.h"

namespace WinQt {
namespace {

struct QuitState {
    // Guards both fields below, since a quit may be queued from another thread.
    std::mutex lock;
    bool queued = false;
    int code = 0;
};

QuitState& TheQuit() {
    static QuitState state;
    return state;
}

class QuitEvent : public QEvent {
public:
    static QEvent::Type EventType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    explicit QuitEvent(int code) : QEvent(EventType()), code(code) {}
    int code;
};

void Deliver(QWidget* widget, const PostedMessageEvent& posted) {
    // A close request goes to Qt's own close, so it works even for a widget that is no message
    // target.
    if (posted.message == Win::kWmClose) {
        widget->close();
        return;
    }
    MessageTarget* target = TargetOf(widget);
    if (target == nullptr)
        return;
    if (posted.message == Win::kWmCommand)
        target->DeliverCommand(static_cast<int>(posted.wParam & 0xFFFF));
    else
        target->DeliverUserMessage(posted.message, posted.wParam, posted.lParam);
}

// Watches every event of the user-interface thread for the framework's own.
class Dispatcher : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        MarkReceived(event);
        if (event->type() == PostedMessageEvent::EventType()) {
            if (receiver->isWidgetType())
                Deliver(static_cast<QWidget*>(receiver), static_cast<const PostedMessageEvent&>(*event));
            // The event is consumed even when its receiver is not a widget, and then nothing is
            // delivered.
            return true;
        }
        if (event->type() == QuitEvent::EventType()) {
            // A quit that a loop took already is not repeated.
            int code = 0;
            // The code comes from the shared state, not from the event: with 1 and then 2 queued
            // and neither taken, both events exit with 2.
            if (IsQuitQueued(code))
                QCoreApplication::exit(code);
            return true;
        }
        return false;
    }
};

std::atomic<Dispatcher*> theDispatcher{nullptr};

}  // namespace

bool IsQuitQueued(int& code) {
    QuitState& state = TheQuit();
    std::lock_guard<std::mutex> guard(state.lock);
    // Written even when no quit is queued, so the code means something only with a true result.
    code = state.code;
    return state.queued;
}

void InstallMessageDispatch() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || theDispatcher.load() != nullptr)
        return;
    // Owned by the application, so it ends with it.
    auto* dispatcher = new Dispatcher;
    dispatcher->setParent(application);
    // Clears the pointer when the application deletes the filter, so that a later application
    // object can get a new one.
    QObject::connect(dispatcher, &QObject::destroyed, [] { theDispatcher.store(nullptr); });
    application->installEventFilter(dispatcher);
    theDispatcher.store(dispatcher);
}

void QueueQuit(int code) {
    {
        // Recorded before the event is posted, and even without an application object, so that a
        // loop starting later still finds the quit.
        QuitState& state = TheQuit();
        std::lock_guard<std::mutex> guard(state.lock);
        state.queued = true;
        state.code = code;
    }
    if (QCoreApplication* application = QCoreApplication::instance()) {
        auto* event = new QuitEvent(code);
        // Must come before postEvent, which hands the event over to Qt.
        MarkPosted(event);
        QCoreApplication::postEvent(application, event);
    }
}

bool TakeQuit(int& code) {
    QuitState& state = TheQuit();
    std::lock_guard<std::mutex> guard(state.lock);
    if (!state.queued)
        return false;
    state.queued = false;
    code = state.code;
    return true;
}

}  // namespace WinQt
