#pragma once
// Makes a dialog's combo box: a QComboBox that cannot be typed into and
// tells the dialog kCbnSelChange whenever the pen or the keys choose an
// entry. The dialog owns the box. User-interface thread only.

#include <QWidget>

namespace WinQt {

QWidget* MakeComboBox(QWidget* dialog);

}  // namespace WinQt
