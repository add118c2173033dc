#pragma once
// Makes a dialog's tab control: a QTabBar (the tabs only; the dialog shows
// each tab's controls itself) that tells the dialog kTcnSelChange whenever
// the pen or the keys change the tab. The dialog owns the bar.
// User-interface thread only.

#include <QWidget>

namespace WinQt {

QWidget* MakeTabControl(QWidget* dialog);

}  // namespace WinQt
