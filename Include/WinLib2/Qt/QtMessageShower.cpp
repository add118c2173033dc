#include "WinLib2/Qt/QtMessageShower.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

#include "WinLib2/Qt/WidgetHandle.h"

namespace Platform {
namespace {

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::eOk:
            return QMessageBox::Ok;
        case MessageButtons::eOkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::eYesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::eYesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::eRetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::eNone:
            return QMessageBox::NoIcon;
        case MessageIcon::eWarning:
            return QMessageBox::Warning;
        case MessageIcon::eError:
            return QMessageBox::Critical;
        case MessageIcon::eQuestion:
            return QMessageBox::Question;
        case MessageIcon::eInformation:
            return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

MessageAnswer AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Cancel:
            return MessageAnswer::eCancel;
        case QMessageBox::Yes:
            return MessageAnswer::eYes;
        case QMessageBox::No:
            return MessageAnswer::eNo;
        case QMessageBox::Retry:
            return MessageAnswer::eRetry;
        default:
            return MessageAnswer::eOk;
    }
}

MessageAnswer ShowHere(const MessageRequest& request) {
    QWidget* owner = const_cast<QWidget*>(static_cast<const QWidget*>(request.owner));
    QMessageBox box(IconOf(request.icon), QString::fromStdU16String(request.caption),
                    QString::fromStdU16String(request.text), ButtonsOf(request.buttons), owner);
    return AnswerOf(box.exec());
}

}  // namespace

MessageAnswer ShowQtMessageBox(const MessageRequest& request) {
    QCoreApplication* application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread())
        return ShowHere(request);
    MessageAnswer answer = MessageAnswer::eOk;
    QMetaObject::invokeMethod(
        application, [&] { answer = ShowHere(request); }, Qt::BlockingQueuedConnection);
    return answer;
}

}  // namespace Platform
