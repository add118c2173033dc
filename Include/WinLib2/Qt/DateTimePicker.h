#pragma once
// Makes a dialog's date picker (a QDateEdit with a calendar) or time picker
// (a QTimeEdit in hours, minutes and seconds). The dialog owns the picker.
// User-interface thread only.

#include <QWidget>

namespace WinQt {

QWidget* MakeDatePicker(QWidget* dialog);
QWidget* MakeTimePicker(QWidget* dialog);

}  // namespace WinQt
