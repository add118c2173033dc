/*
 * Runs a modal dialog built from a template and passes its events to a DialogController. The
 * constructor makes the controls; Run attaches the controller, blocks until End and returns the
 * result given there. Messages, commands and notifications go to the controller first and fall
 * back to a default when it declines. Outside Run there is no controller, so deliveries answer
 * false. Painting lets the controller draw on a backing image, which is then copied to the dialog
 * below its caption.
 */
#include "WinLib2/Qt/DialogWidget.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>

#include "WinLib2/Qt/DialogControl.h"
#include "WinLib2/Qt/DialogFont.h"
#include "WinLib2/Window/Messages.h"

namespace WinQt {

namespace {

// A template's position is relative to its owner's client area.
QPoint PlaceOnScreen(QWidget* owner, const Win::Rect& pixels) {
    const QPoint origin(pixels.left, pixels.top);
    return owner ? owner->mapToGlobal(origin) : origin;
}

}  // namespace

DialogWidget::DialogWidget(QWidget* owner, const Win::DialogTemplate& dialogTemplate) : QDialog(owner) {
    // The controls inherit this font, and the dialog units are measured in it, so texts and
    // rectangles keep one scale.
    setFont(DialogFont());
    setWindowTitle(
        QString::fromUtf16(dialogTemplate.title.data(), static_cast<qsizetype>(dialogTemplate.title.size())));
    setModal(true);
    const Win::Rect pixels = Win::DialogUnitsToPixels(dialogTemplate.rect);
    setGeometry(QRect(PlaceOnScreen(owner, pixels), QSize(pixels.Width(), pixels.Height())));
    // The order of the items matters: Qt's tab order follows creation, and later controls lie
    // above earlier ones.
    for (const Win::DialogItem& item : dialogTemplate.items) {
        MakeDialogControl(this, item);
    }
}

int DialogWidget::Run(Win::DialogController& controller) {
    _controller = &controller;
    controller.SetWindow(ToHandle(this));
    controller.OnInitDialog();
    // OnInitDialog may already have called End; exec() would then show a dialog that had been
    // ended.
    if (!_ended) {
        exec();
    }
    // Detached before OnDestroy, so events that arrive during it no longer reach the controller,
    // which still has its window until the next step.
    _controller = nullptr;
    controller.OnDestroy();
    controller.SetWindow(Win::Dow());
    return _result;
}

void DialogWidget::End(int result) {
    // The first result wins: End(0) after End(5) leaves 5.
    if (_ended) {
        return;
    }
    _ended = true;
    _result = result;
    done(result);
}

bool DialogWidget::DeliverUserMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (!_controller) {
        return false;
    }
    if (message == Win::kWmTimer) {
        return _controller->OnTimer(static_cast<int>(wParam));
    }
    // Apart from the timer, messages below kWmUser are refused without asking the controller.
    return message >= Win::kWmUser && _controller->OnUserMessage(message, wParam, lParam);
}

// The handler registered for the control's identifier first, then the
// controller; a Cancel button that nobody takes ends the dialog with 0.
bool DialogWidget::DeliverNotification(const Win::Notification& notification) {
    if (!_controller) {
        return false;
    }
    Win::NotificationHandler* handler = _controller->HandlerFor(notification.id);
    if (handler && handler->OnNotify(notification)) {
        return true;
    }
    if (_controller->OnControl(notification)) {
        return true;
    }
    if (notification.id == Win::kIdCancel && notification.code == Win::kBnClicked) {
        End(0);
        return true;
    }
    return false;
}

// A done button that nobody takes ends the dialog with kIdOk.
bool DialogWidget::DeliverCommand(int id) {
    if (!_controller) {
        return false;
    }
    if (_controller->OnCommand(id)) {
        return true;
    }
    if (id == Win::kIdOk || id == Win::kIdCancel) {
        // Cancel gives 0, the same result as closing the dialog through reject().
        End(id == Win::kIdOk ? Win::kIdOk : 0);
        return true;
    }
    return false;
}

bool DialogWidget::DeliverInitMenuPopup(Win::Menu, int) {
    return false;
}

bool DialogWidget::DeliverVScroll(int, int, Win::Dow) {
    return false;
}

// QDialog calls this for Escape and when the window is closed. A controller that answers true from
// OnClose keeps the dialog open, unless it has called End itself.
void DialogWidget::reject() {
    if (_controller && _controller->OnClose()) {
        return;
    }
    End(0);
}

void DialogWidget::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceDoneButton();
    if (_controller) {
        // The controller is told the size without the caption: a dialog 300 high with a caption of
        // 20 reports 280.
        const QSize client = ClientArea().size();
        _controller->OnSize(client.width(), client.height(), Win::kSizeRestored);
    }
}

void DialogWidget::paintEvent(QPaintEvent* event) {
    if (!PaintClient(event->rect())) {
        QDialog::paintEvent(event);
    }
    // Comes last, because QDialog's own painting could otherwise cover the caption.
    PaintCaption(event->rect());
}

bool DialogWidget::PaintClient(const QRect& dirty) {
    if (!_controller) {
        return false;
    }
    const QRect client = ClientArea();
    // Dropped so that a null image after OnPaint shows that the controller took no canvas.
    _backing = QImage();
    // In client coordinates: with a caption of 20, a dirty area from y 10, 40 high, is cut to y
    // 20, 30 high, and moved to y 0.
    _paintRect = dirty.intersected(client).translated(-client.topLeft());
    _painting = true;
    const bool painted = _controller->OnPaint();
    _painting = false;
    if (!painted || _backing.isNull()) {
        return false;
    }
    QPainter painter(this);
    // Copies the dirty part only, moved back down below the caption.
    painter.drawImage(_paintRect.translated(client.topLeft()), _backing, _paintRect);
    return true;
}

QRect DialogWidget::ClientArea() const {
    // Keeps the height from going negative when the dialog is lower than its caption.
    return QRect(0, _captionHeight, width(), std::max(0, height() - _captionHeight));
}

// Made on the first canvas of a paint, so that dialogs that draw nothing
// cost nothing.
QImage& DialogWidget::BackingImage() {
    if (_backing.isNull()) {
        // At least 1 by 1, since a QImage without area is null and no painter can begin on it.
        _backing = QImage(ClientArea().size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        _backing.fill(palette().color(backgroundRole()));
    }
    return _backing;
}

// A canvas that ends inside the paint is shown by the paint itself.
void DialogWidget::ShowBacking() {
    // An update() asked for during a paint would bring on another paint, and so on without end.
    if (!_painting) {
        update();
    }
}

void DialogWidget::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && _captionHeight > 0) {
        update(0, 0, width(), _captionHeight);
    }
    if (_controller && event->type() == QEvent::ActivationChange) {
        _controller->OnActivate(isActiveWindow() ? Win::kWaActive : Win::kWaInactive, false, Win::Dow());
    }
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // When there is a usable default button, QDialog's own key handling presses it instead.
    if (enter && event->modifiers() == Qt::NoModifier && !HasDefaultButton()) {
        DeliverCommand(Win::kIdOk);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool DialogWidget::HasDefaultButton() const {
    // Buttons nested in other widgets are not counted, and a hidden or disabled default button
    // does not stop Enter from meaning done.
    for (const QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->isDefault() && button->isVisible() && button->isEnabled()) {
            return true;
        }
    }
    return false;
}

// Null for an empty window or a widget that is not a DialogWidget.
DialogWidget* DialogOf(Win::Dow dialog) {
    return dialog ? dynamic_cast<DialogWidget*>(ToWidget(dialog.Handle())) : nullptr;
}

// Widgets other than dialogs have no caption of this kind, so their whole rectangle counts. The
// widget must not be null.
QRect ClientAreaOf(const QWidget* widget) {
    if (const auto* dialog = dynamic_cast<const DialogWidget*>(widget)) {
        return dialog->ClientArea();
    }
    return widget->rect();
}

}  // namespace WinQt
