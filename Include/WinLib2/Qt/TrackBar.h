#pragma once
// Makes a dialog's track bar: a horizontal QSlider with tick marks below
// it that tells the dialog kTrbnPositionChanged whenever the pen or the
// keys move it. The dialog owns the slider. User-interface thread only.

#include <QWidget>

namespace WinQt {

QWidget* MakeTrackBar(QWidget* dialog);

}  // namespace WinQt
