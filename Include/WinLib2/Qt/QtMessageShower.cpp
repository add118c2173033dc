/*
 * Shows a message request as a modal QMessageBox and translates buttons, icon and answer between
 * the platform's enumerations and Qt's. A request from the application's thread is shown directly;
 * one from another thread is sent there, and the caller waits for the answer. The application
 * object must exist before the first request.
 */
#include "WinLib2/Qt/QtMessageShower.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

#include "WinLib2/Qt/WidgetHandle.h"

namespace WinQt {
namespace {

QMessageBox::StandardButtons ButtonsOf(Platform::MessageButtons buttons) {
    switch (buttons) {
        case Platform::MessageButtons::eOk:
            return QMessageBox::Ok;
        case Platform::MessageButtons::eOkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Platform::MessageButtons::eYesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Platform::MessageButtons::eYesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Platform::MessageButtons::eRetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // Reached by a value outside the enumeration; the box then still has a button to close it.
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(Platform::MessageIcon icon) {
    switch (icon) {
        case Platform::MessageIcon::eNone:
            return QMessageBox::NoIcon;
        case Platform::MessageIcon::eWarning:
            return QMessageBox::Warning;
        case Platform::MessageIcon::eError:
            return QMessageBox::Critical;
        case Platform::MessageIcon::eQuestion:
            return QMessageBox::Question;
        case Platform::MessageIcon::eInformation:
            return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

Platform::MessageAnswer AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Cancel:
            return Platform::MessageAnswer::eCancel;
        case QMessageBox::Yes:
            return Platform::MessageAnswer::eYes;
        case QMessageBox::No:
            return Platform::MessageAnswer::eNo;
        case QMessageBox::Retry:
            return Platform::MessageAnswer::eRetry;
        // Covers the Ok button as well as a result that has no case above.
        default:
            return Platform::MessageAnswer::eOk;
    }
}

Platform::MessageAnswer ShowHere(const Platform::MessageRequest& request) {
    // QMessageBox wants a non-const parent, while the request's owner is read as const. A null
    // owner gives a box without a parent.
    QWidget* owner = const_cast<QWidget*>(static_cast<const QWidget*>(request.owner));
    QMessageBox box(IconOf(request.icon), QString::fromStdU16String(request.caption),
                    QString::fromStdU16String(request.text), ButtonsOf(request.buttons), owner);
    // exec runs an event loop of its own, so other events are handled while the box is open.
    return AnswerOf(box.exec());
}

}  // namespace

Platform::MessageAnswer ShowQtMessageBox(const Platform::MessageRequest& request) {
    QCoreApplication* application = QCoreApplication::instance();
    // A blocking queued call to the thread it is made from would wait for itself forever, so this
    // case is served directly.
    if (QThread::currentThread() == application->thread())
        return ShowHere(request);
    Platform::MessageAnswer answer = Platform::MessageAnswer::eOk;
    // Capturing by reference is sound because the call returns after the lambda has run, so the
    // request and the answer outlive it.
    QMetaObject::invokeMethod(
        application, [&] { answer = ShowHere(request); }, Qt::BlockingQueuedConnection);
    return answer;
}

}  // namespace WinQt
