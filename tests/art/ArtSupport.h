#pragma once
// What the art tests share: an owner window that records what reaches its
// message target, a watchdog and an opener's hand for the tests that wait
// in a menu's or a dialog's own loop, and the text of an error.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Text.h"

namespace test {

inline std::string TextOf(const Win::ErrorHolder& err) {
    return Win::ToNarrow(err.Text());
}

// A plain widget standing for a framework window: it writes every command
// and menu preparation it gets into its log, and runs onInitMenuPopup (when
// set) as the controller's handler.
class RecordingOwner : public QWidget, public WinQt::MessageTarget {
public:
    std::vector<std::string> log;
    std::function<void(Win::Menu menu, int index)> onInitMenuPopup;

    bool DeliverUserMessage(unsigned, std::uintptr_t, std::intptr_t) override { return false; }
    bool DeliverNotification(const Win::Notification&) override { return false; }
    bool DeliverCommand(int id) override {
        log.push_back("command " + std::to_string(id));
        return true;
    }
    bool DeliverInitMenuPopup(Win::Menu menu, int index) override {
        log.push_back("init " + std::to_string(index));
        if (onInitMenuPopup)
            onInitMenuPopup(menu, index);
        return true;
    }
    bool DeliverVScroll(int, int, Win::Dow) override { return false; }

    Win::Dow Handle() { return Win::Dow(WinQt::ToHandle(this)); }
};

// Closes every pop-up and modal window if the test still waits after
// timeout, so that a hang fails the test instead of stalling it.
class Watchdog {
public:
    explicit Watchdog(int timeoutMilliseconds = 20000) {
        _timer.setSingleShot(true);
        QObject::connect(&_timer, &QTimer::timeout, [this] {
            _fired = true;
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        _timer.start(timeoutMilliseconds);
    }
    ~Watchdog() { EXPECT_FALSE(_fired) << "the watchdog had to end the wait"; }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    QTimer _timer;
    bool _fired = false;
};

// Runs act once on the pop-up menu or the modal window as soon as it is
// open (from the loop that waits in it), while the object lives.
class WhenOpen {
public:
    enum Kind { ePopup, eModal };
    WhenOpen(Kind kind, std::function<void(QWidget* window)> act) {
        QObject::connect(&_poll, &QTimer::timeout, [this, kind, act] {
            QWidget* window =
                kind == ePopup ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
            if (window && window->isVisible()) {
                _poll.stop();
                act(window);
            }
        });
        _poll.start(10);
    }
    WhenOpen(const WhenOpen&) = delete;
    WhenOpen& operator=(const WhenOpen&) = delete;

private:
    QTimer _poll;
};

// Processes events until condition holds or about timeout has passed.
template <class Condition>
bool ProcessEventsUntil(Condition condition, int timeoutMilliseconds = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMilliseconds)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace test
