// The deliveries that Controller.h declares: scroll requests and the
// notifications of child controls.

#include <QWidget>

#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Controller.h"

namespace Win {

void SendVScroll(Dow window, int request, int position, Dow scrollBar) {
    if (WinQt::MessageTarget* target = WinQt::TargetOf(WinQt::ToWidget(window.Handle())))
        target->DeliverVScroll(request, position, scrollBar);
}

void SendNotification(const Notification& notification) {
    Dow control = notification.from;
    if (NotificationHandler* handler = control.GetNotificationHandler()) {
        if (handler->OnNotify(notification))
            return;
    }
    // The owner is the nearest ancestor that takes messages (a control may
    // sit in a frame of its dialog).
    for (QWidget* owner = WinQt::ToWidget(control.Handle())->parentWidget(); owner != nullptr;
         owner = owner->parentWidget()) {
        if (WinQt::MessageTarget* target = WinQt::TargetOf(owner)) {
            target->DeliverNotification(notification);
            return;
        }
    }
}

}  // namespace Win
