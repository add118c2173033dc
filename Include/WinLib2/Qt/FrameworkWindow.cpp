/*
 * Runs a controller from Qt's events, with two mechanisms behind the handlers. A process-wide
 * count tells whether controller calls are running: Qt events and the Deliver methods raise it,
 * DestroyWindow queues its window while it is above zero, and the outermost return destroys those
 * that wait. A mark and a backing image govern painting: invalidating or resizing sets the mark,
 * the next paint lets the controller draw into the image once, and other paints just copy from it.
 * Until Bind has given a controller, its calls are skipped.
 */
#include "WinLib2/Qt/FrameworkWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

#include <vector>

#include "WinLib2/Qt/MessageDispatch.h"
#include "WinLib2/Qt/VirtualKeys.h"
#include "WinLib2/Window/Messages.h"

namespace WinQt {
namespace {

const QColor kWindowColour(255, 255, 255);

unsigned KeyFlags(Qt::MouseButtons buttons) {
    unsigned flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= Win::kMkLButton;
    if (buttons & Qt::RightButton)
        flags |= Win::kMkRButton;
    return flags;
}

// The key data of a key press: the repeat count in the low word and the
// previous key state in bit 30.
unsigned KeyData(const QKeyEvent& event) {
    // A first press gives 1; a repeat from a held key gives 0x40000001.
    return 1u | (event.isAutoRepeat() ? (1u << 30) : 0u);
}

}  // namespace

FrameworkWindow::FrameworkWindow(const WindowClass& windowClass, QWidget* parent)
    : QWidget(parent), _class(windowClass) {
    InstallMessageDispatch();
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Paint events cover the exposed area from the backing image, so Qt need not erase it first,
    // which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

FrameworkWindow::~FrameworkWindow() {
    // Covers a widget deleted without DestroyWindow, for example by its parent; after
    // DestroyWindow this does nothing. Child widgets still exist here, as QWidget's destructor
    // deletes them later.
    EndController();
}

void FrameworkWindow::Bind(std::unique_ptr<Win::Controller> controller) {
    _controller = std::move(controller);
    _controller->SetWindow(Win::Dow(ToHandle(this)));
}

namespace {

int theControllerCalls = 0;
// The guarded pointers turn null if a widget is deleted while it waits.
std::vector<QPointer<FrameworkWindow>> theWaitingDestructions;

}  // namespace

FrameworkWindow::ControllerCall::ControllerCall() { ++theControllerCalls; }

FrameworkWindow::ControllerCall::~ControllerCall() {
    if (--theControllerCalls > 0)
        return;
    std::vector<QPointer<FrameworkWindow>> waiting;
    // The queue is emptied into a local list before the loop, because destroying a window sends
    // events whose handlers may queue further windows.
    waiting.swap(theWaitingDestructions);
    for (const QPointer<FrameworkWindow>& window : waiting)
        if (window)
            window->DestroyWindow();
}

bool FrameworkWindow::event(QEvent* event) {
    // Held for the whole event: a button handler that destroys its own window only queues it, and
    // the destruction runs when this object goes out of scope, after the handler has returned.
    ControllerCall call;
    return QWidget::event(event);
}

void FrameworkWindow::DestroyWindow() {
    if (_destroyed)
        return;
    if (theControllerCalls > 0) {
        // A window may be queued twice; the second DestroyWindow finds it already destroyed and
        // returns.
        theWaitingDestructions.emplace_back(this);
        return;
    }
    hide();
    EndController();
    deleteLater();
}

void FrameworkWindow::EndController() {
    if (_destroyed)
        return;
    // Set before OnDestroy, so that a handler destroying the window again cannot start a second
    // round.
    _destroyed = true;
    if (_controller) {
        _controller->OnDestroy();
        _controller.reset();
    }
    // The children's controllers end after this one's and while the
    // widgets are still whole, as the platform destroys a window's children.
    for (QObject* child : children()) {
        if (auto* window = dynamic_cast<FrameworkWindow*>(child))
            window->EndController();
    }
}

void FrameworkWindow::ReportSize() {
    if (!_controller || size() == _reportedSize)
        return;
    // Stored before the call, so a nested report of the same size stops at the test above. The
    // initial size of -1 by -1 matches no real one, so the first report goes through.
    _reportedSize = size();
    int type = isMinimized() ? Win::kSizeMinimized : isMaximized() ? Win::kSizeMaximized : Win::kSizeRestored;
    _controller->OnSize(width(), height(), type);
}

void FrameworkWindow::MarkForPaint() {
    _marked = true;
    update();
}

void FrameworkWindow::PaintMarked() {
    if (!_marked || !_controller)
        return;
    // Cleared before OnPaint, so that an invalidation made while painting marks the window for
    // another round.
    _marked = false;
    FitBackingImage();
    // A class without a background keeps the previous pixels, and the controller draws over them.
    if (_class.background)
        _backing.fill(kWindowColour);
    _paintRect = rect();
    _controller->OnPaint();
}

void FrameworkWindow::LoseCapture() {
    if (_controller)
        _controller->OnCaptureChanged(Win::Dow());
}

bool FrameworkWindow::DeliverUserMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    ControllerCall call;
    if (!_controller)
        return false;
    // Messages from kWmUser upwards go to the controller whole; a timer message carries its
    // timer's id in wParam. Others are answered no.
    if (message >= Win::kWmUser)
        return _controller->OnUserMessage(message, wParam, lParam);
    if (message == Win::kWmTimer)
        return _controller->OnTimer(static_cast<int>(wParam));
    return false;
}

bool FrameworkWindow::DeliverNotification(const Win::Notification& notification) {
    ControllerCall call;
    return _controller && _controller->OnControl(notification);
}

bool FrameworkWindow::DeliverCommand(int id) {
    ControllerCall call;
    return _controller && _controller->OnCommand(id, false);
}

bool FrameworkWindow::DeliverInitMenuPopup(Win::Menu menu, int index) {
    ControllerCall call;
    return _controller && _controller->OnInitMenuPopup(menu, index, false);
}

bool FrameworkWindow::DeliverVScroll(int request, int position, Win::Dow scrollBar) {
    ControllerCall call;
    return _controller && _controller->OnVScroll(request, position, scrollBar);
}

QImage& FrameworkWindow::BackingImage() {
    FitBackingImage();
    return _backing;
}

void FrameworkWindow::FitBackingImage() {
    // At least one pixel each way, since an image of no size is null and cannot be painted on: 0
    // by 40 becomes 1 by 40.
    QSize wanted = size().expandedTo(QSize(1, 1));
    if (_backing.size() == wanted)
        return;
    QImage fitted(wanted, QImage::Format_RGB32);
    fitted.fill(kWindowColour);
    if (!_backing.isNull()) {
        // The old picture stays at the top left: growing from 100 to 120 pixels wide leaves 20
        // white columns until the next OnPaint. The painter's scope must end before the image is
        // moved.
        QPainter painter(&fitted);
        painter.drawImage(0, 0, _backing);
    }
    _backing = std::move(fitted);
}

void FrameworkWindow::paintEvent(QPaintEvent* event) {
    PaintMarked();
    // Needed even after PaintMarked, which returns early without fitting the image when there is
    // no mark or no controller.
    FitBackingImage();
    QPainter painter(this);
    painter.drawImage(event->rect(), _backing, event->rect());
}

void FrameworkWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitBackingImage();
    // Marked before the size is reported, so that an Update call from OnSize already paints at the
    // new size.
    _marked = true;
    ReportSize();
}

bool FrameworkWindow::OnLeftButton(QMouseEvent* event) {
    QPoint at = event->position().toPoint();
    unsigned keys = KeyFlags(event->buttons());
    // Recorded before the handler runs, so that IsPenDown is right inside it. Callers must have
    // checked that there is a controller.
    _penDown = event->type() != QEvent::MouseButtonRelease;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            return _controller->OnLButtonDown(at.x(), at.y(), keys);
        case QEvent::MouseButtonDblClick:
            // Without double clicks in its class a window sees a second press.
            return _class.doubleClicks ? _controller->OnLButtonDblClk(at.x(), at.y(), keys)
                                       : _controller->OnLButtonDown(at.x(), at.y(), keys);
        case QEvent::MouseButtonRelease:
            return _controller->OnLButtonUp(at.x(), at.y(), keys);
        default:
            return false;
    }
}

// A pen message that the controller declines ends here, as the platform's
// default handling does nothing with it; Qt would pass it to the parent.
void FrameworkWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    QPoint at = event->position().toPoint();
    if (_controller && event->button() == Qt::LeftButton)
        OnLeftButton(event);
    else if (_controller && event->button() == Qt::RightButton)
        _controller->OnRButtonDown(at.x(), at.y(), KeyFlags(event->buttons()));
}

void FrameworkWindow::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (_controller && event->button() == Qt::LeftButton)
        OnLeftButton(event);
}

void FrameworkWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (_controller && event->button() == Qt::LeftButton)
        OnLeftButton(event);
}

void FrameworkWindow::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    QPoint at = event->position().toPoint();
    if (_controller)
        _controller->OnMouseMove(at.x(), at.y(), KeyFlags(event->buttons()));
}

// A key the framework knows ends here like a pen message; other keys go on
// to Qt's own handling.
void FrameworkWindow::keyPressEvent(QKeyEvent* event) {
    int virtualKey = VirtualKeyOf(event->key());
    // Zero stands for a key without a virtual key code.
    if (virtualKey == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (_controller)
        _controller->OnKeyDown(virtualKey, KeyData(*event));
}

void FrameworkWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only a top window reports activation; the event does not say which way it changed, so the
    // state is read from the window.
    if (event->type() == QEvent::ActivationChange && isWindow() && _controller) {
        int state = isActiveWindow() ? Win::kWaActive : Win::kWaInactive;
        _controller->OnActivate(state, isMinimized(), Win::Dow());
    } else if (event->type() == QEvent::WindowStateChange) {
        ReportSize();
    }
}

void FrameworkWindow::closeEvent(QCloseEvent* event) {
    // Closing never hides the widget behind the controller's back: either
    // the controller takes the close, or the window is destroyed.
    event->ignore();
    // This runs inside an event, so DestroyWindow queues the window here and the outermost call's
    // return completes it.
    if (!(_controller && _controller->OnClose()))
        DestroyWindow();
}

}  // namespace WinQt
