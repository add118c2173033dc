/*
 * Qt's edit handles a focus event before the dialog is notified, so the dialog's handler finds the
 * edit in its new state.
 */
#include "WinLib2/Qt/EditWidget.h"

#include "WinLib2/Qt/ControlNotification.h"
#include "WinLib2/Window/Messages.h"

namespace WinQt {

EditWidget::EditWidget(const QString& text, QWidget* dialog) : QLineEdit(text, dialog) {
    // Connected after the base has taken its initial text, which therefore sends no kEnChange.
    connect(this, &QLineEdit::textChanged, this, [this] { NotifyParent(this, Win::kEnChange); });
}

void EditWidget::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    NotifyParent(this, Win::kEnSetFocus);
}

void EditWidget::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    NotifyParent(this, Win::kEnKillFocus);
}

}  // namespace WinQt
