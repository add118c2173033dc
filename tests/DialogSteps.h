#pragma once
// Acting on a modal dialog that the code under test opens, as a person
// would: the step runs from inside the dialog's own loop once it runs.
// The test binary's watchdog ends a test whose dialog never comes.

#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

#include "WinLib2/Window/Dialog.h"

namespace test {

// Runs step on the innermost running dialog as soon as one runs.
inline void WhenDialogRuns(std::function<void(Win::Dow dialog)> step) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step = std::move(step)] {
        Win::Dow dialog = Win::ActiveModalDialog();
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        step(dialog);
    });
    timer->start();
}

}  // namespace test
