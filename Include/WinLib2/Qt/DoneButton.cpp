// The shell's dialog initialization: the done button and full-screen size.

#include <QPushButton>

#include "WinLib2/Qt/DialogWidget.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/MsgLoop.h"

namespace Platform {

namespace {

// The done button's size in dialog units: one line of the title bar.
constexpr Win::Rect kDoneButtonUnits{0, 0, 24, 12};

}  // namespace

void DialogWidget::AddDoneButton() {
    if (_doneButton) {
        return;
    }
    auto* button = new QPushButton(QStringLiteral("OK"), this);
    button->setAutoDefault(false);
    button->setProperty(kControlIdProperty, Win::kIdOk);
    button->resize(ToQRect(Win::DialogUnitsToPixels(kDoneButtonUnits)).size());
    connect(button, &QPushButton::clicked, this, [this] { DeliverCommand(Win::kIdOk); });
    _doneButton = button;
    PlaceDoneButton();
    button->raise();
    button->show();
}

void DialogWidget::PlaceDoneButton() {
    if (_doneButton) {
        _doneButton->move(width() - _doneButton->width(), 0);
    }
}

void DialogWidget::FillScreen() {
    QWidget* owner = parentWidget();
    setGeometry(owner ? owner->window()->geometry() : ToQRect(Win::WindowSystem::WorkArea()));
}

}  // namespace Platform

namespace Win {

void InitDialog(Dow dialog, bool doneButton, bool fullScreen) {
    Platform::DialogWidget* widget = Platform::DialogOf(dialog);
    if (!widget) {
        return;
    }
    if (doneButton) {
        widget->AddDoneButton();
    }
    if (fullScreen) {
        widget->FillScreen();
    }
}

}  // namespace Win
