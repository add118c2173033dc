/*
 * Turns one dialog item into a Qt child widget. MakeWidget chooses the maker by the item's control
 * class, and MakeDialogControl then stores the identifier and style on the result and sets its
 * place and state. Buttons pass through Clicking, which reports their clicks to the dialog by
 * NotifyParent; that reads the identifier back from the stored property.
 */
#include "WinLib2/Qt/DialogControl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "WinLib2/Qt/ComboBoxControl.h"
#include "WinLib2/Qt/ControlNotification.h"
#include "WinLib2/Qt/DateTimePicker.h"
#include "WinLib2/Qt/EditWidget.h"
#include "WinLib2/Qt/ListViewWidget.h"
#include "WinLib2/Qt/TabControl.h"
#include "WinLib2/Qt/TrackBar.h"
#include "WinLib2/Qt/TreeViewWidget.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Qt/WrappingCheckBox.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Messages.h"

namespace WinQt {

namespace {

QString ToQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Buttons tell their dialog every click, by the pen or by the program.
QAbstractButton* Clicking(QAbstractButton* button) {
    // Qt emits clicked for click() too but not for setChecked(), so Button::Click reaches the
    // dialog and Button::SetCheck does not.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button] { NotifyParent(button, Win::kBnClicked); });
    return button;
}

QWidget* MakePushButton(QWidget* dialog, const Win::DialogItem& item) {
    auto* button = new QPushButton(ToQString(item.text), dialog);
    // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would
    // then take Enter. Switched off, only the style bit makes a default button, which
    // DialogWidget::HasDefaultButton looks for.
    button->setAutoDefault(false);
    button->setDefault((item.style & Win::kStyleDefaultButton) != 0);
    return Clicking(button);
}

QWidget* MakeEdit(QWidget* dialog, const Win::DialogItem& item) {
    auto* edit = new EditWidget(ToQString(item.text), dialog);
    edit->setReadOnly((item.style & Win::kStyleReadOnly) != 0);
    return edit;
}

QWidget* MakeStatic(QWidget* dialog, const Win::DialogItem& item) {
    auto* label = new QLabel(ToQString(item.text), dialog);
    // Otherwise QLabel guesses the format, and a text that looks like markup would be shown as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // QLabel centres its text vertically by default; here the first line starts at the top of the
    // item's rectangle.
    label->setAlignment(Qt::AlignTop |
                        ((item.style & Win::kStyleAlignRight) ? Qt::AlignRight : Qt::AlignLeft));
    return label;
}

// A group box frames its neighbours without holding them, so it lies
// beneath every other control.
QWidget* MakeGroupBox(QWidget* dialog, const Win::DialogItem& item) {
    auto* box = new QGroupBox(ToQString(item.text), dialog);
    // Lowers the box beneath the controls made so far; those made later are stacked above it
    // anyway.
    box->lower();
    return box;
}

QWidget* MakeProgressBar(QWidget* dialog) {
    auto* bar = new QProgressBar(dialog);
    // Progress is counted from 0 to 100 until the range is changed.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

QWidget* MakeWidget(QWidget* dialog, const Win::DialogItem& item) {
    switch (item.control) {
        case Win::ControlClass::ePushButton:
            return MakePushButton(dialog, item);
        case Win::ControlClass::eCheckBox:
            if (item.style & Win::kStyleMultiLine) {
                return Clicking(new WrappingCheckBox(ToQString(item.text), dialog));
            }
            return Clicking(new QCheckBox(ToQString(item.text), dialog));
        case Win::ControlClass::eRadioButton:
            return Clicking(new QRadioButton(ToQString(item.text), dialog));
        case Win::ControlClass::eEdit:
            return MakeEdit(dialog, item);
        case Win::ControlClass::eStatic:
            return MakeStatic(dialog, item);
        case Win::ControlClass::eGroupBox:
            return MakeGroupBox(dialog, item);
        case Win::ControlClass::eListView:
            return new ListViewWidget(dialog);
        case Win::ControlClass::eProgressBar:
            return MakeProgressBar(dialog);
        case Win::ControlClass::eTrackBar:
            return MakeTrackBar(dialog);
        case Win::ControlClass::eTreeView:
            return new TreeViewWidget(dialog);
        case Win::ControlClass::eComboBox:
            return MakeComboBox(dialog);
        case Win::ControlClass::eTabControl:
            return MakeTabControl(dialog);
        case Win::ControlClass::eDatePicker:
            return MakeDatePicker(dialog);
        case Win::ControlClass::eTimePicker:
            return MakeTimePicker(dialog);
    }
    // A control class outside the cases gets a plain widget, so that the caller still has
    // something to name and place.
    return new QWidget(dialog);
}

}  // namespace

QWidget* MakeDialogControl(QWidget* dialog, const Win::DialogItem& item) {
    QWidget* control = MakeWidget(dialog, item);
    // ControlId reads this property, and the dialog finds a notification's handler by it.
    control->setProperty(kControlIdProperty, item.id);
    control->setProperty(kControlStyleProperty, item.style);
    // The item's rectangle is in dialog units, which depend on the dialog font.
    control->setGeometry(ToQRect(Win::DialogUnitsToPixels(item.rect)));
    control->setEnabled((item.style & Win::kStyleDisabled) == 0);
    // Showing a child of a dialog that is not yet visible only marks it to appear together with
    // the dialog.
    control->setHidden((item.style & Win::kStyleHidden) != 0);
    // The digits bit is looked at for edits alone, and needs the finished widget because it is set
    // through its handle.
    if (item.control == Win::ControlClass::eEdit && (item.style & Win::kStyleDigitsOnly)) {
        Win::Edit(ToHandle(control)).SetDigitsOnly(true);
    }
    return control;
}

}  // namespace WinQt
