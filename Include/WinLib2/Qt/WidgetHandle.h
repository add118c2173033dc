#pragma once
// The seam between the window framework's handles and Qt: a WindowHandle
// is the address of the QWidget that is the window (a framework window, a
// dialog or a dialog's control), a MenuRep that of a QMenu, a BitmapRep and
// a CanvasRep the backend's own records below.

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "WinLib2/Window/Dow.h"
#include "WinLib2/Window/Geometry.h"
#include "WinLib2/Window/Menu.h"
#include "WinLib2/Window/Notification.h"

class QMenu;

namespace Win {

class BitmapRep {
public:
    QImage image;
};

// A painter on a device with the canvas's current pen, brush, text colour
// and background mode.
class CanvasRep {
public:
    QPaintDevice* device = nullptr;
    QPainter painter;
    Colour pen;
    Colour brush{255, 255, 255};
    Colour text;
    bool transparentText = false;
};

}  // namespace Win

namespace WinQt {

inline QWidget* ToWidget(Win::WindowHandle handle) { return reinterpret_cast<QWidget*>(handle); }
inline Win::WindowHandle ToHandle(QWidget* widget) { return reinterpret_cast<Win::WindowHandle>(widget); }
inline QMenu* ToMenu(Win::MenuRep* rep) { return reinterpret_cast<QMenu*>(rep); }
inline Win::MenuRep* ToMenuRep(QMenu* menu) { return reinterpret_cast<Win::MenuRep*>(menu); }

inline QColor ToQColor(Win::Colour c) { return QColor(c.red, c.green, c.blue); }
inline QRect ToQRect(const Win::Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline Win::Rect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// The names of the Qt properties that carry a window's framework data.
inline constexpr const char* kControlIdProperty = "larkvaleControlId";
inline constexpr const char* kNotificationHandlerProperty = "larkvaleNotificationHandler";
inline constexpr const char* kControlStyleProperty = "larkvaleControlStyle";

// Every framework window and every dialog widget is a MessageTarget, so
// that posted messages, notifications, commands and scroll requests reach
// its controller whatever its kind. Each answers whether the controller
// handled the message. The ticks of Dow::SetTimer arrive as
// DeliverUserMessage(kWmTimer, id, 0).
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual bool DeliverUserMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
    virtual bool DeliverNotification(const Win::Notification& notification) = 0;
    virtual bool DeliverCommand(int id) = 0;
    virtual bool DeliverInitMenuPopup(Win::Menu menu, int index) = 0;
    virtual bool DeliverVScroll(int request, int position, Win::Dow scrollBar) = 0;
};

// The target that widget is, or null.
inline MessageTarget* TargetOf(QWidget* widget) { return dynamic_cast<MessageTarget*>(widget); }

// A message posted with Dow::Post, waiting in the Qt event queue of its
// window. kWmClose closes the window, kWmCommand delivers a command (the
// low word of wParam), every other number goes to DeliverUserMessage.
// The framework delivers these itself (an application event filter), so a
// widget need not handle them in its own event().
class PostedMessageEvent : public QEvent {
public:
    static QEvent::Type EventType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    PostedMessageEvent(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
        : QEvent(EventType()), message(message), wParam(wParam), lParam(lParam) {}
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

}  // namespace WinQt
