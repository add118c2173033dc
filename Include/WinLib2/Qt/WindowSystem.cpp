// The window system of the process (the Qt application) and its loop.

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <memory>

#include "WinLib2/Qt/MessageDispatch.h"
#include "WinLib2/Qt/QtMessageShower.h"
#include "WinLib2/Window/MsgLoop.h"

namespace Win {

// Holds the Qt application and what was replaced to install it. The application is the first
// member, so it is built before the dispatch is installed and destroyed after the destructor's
// body has run.
class WindowSystemRep {
public:
    // QApplication keeps the reference to argc, so argc and argv must outlive this object.
    WindowSystemRep(int& argc, char** argv) : application(argc, argv) {
        // Closing the last window must not end the loop by itself; the program ends it with
        // PostQuitMessage.
        QApplication::setQuitOnLastWindowClosed(false);
        WinQt::InstallMessageDispatch();
        previousShower = Platform::SetMessageShower(WinQt::ShowQtMessageBox);
    }
    ~WindowSystemRep() {
        Platform::SetMessageShower(std::move(previousShower));
        // Windows destroyed late and those still open end before the
        // application does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->parentWidget() == nullptr)
                delete widget;
        }
    }

    QApplication application;
    Platform::MessageShower previousShower;
};

WindowSystem::WindowSystem(int& argc, char** argv) : _rep(new WindowSystemRep(argc, argv)) {}

WindowSystem::~WindowSystem() {
    delete _rep;
}

// The size is fixed and just the corner comes from the screen: a corner at (0, 24) gives {0, 24,
// 240, 318}. Without an application or a screen the corner is (0, 0).
Rect WindowSystem::WorkArea() {
    constexpr int kWidth = 240;
    constexpr int kHeight = 320 - 26;
    QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    QPoint corner = screen ? screen->availableGeometry().topLeft() : QPoint(0, 0);
    return {corner.x(), corner.y(), corner.x() + kWidth, corner.y() + kHeight};
}

int MsgLoop::Pump(ErrorHolder& err) {
    if (QCoreApplication::instance() == nullptr) {
        RaiseFixedError(err, kPumpFailed);
        return -1;
    }
    int code = 0;
    // A quit queued before the loop starts is honoured here, without entering exec.
    if (WinQt::TakeQuit(code))
        return code;
    int ended = QCoreApplication::exec();
    // The queued quit code takes precedence over what exec returned.
    return WinQt::TakeQuit(code) ? code : ended;
}

void PostQuitMessage(int code) {
    WinQt::QueueQuit(code);
}

void ProcessPendingMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // processEvents alone may leave deleteLater deletions waiting, so they are carried out
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace Win
