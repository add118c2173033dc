/*
 * Carries out the framework's window operations on the Qt widget behind a handle. Calls mostly go
 * straight to that widget, but painting, destruction and capture take a separate path for
 * framework windows, whose controller must be told. Positions are converted between Qt's widget
 * coordinates and client coordinates, which start below a dialog's caption strip. Control ids and
 * notification handlers are kept as dynamic properties on the widget itself, so copies of a handle
 * see the same values. Apart from Child, the methods here expect a handle that is not null.
 */
#include "WinLib2/Window/Dow.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QThread>
#include <QVariant>
#include <QWidget>

#include "WinLib2/Qt/DialogWidget.h"
#include "WinLib2/Qt/FrameworkWindow.h"
#include "WinLib2/Qt/MessageDispatch.h"
#include "WinLib2/Qt/PostedEventHandOver.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Qt/WindowTimers.h"

namespace Win {
namespace {

QWidget* W(WindowHandle handle) {
    return WinQt::ToWidget(handle);
}

// The property that holds what a control shows as its text ("text" for
// labels, buttons and edits, "title" for group boxes); null for windows
// whose text is their title.
const char* TextPropertyOf(const QWidget* widget) {
    // The window test comes first, so a top window uses its title even if its class has a writable
    // "text" property.
    if (widget->isWindow())
        return nullptr;
    const QMetaObject* meta = widget->metaObject();
    for (const char* name : {"text", "title"}) {
        int index = meta->indexOfProperty(name);
        if (index >= 0 && meta->property(index).isWritable())
            return name;
    }
    return nullptr;
}

// Where the client area of widget's parent starts in the parent's own
// coordinates; a top window's place is on the screen.
QPoint ParentClientOrigin(const QWidget* widget) {
    // Controls of a dialog with a 20-pixel caption strip get (0, 20) here; a parent without a
    // strip gives (0, 0).
    const QWidget* parent = widget->isWindow() ? nullptr : widget->parentWidget();
    return parent ? WinQt::ClientAreaOf(parent).topLeft() : QPoint();
}

}  // namespace

// The handle is overwritten before the check, so after the error this object holds null and not
// its earlier window.
void Dow::Init(Dow dialog, int id, ErrorHolder& err) {
    _handle = dialog.Child(id).Handle();
    if (_handle == nullptr)
        RaiseFixedError(err, kNoDialogItem);
}

int Dow::Id() const {
    QVariant id = W(_handle)->property(WinQt::kControlIdProperty);
    // A widget without an id answers 0, the same as one whose id is 0.
    return id.isValid() ? id.toInt() : 0;
}

Dow Dow::Parent() const {
    return Dow(WinQt::ToHandle(W(_handle)->parentWidget()));
}

Dow Dow::Child(int id) const {
    if (_handle == nullptr)
        return Dow();
    // The search covers nested widgets as well as direct children, and the first one with the id
    // wins when ids repeat.
    for (QWidget* child : W(_handle)->findChildren<QWidget*>()) {
        QVariant childId = child->property(WinQt::kControlIdProperty);
        if (childId.isValid() && childId.toInt() == id)
            return Dow(WinQt::ToHandle(child));
    }
    return Dow();
}

void Dow::Show() {
    W(_handle)->show();
}

void Dow::Hide() {
    W(_handle)->hide();
}

bool Dow::IsVisible() const {
    return W(_handle)->isVisible();
}

void Dow::Enable(bool enabled) {
    W(_handle)->setEnabled(enabled);
}

bool Dow::IsEnabled() const {
    return W(_handle)->isEnabled();
}

void Dow::SetFocus() {
    W(_handle)->setFocus(Qt::OtherFocusReason);
}

bool Dow::HasFocus() const {
    return W(_handle)->hasFocus();
}

void Dow::SetForeground() {
    QWidget* top = W(_handle)->window();
    top->raise();
    top->activateWindow();
}

bool Dow::IsForeground() const {
    return W(_handle)->window()->isActiveWindow();
}

void Dow::Minimize() {
    W(_handle)->window()->showMinimized();
}

bool Dow::IsMinimized() const {
    return W(_handle)->window()->isMinimized();
}

void Dow::Destroy() {
    QWidget* widget = W(_handle);
    // A framework window has to end its controller first and may postpone the whole destruction
    // while handlers run. Other widgets vanish at once but are deleted from the event loop, so
    // code still running on them keeps a live object.
    if (WinQt::FrameworkWindow* window = WinQt::FrameworkWindowOf(widget)) {
        window->DestroyWindow();
        return;
    }
    widget->hide();
    widget->deleteLater();
}

void Dow::Move(const Rect& rect) {
    // Adds the parent's client origin: under a 20-pixel strip, a rectangle at (5, 5) puts the
    // widget at (5, 25).
    W(_handle)->setGeometry(WinQt::ToQRect(rect).translated(ParentClientOrigin(W(_handle))));
}

Rect Dow::WindowRect() const {
    // The reverse of Move: a widget at (5, 25) under a 20-pixel strip reads as (5, 5), so a
    // rectangle read here can be passed back to Move unchanged.
    return WinQt::FromQRect(W(_handle)->geometry().translated(-ParentClientOrigin(W(_handle))));
}

Rect Dow::ClientRect() const {
    const QRect client = WinQt::ClientAreaOf(W(_handle));
    return {0, 0, client.width(), client.height()};
}

Point Dow::ClientToScreen(Point p) const {
    QWidget* widget = W(_handle);
    // The client origin is added before mapping to the screen, and ScreenToClient subtracts it
    // after mapping back; the two must stay mirror images.
    QPoint screen = widget->mapToGlobal(QPoint(p.x, p.y) + WinQt::ClientAreaOf(widget).topLeft());
    return {screen.x(), screen.y()};
}

Point Dow::ScreenToClient(Point p) const {
    QWidget* widget = W(_handle);
    QPoint client = widget->mapFromGlobal(QPoint(p.x, p.y)) - WinQt::ClientAreaOf(widget).topLeft();
    return {client.x(), client.y()};
}

void Dow::SetText(std::u16string_view text) {
    QWidget* widget = W(_handle);
    // The length is passed because a string view need not end in a null character.
    QString value = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    if (const char* property = TextPropertyOf(widget))
        widget->setProperty(property, value);
    else
        widget->setWindowTitle(value);
}

std::u16string Dow::Text() const {
    QWidget* widget = W(_handle);
    const char* property = TextPropertyOf(widget);
    QString value = property ? widget->property(property).toString() : widget->windowTitle();
    return value.toStdU16String();
}

void Dow::Invalidate() {
    QWidget* widget = W(_handle);
    if (WinQt::FrameworkWindow* window = WinQt::FrameworkWindowOf(widget))
        window->MarkForPaint();
    else
        widget->update();
}

void Dow::Update() {
    QWidget* widget = W(_handle);
    // PaintMarked brings the backing image up to date even for a hidden window; the repaint below
    // then shows it at once. The paint event calls PaintMarked again, which does nothing once the
    // mark is cleared.
    if (WinQt::FrameworkWindow* window = WinQt::FrameworkWindowOf(widget))
        window->PaintMarked();
    if (widget->isVisible())
        widget->repaint();
}

void Dow::Post(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) const {
    QCoreApplication* application = QCoreApplication::instance();
    // Posting works from other threads too, but the dispatch is installed only when the caller is
    // on the application's own thread.
    if (application != nullptr && QThread::currentThread() == application->thread())
        WinQt::InstallMessageDispatch();
    // The event must come from the heap, since postEvent takes ownership and Qt deletes it after
    // delivery.
    auto* event = new WinQt::PostedMessageEvent(message, wParam, lParam);
    WinQt::MarkPosted(event);
    QCoreApplication::postEvent(W(_handle), event);
}

void Dow::SetTimer(int id, int milliseconds) {
    WinQt::WindowTimers::Of(W(_handle)).Start(id, milliseconds);
}

void Dow::KillTimer(int id) {
    if (WinQt::WindowTimers* timers = WinQt::WindowTimers::Find(W(_handle)))
        timers->Kill(id);
}

void Dow::CaptureMouse() {
    W(_handle)->grabMouse();
}

void Dow::ReleaseMouse() {
    QWidget* widget = W(_handle);
    widget->releaseMouse();
    // The controller hears of the loss after the grab has been released, so its handler can
    // capture the mouse again.
    if (WinQt::FrameworkWindow* window = WinQt::FrameworkWindowOf(widget))
        window->LoseCapture();
}

void Dow::SetNotificationHandler(NotificationHandler* handler) {
    // Only the pointer is stored: the widget does not own the handler, which must stay alive until
    // it is replaced or the widget is gone. The void pointer has to be made from exactly
    // NotificationHandler*, the type that GetNotificationHandler casts back to.
    W(_handle)->setProperty(WinQt::kNotificationHandlerProperty,
                            QVariant::fromValue(static_cast<void*>(handler)));
}

NotificationHandler* Dow::GetNotificationHandler() const {
    QVariant handler = W(_handle)->property(WinQt::kNotificationHandlerProperty);
    return handler.isValid() ? static_cast<NotificationHandler*>(handler.value<void*>()) : nullptr;
}

}  // namespace Win
