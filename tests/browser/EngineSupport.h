#pragma once
// What the engine tests share: one application per process, made offscreen
// after the kiv: scheme is registered, and bounded waits on the event loop.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cerrno>
#include <cstdlib>

#include "TestSupport.h"
#include "browser/KivScheme.h"

namespace test {

// The most a test waits for the engine.
inline constexpr int kEngineWatchdogMilliseconds = 60000;

// Sets what the engine needs to run here, for this process and the
// programs it starts: no screen, and no sandbox when running as root.
inline void PrepareEngineEnvironment() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (getuid() == 0)
        setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox", 1);
}

// Lives until the process ends.
inline QApplication& EngineApplication() {
    static QApplication* application = [] {
        PrepareEngineEnvironment();
        RegisterKivScheme();
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        static int argc = 1;
        static char* argv[] = {program_invocation_short_name, nullptr};  // the test binary's own name
        return new QApplication(argc, argv);
    }();
    return *application;
}

// Runs the event loop until done() is called or the watchdog fires; yes
// when done came first. start runs inside the loop and gets done.
template <class Start>
bool RunUntilDone(Start start, int timeoutMilliseconds = kEngineWatchdogMilliseconds) {
    EngineApplication();
    QEventLoop loop;
    bool finished = false;
    auto done = [&] {
        finished = true;
        loop.quit();
    };
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &loop, &QEventLoop::quit);
    watchdog.start(timeoutMilliseconds);
    QTimer::singleShot(0, &loop, [&] { start(done); });
    loop.exec();
    return finished;
}

}  // namespace test
