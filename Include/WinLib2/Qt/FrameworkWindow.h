#pragma once
// The widget of every framework window: it turns Qt's events into calls of
// its controller's handlers and falls back to Qt's own handling when a
// handler answers no. It paints through a backing image (PaintSurface).
// The window owns its controller from Bind on; destroying the window runs
// OnDestroy, deletes the controller, and deletes the widget soon after.
// User-interface thread only.

#include <QImage>
#include <QSize>
#include <QWidget>
#include <memory>

#include "WinLib2/Qt/PaintSurface.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Qt/WindowClassRegistry.h"
#include "WinLib2/Window/Controller.h"

namespace WinQt {

class FrameworkWindow : public QWidget, public MessageTarget, public PaintSurface {
public:
    // windowClass must remain live while the window does (registered
    // classes always do).
    FrameworkWindow(const WindowClass& windowClass, QWidget* parent);
    ~FrameworkWindow() override;

    Win::Controller* GetController() const { return _controller.get(); }
    void Bind(std::unique_ptr<Win::Controller> controller);
    // Hides the window; OnDestroy, then the controller is deleted, then the
    // same for its child windows; the widget is deleted once control
    // returns to the event loop. Runs once. While any framework window's
    // controller is being called (a handler that runs a dialog's loop, say),
    // the destruction waits until the outermost call has returned, so that
    // no controller is deleted under a handler of its own.
    void DestroyWindow();
    bool IsDestroyed() const { return _destroyed; }

    // Tells the controller the client size when it differs from the last
    // size told.
    void ReportSize();
    // Marks the window for painting: the next paint first calls OnPaint.
    void MarkForPaint();
    // Runs OnPaint now when the window is marked.
    void PaintMarked();
    // The capture changed away from this window.
    void LoseCapture();
    // Whether the window saw the left button go down and not yet up.
    bool IsPenDown() const { return _penDown; }

    bool DeliverUserMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    bool DeliverNotification(const Win::Notification& notification) override;
    bool DeliverCommand(int id) override;
    bool DeliverInitMenuPopup(Win::Menu menu, int index) override;
    bool DeliverVScroll(int request, int position, Win::Dow scrollBar) override;

    QImage& BackingImage() override;
    QRect PaintRect() const override { return _paintRect; }
    void ShowBacking() override { update(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Counts the calls into controllers that are running, for every window
    // of the process, and destroys the windows whose destruction waited
    // once the last has returned.
    class ControllerCall {
    public:
        ControllerCall();
        ~ControllerCall();
        ControllerCall(const ControllerCall&) = delete;
        ControllerCall& operator=(const ControllerCall&) = delete;
    };

    bool OnLeftButton(QMouseEvent* event);
    // OnDestroy and the controller's deletion, then the same for the child
    // windows; runs once.
    void EndController();
    void FitBackingImage();

    const WindowClass& _class;
    std::unique_ptr<Win::Controller> _controller;
    QImage _backing;
    QRect _paintRect;
    QSize _reportedSize{-1, -1};
    bool _marked = true;
    bool _penDown = false;
    bool _destroyed = false;
};

// The framework window that widget is, or null.
inline FrameworkWindow* FrameworkWindowOf(QWidget* widget) {
    return dynamic_cast<FrameworkWindow*>(widget);
}

}  // namespace WinQt
