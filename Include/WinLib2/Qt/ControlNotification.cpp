/*
 * Packs a control's handle, identifier and event details into one notification and passes it to
 * the target of its direct parent, returning that target's answer. A control without a parent, or
 * whose parent is no target, gets false.
 */
#include "WinLib2/Qt/ControlNotification.h"

#include <QVariant>

#include "WinLib2/Qt/WidgetHandle.h"

namespace WinQt {

int ControlId(const QWidget* control) {
    return control->property(kControlIdProperty).toInt();
}

bool NotifyParent(QWidget* control, int code, int item, int subItem, Win::Point point) {
    MessageTarget* target = control->parentWidget() ? TargetOf(control->parentWidget()) : nullptr;
    if (!target) {
        return false;
    }
    Win::Notification notification;
    notification.from = ToHandle(control);
    notification.id = ControlId(control);
    notification.code = code;
    notification.item = item;
    notification.subItem = subItem;
    notification.point = point;
    return target->DeliverNotification(notification);
}

}  // namespace WinQt
