#pragma once
// Makes the Qt control of one dialog item as a child of dialog, placed by
// the item's rectangle in pixels, carrying its identifier and style bits,
// and telling the dialog its notifications. The dialog owns the control.

#include <QWidget>

#include "WinLib2/Window/Dialog.h"

namespace WinQt {

QWidget* MakeDialogControl(QWidget* dialog, const Win::DialogItem& item);

}  // namespace WinQt
