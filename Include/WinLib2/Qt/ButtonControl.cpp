// Button, check box and radio button operations on their Qt buttons.

#include <QAbstractButton>

#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Controls.h"

namespace Win {

namespace {

QAbstractButton* ButtonOf(const Dow& button) {
    return button ? qobject_cast<QAbstractButton*>(WinQt::ToWidget(button.Handle())) : nullptr;
}

}  // namespace

bool Button::IsChecked() const {
    const QAbstractButton* button = ButtonOf(*this);
    return button && button->isChecked();
}

// Sets the mark only; the owner is not told, as with the platform's check.
void Button::SetCheck(bool checked) {
    if (QAbstractButton* button = ButtonOf(*this)) {
        button->setChecked(checked);
    }
}

void Button::Click() {
    if (QAbstractButton* button = ButtonOf(*this)) {
        button->click();
    }
}

}  // namespace Win
