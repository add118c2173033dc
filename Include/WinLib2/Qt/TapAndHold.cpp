// The tap-and-hold gesture: the pen held still on a window for a while.

#include <QCoreApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "WinLib2/Qt/FrameworkWindow.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Shell.h"

namespace Win {
namespace {

constexpr int kHoldMilliseconds = 500;
// How far the pen may wander and still be held still.
constexpr int kStillPixels = 5;

// Watches the pen during the wait without taking its events; ends the
// wait when the pen is lifted or moves away.
class PenWatch : public QObject {
public:
    PenWatch(QWidget* window, QPoint start, QEventLoop& loop) : _window(window), _start(start), _loop(loop) {}

    bool Broken() const { return _broken; }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!receiver->isWidgetType())
            return false;
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Break();
        else if (event->type() == QEvent::MouseMove && receiver == _window && MovedAway(*event))
            Break();
        return false;
    }

private:
    bool MovedAway(QEvent& event) const {
        QPoint at = static_cast<QMouseEvent&>(event).position().toPoint();
        return std::abs(at.x() - _start.x()) > kStillPixels || std::abs(at.y() - _start.y()) > kStillPixels;
    }
    void Break() {
        _broken = true;
        _loop.quit();
    }

    QWidget* _window;
    QPoint _start;
    QEventLoop& _loop;
    bool _broken = false;
};

}  // namespace

bool RecognizeTapAndHold(Dow window, Point point) {
    QPointer<QWidget> widget = WinQt::ToWidget(window.Handle());
    QCoreApplication* application = QCoreApplication::instance();
    if (widget.isNull() || application == nullptr)
        return false;
    // A framework window knows whether the pen is down on it.
    WinQt::FrameworkWindow* framework = WinQt::FrameworkWindowOf(widget);
    if (framework != nullptr && !framework->IsPenDown())
        return false;
    QEventLoop loop;
    PenWatch watch(widget, QPoint(point.x, point.y), loop);
    application->installEventFilter(&watch);
    QTimer::singleShot(kHoldMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    application->removeEventFilter(&watch);
    return !watch.Broken() && !widget.isNull();
}

}  // namespace Win
