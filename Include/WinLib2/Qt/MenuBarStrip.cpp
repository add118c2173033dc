/*
 * Turns button descriptions into child widgets and keeps one entry for each in the same order, so
 * one index serves the click handler, PopupAt and Press. A click and an outside call both go
 * through Press, which sends a tool's command at once but waits for a choice when it opens a menu.
 * Resize events of the owner, seen through an event filter, keep the strip in place.
 */
#include "WinLib2/Qt/MenuBarStrip.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include "WinLib2/Qt/MenuChoice.h"
#include "WinLib2/Qt/MenuItems.h"
#include "WinLib2/Qt/WidgetHandle.h"

namespace WinQt {

MenuBarStrip::MenuBarStrip(QWidget* owner, const std::vector<Win::MenuBarButton>& buttons,
                           const QImage& tools, int imageCount)
    : QWidget(owner), _owner(owner) {
    // The bar keeps the desktop's colours whatever the owner paints itself in.
    QPalette own = QApplication::palette();
    // Marks all colour roles as set explicitly, so none is inherited from the owner's palette.
    own.setResolveMask(~QPalette::ResolveMask(0));
    setPalette(own);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(0);
    for (const Win::MenuBarButton& button : buttons)
        AddButton(button, tools, imageCount);
    layout->addStretch(1);
    // The filter sees only later resizes, so the first placement is done by hand. The explicit
    // show() is needed because a child added to a visible parent stays hidden.
    owner->installEventFilter(this);
    FollowOwner();
    show();
}

void MenuBarStrip::AddButton(const Win::MenuBarButton& button, const QImage& tools, int imageCount) {
    // Taken before the entry is added, so it equals the entry's position. Separators use up an
    // index too: in tool, separator, tool, the last one is 2.
    const int index = static_cast<int>(_buttons.size());
    Button entry{button.kind, button.command, nullptr, nullptr};
    if (button.kind == Win::MenuBarButton::eSeparator) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setContentsMargins(3, 0, 3, 0);
        entry.widget = line;
    } else {
        QToolButton* tool = MakeToolButton(button, tools, imageCount);
        if (button.kind == Win::MenuBarButton::ePopup)
            entry.menu = MakeMenu(button.items, this);
        connect(tool, &QToolButton::clicked, this, [this, index] { Press(index); });
        entry.widget = tool;
    }
    layout()->addWidget(entry.widget);
    _buttons.push_back(entry);
}

QToolButton* MenuBarStrip::MakeToolButton(const Win::MenuBarButton& button, const QImage& tools,
                                          int imageCount) {
    auto* tool = new QToolButton(this);
    tool->setAutoRaise(true);
    // Without focus of its own, a tapped button leaves the keyboard focus where it was.
    tool->setFocusPolicy(Qt::NoFocus);
    tool->setFixedHeight(kHeight - 2);
    tool->setToolTip(QString::fromStdU16String(button.toolTip));
    if (button.kind == Win::MenuBarButton::ePopup) {
        tool->setText(QString::fromStdU16String(button.text));
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else if (button.image >= 0 && button.image < imageCount) {
        const QImage picture = tools.copy(button.image * kToolSize, 0, kToolSize, kToolSize);
        tool->setIcon(QIcon(QPixmap::fromImage(picture)));
        tool->setIconSize(QSize(kToolSize, kToolSize));
    }
    return tool;
}

QMenu* MenuBarStrip::PopupAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_buttons.size()))
        return nullptr;
    return _buttons[index].menu;
}

void MenuBarStrip::Press(int index) {
    if (index < 0 || index >= static_cast<int>(_buttons.size()))
        return;
    const Button& button = _buttons[index];
    if (button.kind == Win::MenuBarButton::ePopup)
        OpenPopup(index);
    else if (button.kind == Win::MenuBarButton::eTool)
        SendCommand(button.command);
}

void MenuBarStrip::OpenPopup(int index) {
    QMenu* menu = _buttons[index].menu;
    QWidget* button = _buttons[index].widget;
    // The owner's handler and the open menu both run other code that may delete the strip. The
    // guarded pointer then becomes null, and no member is touched afterwards.
    QPointer<MenuBarStrip> alive(this);
    // The owner hears of the menu before it opens, so it can still set check marks and enable or
    // disable items.
    if (MessageTarget* target = TargetOf(_owner))
        target->DeliverInitMenuPopup(Win::Menu(ToMenuRep(menu)), index);
    if (!alive)
        return;
    // Measured after the owner's changes, since they can alter the height. A menu 120 high starts
    // 120 above the button, so its lower edge meets the button's top.
    const QPoint above = button->mapToGlobal(QPoint(0, -menu->sizeHint().height()));
    const int id = ChooseCommand(menu, above);
    if (alive && id != 0)
        SendCommand(id);
}

void MenuBarStrip::SendCommand(int id) {
    if (MessageTarget* target = TargetOf(_owner))
        target->DeliverCommand(id);
}

void MenuBarStrip::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width() - 1, 0);
}

bool MenuBarStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _owner && event->type() == QEvent::Resize)
        FollowOwner();
    // The event is passed on, so the owner still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void MenuBarStrip::FollowOwner() {
    // In an owner 300 high the strip starts at 274. Raising it keeps it above siblings added
    // later.
    setGeometry(0, _owner->height() - kHeight, _owner->width(), kHeight);
    raise();
}

}  // namespace WinQt
