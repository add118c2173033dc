#pragma once
// The repeating timers of one window, kept in a child object of its widget
// so that they end with it. Each tick reaches the window's MessageTarget
// as DeliverUserMessage(kWmTimer, id, 0). User-interface thread only.

#include <QObject>
#include <QWidget>
#include <map>

namespace WinQt {

class WindowTimers : public QObject {
public:
    // The timers of widget, made when missing.
    static WindowTimers& Of(QWidget* widget);
    // The timers of widget, or null when it never had any.
    static WindowTimers* Find(QWidget* widget);

    // Starts timer id anew, replacing a running one of the same id.
    void Start(int id, int milliseconds);
    void Kill(int id);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    explicit WindowTimers(QWidget* widget);

    QWidget* _widget;
    std::map<int, int> _qtTimers;  // the framework's id to Qt's
};

}  // namespace WinQt
