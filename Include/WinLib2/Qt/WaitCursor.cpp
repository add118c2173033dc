/*
 * Shows the wait cursor application-wide for the object's lifetime; nested objects stack their
 * overrides.
 */
#include <QCursor>
#include <QGuiApplication>

#include "WinLib2/Window/Shell.h"

namespace Win {

WaitCursor::WaitCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace Win
